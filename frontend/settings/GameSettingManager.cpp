#include "frontend/settings/GameSettingManager.h"

#include "framework/modules/ModuleScreens.h"

namespace game {

void GameSettingManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(190, "GameSetting", 1, true));
    SetObjectLayer(uiviewerBase.Get(), "UISetting");
    uiGameSetting = AddScreen<UIGameSetting>(uiviewerBase.Get(), "GameSetting/UIGameSetting", 1);
    uiGameSettingDialog = AddScreen<UIGameSettingDialog>(uiviewerBase.Get(), "GameSetting/UIGameSettingDialog", 3);
    CloseScreen(uiGameSetting);
    CloseScreen(uiGameSettingDialog);
}

void GameSettingManager::OpenModule() {
    ModuleBase::OpenModule();
    OpenScreen(uiGameSetting);
}

void GameSettingManager::CloseModule() {
    ModuleBase::CloseModule();
    CloseScreen(uiGameSetting);
}

void GameSettingManager::ShutDown() {
    ModuleBase::ShutDown();
    allViewers.Clear();
}

} // namespace game
