/*
 * Answers play scripts' questions about the hub, television, chat log and calendar from the live
 * objects. RegisterHubPlayConditions hands PlayConditions one callback per name, and a callback
 * looks its objects up again whenever it runs, so registering needs no hub to exist yet. The
 * callbacks walk from a manager to its screen to the widget and answer Unavailable with a short
 * reason when a link they need is missing, which keeps "cannot tell" apart from a real 0 or false.
 * The badge family is checked and read through one shared table, kKinds.
 */
#include "apps/hub/HubPlayConditions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "apps/hub/BackGroundManager.h"
#include "apps/tv/TVManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/UIPopup.h"
#include "framework/ui/UIPopupItem.h"
#include "game/PlayConditions.h"
#include "stage/chat/ChatManager.h"
#include "stage/chat/UIChatLogView.h"
#include "story/calendar/CalendarManager.h"

namespace game {
namespace {

// Null both while the manager does not exist and while it has no screen, so callers need a single
// null test.
const UIBackGround* Hub() {
    return BackGroundManager::HasInstance() ? BackGroundManager::Instance().uiBackGround.Get() : nullptr;
}

// Scripts compare against these exact spellings, "SecoundFloor" included, so changing one breaks
// the scripts that test for it.
const char* LookName(LobbyBackGround look) {
    switch (look) {
    case LobbyBackGround::FirstFloor_Dawn:
        return "FirstFloor_Dawn";
    case LobbyBackGround::FirstFloor_Noon:
        return "FirstFloor_Noon";
    case LobbyBackGround::SecoundFloor:
        return "SecoundFloor";
    }
    // Reached only by a value outside the three looks.
    return "";
}

// Both the name check and BadgeCount search this table. The refusal text in
// RegisterHubPlayConditions lists the same names by hand, so a new kind has to be added in both
// places.
constexpr std::pair<std::string_view, PopupType> kKinds[] = {{"phone", PopupType::phone},
                                                             {"chat", PopupType::chat},
                                                             {"notebook", PopupType::notebook},
                                                             {"calendar", PopupType::calendar},
                                                             {"bookshelf", PopupType::bookshelf},
                                                             {"bbs", PopupType::bbs},
                                                             {"relationship", PopupType::relationship}};

const UIChatLogView* ChatLog() {
    return ChatManager::HasInstance() ? ChatManager::Instance().uichatlog.Get() : nullptr;
}

// Reads the number off the first badge of the kind that visibly carries a marker; badges of one
// kind are not summed. With two notebook badges, the first on a hidden floor and the second
// showing "3", the answer is 3.
PlayValue BadgeCount(std::string_view kind) {
    const auto* entry =
        std::find_if(std::begin(kKinds), std::end(kKinds), [&](const auto& k) { return k.first == kind; });
    if (entry == std::end(kKinds) || !PopupManager::HasInstance()) return PlayValue::Unavailable("no badges");
    const auto* badges = PopupManager::Instance().dicPopups.Find(entry->second);
    // A known kind with no badge list counts as zero; Unavailable is kept for an unknown kind or a
    // missing manager.
    if (!badges) return PlayValue::Of(0);
    for (const engine::Ref<UIPopup>& ref : *badges) {
        const UIPopup* badge = ref.Get();
        const UIPopupItem* item = badge ? badge->popupItem.Get() : nullptr;
        const engine::SceneObject* marker = item ? item->go_new.Get() : nullptr;
        // A marker can be switched on while its badge sits on a hidden floor, hence the hierarchy
        // test on the badge's owner as well. A marker that is not null implies a badge that is not
        // null, so the last test may dereference it.
        if (!marker || !marker->activeSelf() || !badge->owner().activeInHierarchy()) continue;
        const engine::Text* label = item->text.Get();
        const std::string& shown = label ? label->text() : std::string();
        int count = 1; // a marker without a count
        // Parsing would stop at the plus sign and give 99; the item's own limit is used instead.
        // For other texts from_chars leaves count at 1 when no number can be read, and "12" gives
        // 12.
        if (shown == "99+")
            count = UIPopupItem::kShownLimit;
        else if (!shown.empty())
            std::from_chars(shown.data(), shown.data() + shown.size(), count);
        return PlayValue::Of(count);
    }
    return PlayValue::Of(0);
}

} // namespace

void RegisterHubPlayConditions() {
    PlayConditions::Register("hub.floor", [] {
        // Only the manager is needed here: the floor code is kept there and not on the screen.
        if (!BackGroundManager::HasInstance()) return PlayValue::Unavailable("no hub");
        return PlayValue::Of(BackGroundManager::Instance().currentFloor);
    });
    PlayConditions::Register("hub.look", [] {
        const UIBackGround* hub = Hub();
        const UIBackGroundItem* pictures = hub ? hub->uibackgroundItem.Get() : nullptr;
        if (!pictures) return PlayValue::Unavailable("no hub pictures");
        // Until the first SetImage this reads the field's initial value, FirstFloor_Dawn.
        return PlayValue::Of(LookName(pictures->currentLobby));
    });
    PlayConditions::Register("hub.nextStage", [] {
        const UIBackGround* hub = Hub();
        const UINextStage* button = hub ? hub->floor1nextStage.Get() : nullptr;
        if (!button) return PlayValue::Unavailable("no next-stage button");
        // Tests the button's own flag, so a button switched on under a hidden floor still reports
        // its picture state. −1 cannot be mistaken for a picture, because SetChange accepts only 0
        // to 2.
        return PlayValue::Of(button->owner().activeSelf() ? button->changeState : -1);
    });
    PlayConditions::Register("tv.on", [] {
        if (!TVManager::HasInstance()) return PlayValue::Unavailable("no television");
        return PlayValue::Of(TVManager::Instance().showed);
    });
    PlayConditions::Register("tv.light", [] {
        const UIBackGround* hub = Hub();
        const UITVPopup* tv = hub ? hub->floor2tvPopup.Get() : nullptr;
        // popupItem is held by its base type; an item of another type casts to null and ends as
        // Unavailable.
        const auto* item = tv ? dynamic_cast<const UITVPopupItem*>(tv->popupItem.Get()) : nullptr;
        const engine::SceneObject* light = item ? item->lightMask.Get() : nullptr;
        if (!light) return PlayValue::Unavailable("no television light");
        return PlayValue::Of(light->activeSelf());
    });
    // The chat log reached from the chat's function row, and the hub's conversation cards.
    PlayConditions::Register("chatlog.count", [] {
        const UIChatLogView* log = ChatLog();
        if (!log) return PlayValue::Unavailable("no chat log");
        return PlayValue::Of(static_cast<int>(log->logChats.size()));
    });
    PlayConditions::Register("chatlog.last", [] {
        const UIChatLogView* log = ChatLog();
        if (!log) return PlayValue::Unavailable("no chat log");
        // An existing log without lines answers with an empty string, so only a missing log is
        // Unavailable.
        return PlayValue::Of(log->logChats.empty() ? std::string() : log->logChats.back().Content);
    });
    PlayConditions::Register("chatlog.scroll", [] {
        const UIChatLogView* log = ChatLog();
        const engine::Scrollbar* bar = log ? log->scrollbarV.Get() : nullptr;
        if (!bar) return PlayValue::Unavailable("no chat log scrollbar");
        // Rounds to four decimals so that scripts can compare a steady number: 0.33333334 becomes
        // 3333.3334, then 3333, then 0.3333.
        return PlayValue::Of(std::round(static_cast<double>(bar->value()) * 1e4) / 1e4);
    });
    PlayConditions::Register("popup.cards", [] {
        if (!CalendarManager::HasInstance()) return PlayValue::Unavailable("no calendar");
        const auto& cards = CalendarManager::Instance().chatpopupsData;
        // The table is null until a conversation event fills it, and that counts as no cards.
        return PlayValue::Of(cards ? static_cast<int>(cards->size()) : 0);
    });
    // The check looks at the table alone, so a misspelt kind is refused even while no hub exists;
    // why is written only on refusal.
    PlayConditions::RegisterFamily("badge.", "", BadgeCount, [](std::string_view kind, std::string& why) {
        if (std::any_of(std::begin(kKinds), std::end(kKinds), [&](const auto& k) { return k.first == kind; }))
            return true;
        why = "badge kinds are phone, chat, notebook, calendar, bookshelf, bbs, relationship";
        return false;
    });
}

} // namespace game
