#include "apps/hub/BackGroundManager.h"

#include "framework/modules/ModuleScreens.h"
#include "framework/ui/PopupManager.h"

namespace game {

void BackGroundManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(-10, "BackGround", 2, true));
    uiBackGround = AddScreen<UIBackGround>(uiviewerBase.Get(), "BackGround/UIBackGround", 1);
    if (UIBackGround* hub = uiBackGround.Get())
        if (UIRelationshipPopup* badge = hub->floor2relationshipPopup.Get())
            PopupManager::Instance().RegisterPopup(PopupType::relationship, badge);
    CloseModule();
}

void BackGroundManager::OpenModule() {
    ModuleBase::OpenModule();
    OpenScreen(uiBackGround);
}

void BackGroundManager::CloseModule() {
    ModuleBase::CloseModule();
    CloseScreen(uiBackGround);
}

void BackGroundManager::LoadFloorPopup(int num) {
    if (num < 1 || num > 3) return; // only floors 1 to 3 have a layout
}

void BackGroundManager::HideBtn(int, const std::string&) {}

} // namespace game
