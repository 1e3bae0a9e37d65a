#include "apps/phone/PhoneManager.h"

#include "framework/modules/ModuleScreens.h"

namespace game {

void PhoneManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(19, "Phone", 2, true));
    uiphoneBG = AddScreen<UIPhoneBG>(uiviewerBase.Get(), "Phone/UIPhoneBG", 0);
    uiphonebook = AddScreen<UIPhoneBook>(uiviewerBase.Get(), "Phone/UIPhoneBook", 1);
    uiphonemsg = AddScreen<UIPhoneMsg>(uiviewerBase.Get(), "Phone/UIPhoneMsg", 2);
    CloseModule();
}

void PhoneManager::OpenModule() {
    ModuleBase::OpenModule();
    OpenScreen(uiphoneBG);
    OpenScreen(uiphonebook);
}

void PhoneManager::CloseModule() {
    ModuleBase::CloseModule();
    CloseScreen(uiphoneBG);
    CloseScreen(uiphonebook);
    CloseScreen(uiphonemsg);
}

} // namespace game
