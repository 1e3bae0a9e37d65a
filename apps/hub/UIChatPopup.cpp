/*
 * Builds the stack of conversation cards and keeps it in step with the calendar's card table,
 * which outlives the cards. InitCurrentChat clears the old stack and calls AddCharacter per card;
 * PlayOnClick then ties the badge's button to the top one. A click on the badge reaches
 * CallCurrentChat, which starts the conversation, drops the card and either ties the button to the
 * next card or closes the badge and shows the next-stage button. The table must exist before
 * AddCharacter or CallCurrentChat runs, as both write to it unchecked.
 */
#include "apps/hub/UIChatPopup.h"

#include <charconv>

#include "apps/hub/BackGroundManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/data/ResourceManager.h"
#include "framework/ui/UIButtonChoose.h"
#include "story/calendar/CalendarManager.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

using Cards = engine::OrderedMap<int, int>;

// Returns the calendar's own pointer by reference, so that InitCurrentChat can put a new table
// into the calendar through it.
std::shared_ptr<Cards>& CardTable() {
    return CalendarManager::Instance().chatpopupsData;
}

UIBackGround* Hub() {
    return BackGroundManager::HasInstance() ? BackGroundManager::Instance().uiBackGround.Get() : nullptr;
}

// Prefers the component's number and falls back to the object's name, which must be a number as a
// whole: "12" gives 12, while "12a" and an empty name fail. A failed parse may still have written
// num, so callers have to go by the return value.
bool CardNumber(const engine::SceneObject& card, int& num) {
    if (const auto* chara = card.GetComponent<UIChatPopupChara>(); chara && chara->num >= 0) {
        num = chara->num;
        return true;
    }
    const std::string& name = card.name();
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), num);
    return error == std::errc() && end == name.data() + name.size();
}

} // namespace

void UIChatPopup::InitCurrentChat(const std::shared_ptr<data::CalendarsEvents>& calendarevent) {
    if (!calendarevent || !calendarevent->trigger() || calendarevent->chatname().empty()) {
        CloseUIBase();
        return;
    }
    if (UIBackGround* hub = Hub()) hub->ShowNextStage(false, "NextStage");
    OpenUIBase();
    // Set before any card is added, because AddCharacter takes the pictures from this event.
    currentcalendarevent = calendarevent;
    currentChatdataName = calendarevent->chatname();
    currentNums.assign(calendarevent->chatstartnum().begin(), calendarevent->chatstartnum().end());
    // Destroy takes effect only at the end of the frame. Switching the old cards off first keeps
    // TopCard from returning one of them when no new card is added.
    if (engine::SceneObject* root = CharacterRoot.Get())
        for (size_t i = root->childCount(); i-- > 0;)
            if (engine::SceneObject* old = root->GetChild(i)) {
                old->SetActive(false);
                old->Destroy();
            }
    std::shared_ptr<Cards>& table = CardTable();
    if (table) {
        const Cards saved = *table; // AddCharacter writes the table again
        for (const auto& [num, chatnum] : saved)
            AddCharacter(num, chatnum);
    } else {
        table = std::make_shared<Cards>();
        // Counts down because the card added last lies on top: starts 5, 9, 12 are added as card 2
        // (12), card 1 (9), card 0 (5), so the conversation at 5 plays first.
        for (int n = static_cast<int>(currentNums.size()) - 1; n >= 0; --n)
            AddCharacter(n, currentNums[static_cast<size_t>(n)]);
    }
    if (engine::SceneObject* top = TopCard()) {
        int num = 0;
        // CardNumber fills num before Find reads it, since the condition is evaluated first.
        const int* chatnum = CardNumber(*top, num) ? table->Find(num) : nullptr;
        if (chatnum) PlayOnClick(top, *chatnum);
    }
    // Covers a saved table whose cards have all been played, and a fresh event that gave no card.
    if (table->empty()) {
        CloseUIBase();
        ShowNextStage();
    }
}

// Puts one card on top of the stack. The table is written last, so a card that could not be
// created gets no entry from here.
void UIChatPopup::AddCharacter(int num, int chatnum) {
    engine::SceneObject* root = CharacterRoot.Get();
    if (!root) return;
    engine::SceneObject* card = ResourceManager::Instance().InstantiateSceneObject(kCardTemplate, root);
    if (!card) {
        engine::Log::Warning("UIChatPopup: no card template; card " + std::to_string(num) + " is not shown");
        return;
    }
    card->SetAsLastSibling();
    // CardNumber falls back to this name when the card has no component with a number.
    card->name(std::to_string(num));
    const auto& pictures = currentcalendarevent ? currentcalendarevent->chatstartcharapopup()
                                                : google::protobuf::RepeatedPtrField<std::string>();
    std::string picture = kStandInPicture;
    if (num >= 0 && num < pictures.size())
        picture = pictures[num];
    else // a save made with other data: the card stays playable
        engine::Log::Warning("UIChatPopup: the event has no card picture " + std::to_string(num) + "; it shows " +
                             kStandInPicture);
    if (auto* image = card->GetComponent<engine::Image>()) {
        image->sprite(engine::Resources::LoadSprite("UITexture/CharExpressions/Expressions/" + picture));
        // Takes its size from the sprite, so it has to follow the line that sets it.
        image->SetNativeSize();
    }
    if (auto* chara = card->GetComponent<UIChatPopupChara>()) chara->num = num;
    // A click on a card only raises it and points the badge's button at it; the conversation
    // starts with a click on the badge. The Ref guards against a card destroyed in the meantime.
    if (auto* button = card->GetComponent<UIButtonChoose>())
        button->action = [this, ref = engine::Ref<engine::SceneObject>(card), chatnum] {
            if (engine::SceneObject* self = ref.Get()) {
                self->SetAsLastSibling();
                PlayOnClick(self, chatnum);
            }
        };
    CardTable()->SetValue(num, chatnum);
}

// The badge has a single action, so each call replaces the card chosen before.
void UIChatPopup::PlayOnClick(engine::SceneObject* card, int chatnum) {
    UIPopupItem* item = popupItem.Get();
    if (!item) return;
    item->action = [this, ref = engine::Ref<engine::SceneObject>(card), chatnum] {
        if (engine::SceneObject* self = ref.Get()) CallCurrentChat(*self, chatnum);
    };
}

void UIChatPopup::CallCurrentChat(engine::SceneObject& charapopup, int chatnum) {
    CallManager& call = CallManager::Instance();
    call.CallOverMask(0, 1);
    int num = 0;
    // Erased before the conversation starts, so a save made from then on no longer lists this
    // card.
    if (CardNumber(charapopup, num)) CardTable()->Erase(num);
    call.CallChat(ChatType::Conversation, currentChatdataName, chatnum, nullptr, false);
    BackGroundManager::Instance().CloseModule();
    // Off the stack at once; its object goes at the end of the frame.
    charapopup.SetActive(false);
    charapopup.Destroy();
    // The played card is already inactive, so this finds the one beneath it.
    if (engine::SceneObject* next = TopCard()) {
        int nextNum = 0;
        if (const int* line = CardNumber(*next, nextNum) ? CardTable()->Find(nextNum) : nullptr)
            PlayOnClick(next, *line);
    } else {
        CloseUIBase();
        ShowNextStage();
    }
}

// Searches from the last child down and skips inactive ones: with cards 2, 1, 0 as children and 0
// switched off, the answer is card 1.
engine::SceneObject* UIChatPopup::TopCard() const {
    const engine::SceneObject* root = CharacterRoot.Get();
    for (size_t i = root ? root->childCount() : 0; i-- > 0;)
        if (engine::SceneObject* child = root->GetChild(i); child && child->activeSelf()) return child;
    return nullptr;
}

void UIChatPopup::ShowNextStage() {
    UIBackGround* hub = Hub();
    if (!hub) return;
    // Stage 3 is the last before the night. Otherwise the empty text leaves the button's picture
    // as it was; during events 87 and 88 the hub overrides either text.
    const bool night = CalendarManager::HasInstance() && CalendarManager::Instance().calendarData &&
                       CalendarManager::Instance().calendarData->currentStageNum == 3;
    hub->ShowNextStage(true, night ? "Night" : "");
}

void UIChatPopup::ReadFields(const engine::TemplateFields& f) {
    UIPopup::ReadFields(f);
    f.Bind("CharacterRoot", CharacterRoot);
}

} // namespace game
