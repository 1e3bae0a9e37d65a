#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "framework/modules/ModuleManagerBase.h"
#include "frontend/settings/UIGameSetting.h"
#include "frontend/settings/UIGameSettingDialog.h"

namespace game {

class UIViewer;

// The player's settings that other modules read, and the settings module (layer 190) with the
// settings and save/load screens. Its singleton outlives the game scene; its ShutDown forgets every
// registered viewer. State Start while the settings screen is open.
// FIXME: opens and closes; reads and writes no preferences and has no controls yet.
class GameSettingManager : public ModuleManagerBase<GameSettingManager> {
public:
    float textSpeed = 1.0f;
    bool textSFX = true;
    bool secoundContent = true;
    // Every viewer any module registered, by its first registered name (the resolution fix walks it).
    engine::OrderedMap<std::string, engine::Ref<UIViewer>> allViewers;
    Ref<UIGameSetting> uiGameSetting;
    Ref<UIGameSettingDialog> uiGameSettingDialog;

    void Init(ModuleType type) override;
    void OpenModule() override;
    void CloseModule() override;
    void ShutDown() override;
};

} // namespace game
