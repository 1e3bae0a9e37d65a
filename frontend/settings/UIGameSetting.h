#pragma once
#include "engine/assets/TemplateFields.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"
#include "frontend/save/UISaveLoad.h"

namespace game {

// The settings module's screen: the save/load screen and the settings screen.
// FIXME: has no settings controls yet.
class UIGameSetting : public UIBase {
public:
    engine::Ref<UISaveLoad> saveload;
    engine::Ref<engine::SceneObject> gameSetting;

    void ReadFields(const engine::TemplateFields& f) override {
        UIBase::ReadFields(f);
        f.Bind("saveload", saveload);
        f.Bind("gameSetting", gameSetting);
    }
};

} // namespace game
