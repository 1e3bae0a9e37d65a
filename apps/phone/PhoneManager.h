#pragma once
#include <memory>
#include <string>
#include <vector>

#include "apps/phone/UIPhoneBG.h"
#include "apps/phone/UIPhoneBook.h"
#include "apps/phone/UIPhoneMsg.h"
#include "engine/core/OrderedMap.h"
#include "framework/modules/ModuleManagerBase.h"

namespace game {

class CharacterBase;

// Per contact: whether a conversation runs in the thread and the start lines queued meanwhile.
struct CharacterChatInfo {
    int characterID = 0;
    bool linkState = false;
    std::vector<int> newMsgs;
};

// The phone: contacts and message threads on layer 19. Closed with its screens hidden after Init.
// FIXME: opens and closes; shows no threads or replies yet.
class PhoneManager : public ModuleManagerBase<PhoneManager> {
public:
    Ref<UIPhoneBG> uiphoneBG;
    Ref<UIPhoneBook> uiphonebook;
    Ref<UIPhoneMsg> uiphonemsg;
    engine::OrderedMap<int, CharacterChatInfo> characterInforms;
    int phoneMessageNextid = -1;

    void Init(ModuleType type) override;
    void OpenModule() override;
    void CloseModule() override;

    // FIXME: the phone's messages are accepted and not shown yet.
    void CallMessage(const std::shared_ptr<CharacterBase>& chara, const std::string& dataName, int num, bool state) {
        (void)chara, (void)dataName, (void)num, (void)state;
    }
    void SetCurrentPhoneBookEntry(const std::shared_ptr<CharacterBase>& chara) { (void)chara; }
    void ShowPhoneMsgPopup(const std::shared_ptr<CharacterBase>& chara) { (void)chara; }
    // FIXME: the thread badges are not there yet; a character's unread count is not shown or cleared.
    void SetPhonePopupValue(int character, int value) { (void)character, (void)value; }
};

} // namespace game
