/*
 * Registers the phone's named conditions with PlayConditions, where each one is a callback that
 * reads PhoneManager at the moment it is asked. Conditions on a contact are families: the text
 * after the prefix is the key, CheckId vets it, and the callback parses it again for itself. A
 * callback answers Unavailable when there is no phone or no view to read. The families that look
 * into a thread answer with a plain default when the contact merely has no thread.
 */
#include "apps/phone/PhonePlayConditions.h"

#include <charconv>
#include <string>

#include "apps/phone/PhoneManager.h"
#include "engine/ui/Scrollbar.h"
#include "game/PlayConditions.h"

namespace game {
namespace {

// True only if the whole key is one int. "12" gives 12 and "-3" gives -3, while "12a" stops at the
// "a" and fails; an empty key, a leading space or plus sign, or a number too large for int fails
// as well.
bool ParseId(std::string_view key, int& id) {
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
    return ec == std::errc() && end == key.data() + key.size();
}

bool CheckId(std::string_view key, std::string& why) {
    int id = 0;
    if (ParseId(key, id)) return true;
    why = "a character id is a whole number";
    return false;
}

// The thread of the character named by `key`, nullptr when there is none; `why` tells which.
const CharacterChatInfo* Thread(std::string_view key, PlayValue& missing) {
    int id = 0;
    if (!PhoneManager::HasInstance() || !ParseId(key, id)) {
        missing = PlayValue::Unavailable("no phone");
        return nullptr;
    }
    // With no thread for the id, `missing` is left alone, so the value the caller put there
    // beforehand (-1 or false) becomes the answer.
    return PhoneManager::Instance().characterInforms.Find(id);
}

} // namespace

void RegisterPhonePlayConditions() {
    PlayConditions::RegisterFamily(
        "phone.unread.", "",
        [](std::string_view key) {
            int id = 0;
            if (!PhoneManager::HasInstance() || !ParseId(key, id)) return PlayValue::Unavailable("no phone");
            return PlayValue::Of(PhoneManager::Instance().characterMsgs.GetValue(id));
        },
        CheckId);
    PlayConditions::RegisterFamily(
        "phone.line.", "",
        [](std::string_view key) {
            PlayValue missing = PlayValue::Of(-1);
            const CharacterChatInfo* thread = Thread(key, missing);
            return thread ? PlayValue::Of(thread->currentChatID) : missing;
        },
        CheckId);
    PlayConditions::RegisterFamily(
        "phone.running.", "",
        [](std::string_view key) {
            PlayValue missing = PlayValue::Of(false);
            const CharacterChatInfo* thread = Thread(key, missing);
            return thread ? PlayValue::Of(thread->linkState) : missing;
        },
        CheckId);
    PlayConditions::Register("phone.open", [] {
        if (!PhoneManager::HasInstance()) return PlayValue::Unavailable("no phone");
        return PlayValue::Of(PhoneManager::Instance().OpenConversation());
    });
    PlayConditions::Register("phone.bubbles", [] {
        const UIPhoneMsg* view = PhoneManager::HasInstance() ? PhoneManager::Instance().uiphonemsg.Get() : nullptr;
        if (!view) return PlayValue::Unavailable("no message view");
        // A view that exists but is closed counts as 0 bubbles, whatever msgItems still holds;
        // only a view that does not exist is Unavailable.
        return PlayValue::Of(view->isactive ? static_cast<int>(view->msgItems.size()) : 0);
    });
    PlayConditions::Register("phone.scroll", [] {
        const UIPhoneMsg* view = PhoneManager::HasInstance() ? PhoneManager::Instance().uiphonemsg.Get() : nullptr;
        const engine::Scrollbar* bar = view ? view->scrollbarV.Get() : nullptr;
        if (!bar) return PlayValue::Unavailable("no message view");
        return PlayValue::Of(static_cast<double>(bar->value()));
    });
}

} // namespace game
