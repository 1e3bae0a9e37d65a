#pragma once
#include <vector>

#include "apps/phone/UIPhoneBG.h"
#include "apps/phone/UIPhoneBook.h"
#include "apps/phone/UIPhoneMsg.h"
#include "engine/core/OrderedMap.h"
#include "framework/modules/ModuleManagerBase.h"

namespace game {

// Per contact: whether a conversation runs in the thread and the start lines queued meanwhile.
struct CharacterChatInfo {
    int characterID = 0;
    bool linkState = false;
    std::vector<int> newMsgs;
};

// The phone: contacts and message threads on layer 19. Closed with its screens hidden after Init.
// FIXME: least form: Init, open and close; threads and replies come with the phone work.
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
};

} // namespace game
