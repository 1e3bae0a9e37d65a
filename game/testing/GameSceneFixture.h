#pragma once
#include <memory>

#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/input/VirtualPad.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/EngineFixture.h"
#include "framework/modules/GameManager.h"
#include "frontend/lobby/StartLobby.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "game/CommandLine.h"
#include "game/GameScenes.h"

namespace game::testing {

// A logic-only engine over the built content, from fresh preferences and lobby state; BuildScene builds
// the game scene as a new game does. Tear-down leaves no singleton, preference, lobby resolution or
// settings lock behind for the next test. A test that needs a controller plugs one into m_pad.
class GameSceneFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Paths::SetInstallDir(MISTLIGHT_INSTALL_DATA_DIR);
        engine::Resources::ClearCache();
        engine::Preferences::ResetShared();
        StartLobby::ScreenOriResolution = {0, 0};
    }
    void TearDown() override {
        m_pad.reset();
        EngineFixture::TearDown();
        ResetGameSingletons();
        engine::Preferences::ResetShared();
        StartLobby::ScreenOriResolution = {0, 0};
        UIGameSettingPopup::settingLock = false;
    }

    // The game scene built anew over fresh singletons, as a load starts it: frame 0 makes the
    // managers, frame 1 starts the engine.
    static void BuildScene() {
        ResetGameSingletons();
        CommandLine options;
        RegisterGameScenes(options);
        BuildGameScene(options);
        StepFrames(2);
    }

    std::unique_ptr<engine::VirtualPad> m_pad;
};

} // namespace game::testing
