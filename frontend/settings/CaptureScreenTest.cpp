/*
 * Checks CaptureScreen against a game scene that is really drawn: texture sizes, the state of the
 * cameras and canvases afterwards, and the pixels with the settings menu closed, open and on its
 * page. Each test builds its own scene, and the static state it relies on is reset both before and
 * after.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/VideoFixture.h"
#include "engine/ui/Canvas.h"
#include "framework/data/DataTestSupport.h"
#include "framework/modules/GameManager.h"
#include "framework/ui/UIViewer.h"
#include "frontend/lobby/StartLobby.h"
#include "frontend/settings/GameSettingManager.h"
#include "game/CommandLine.h"
#include "game/GameScenes.h"
#include "stage/camera/CameraManager.h"

namespace game {
namespace {

// The game scene drawn for real, so that a capture can be read back.
class CaptureScreenTest : public engine::testing::VideoFixture {
protected:
    void SetUp() override {
        VideoFixture::SetUp();
        engine::Paths::SetInstallDir(MISTLIGHT_CONTENT_DIR);
        engine::Resources::ClearCache();
        engine::Preferences::ResetShared();
        // Static, so a value left by an earlier test would otherwise carry over into this scene.
        StartLobby::ScreenOriResolution = {0, 0};
        ResetGameSingletons();
        CommandLine options;
        RegisterGameScenes(options);
        BuildGameScene(options);
        StepFrames(2);
    }
    void TearDown() override {
        VideoFixture::TearDown();
        ResetGameSingletons();
        engine::Preferences::ResetShared();
        StartLobby::ScreenOriResolution = {0, 0};
    }
    static GameSettingManager& Settings() { return GameSettingManager::Instance(); }
    // A failed capture is reported and yields an empty buffer, so the calling test can go on to
    // its comparisons without dereferencing null.
    static std::vector<uint8_t> Capture(engine::Vec2 size) {
        std::shared_ptr<engine::RenderTexture> shot = Settings().CaptureScreen(size);
        EXPECT_NE(shot, nullptr);
        return shot ? shot->ReadPixels() : std::vector<uint8_t>{};
    }

    testing::DataFolder data;
};

TEST_F(CaptureScreenTest, TheCaptureHasItsSizeLeavesTheMenuOutAndGivesEveryCanvasBackToTheMainCamera) {
    CameraManager& cameras = CameraManager::Instance();
    // A zero size asks for the default thumbnail, 192 by 108.
    std::shared_ptr<engine::RenderTexture> thumbnail = Settings().CaptureScreen({0, 0});
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->width(), 192);
    EXPECT_EQ(thumbnail->height(), 108);
    std::shared_ptr<engine::RenderTexture> wide = Settings().CaptureScreen({1024, 576});
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->width(), 1024);
    EXPECT_EQ(wide->height(), 576);
    // The capture cameras must be left disabled and without a target, or they could go on drawing
    // after the capture.
    for (engine::Camera* capture : {cameras.captureCamBG.Get(), cameras.captureCamUI.Get()}) {
        ASSERT_NE(capture, nullptr);
        EXPECT_FALSE(capture->enabled());
        EXPECT_EQ(capture->targetTexture(), nullptr);
    }
    for (const auto& [name, ref] : Settings().allViewers) {
        SCOPED_TRACE(name);
        UIViewer* viewer = ref.Get();
        // Viewers that are gone, use another render mode or have no canvas have no camera to
        // check.
        if (!viewer || viewer->renderMode != 1 || !viewer->canvas()) continue;
        EXPECT_EQ(viewer->canvas()->worldCamera(), cameras.cam.Get());
    }

    // Baselines with the menu closed. The screen one guards the test itself: if opening the menu
    // changed nothing on screen, equal captures would prove nothing. Captures share one size so
    // their bytes can be compared directly.
    const std::vector<uint8_t> closed = Capture({192, 108});
    const std::vector<uint8_t> screenClosed = DrawAndRead();
    Settings().OpenModule();
    StepFrames(20);
    EXPECT_NE(DrawAndRead(), screenClosed); // the menu draws on the screen
    EXPECT_EQ(Capture({192, 108}), closed); // but never into a capture
    Settings().uiGameSetting->BTN_OpenSetting();
    StepFrames(60); // the page: the menu's canvas is in world space now
    EXPECT_EQ(Capture({192, 108}), closed);
}

} // namespace
} // namespace game
