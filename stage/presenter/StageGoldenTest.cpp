// What the stage draws, compared with pictures under stage/presenter/golden/ at 320×180: the wipe, the
// cover, a cross-fade and three characters in perspective before a layered background. With
// MISTLIGHT_UPDATE_GOLDENS=1 the pictures are written instead; a mismatch writes <name>.actual.png
// beside the test binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Pool.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/testing/GoldenCompare.h"
#include "engine/testing/TempFolder.h"
#include "engine/tween/Tweens.h"
#include "framework/data/CustomDataManager.h"
#include "framework/data/DataManager.h"
#include "framework/data/PoolManager.h"
#include "framework/data/ResourceManager.h"
#include "framework/modules/EngineManager.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/ui/UIManager.h"
#include "frontend/settings/GameSettingManager.h"
#include "game/GameComponents.h"
#include "game/GameScenes.h"
#include "stage/camera/CameraManager.h"
#include "stage/chat/ChatManager.h"

namespace game {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// The pictures sit beside the code, so the path climbs out of the content folder: name
// "stage_cover_half_closed" gives <content>/../stage/presenter/golden/stage_cover_half_closed.png.
std::string GoldenPath(const std::string& name) {
    return std::string(MISTLIGHT_CONTENT_DIR) + "/../stage/presenter/golden/" + name + ".png";
}

// Colour only: each channel may differ by 10, up to 60 pixels by more (rasteriser edges).
::testing::AssertionResult MatchesStageGolden(const std::string& name, const std::vector<uint8_t>& frame) {
    // The three settings are the tolerance of 10 per channel, the 60 pixels that may exceed it,
    // and false for leaving alpha out of the comparison.
    return engine::testing::MatchesGoldenFile(GoldenPath(name), frame, kWidth, kHeight, {10, 60, false});
}

// The game scene's rig and stage on the built install folder, drawn to a 320×180 offscreen screen.
class StageGoldenTest : public ::testing::Test {
protected:
    // Builds the world in dependency order: application and renderer, folders, fresh tables and
    // singletons, camera rig, pools, then the camera and chat modules that use them. A failed
    // ASSERT leaves SetUp at once; GoogleTest then skips the test body but still runs TearDown.
    void SetUp() override {
        engine::AppConfig config;
        config.headless = true;
        config.audio = false;
        config.width = kWidth;
        config.height = kHeight;
        ASSERT_TRUE(engine::Application::Init(config));
        ASSERT_TRUE(engine::Renderer::ready());
        engine::Log::SetEcho(false);
        engine::Paths::SetInstallDir(MISTLIGHT_INSTALL_DATA_DIR);
        engine::Paths::SetWritableDir(m_writable.path());
        // The tables are copied into a temporary folder of this test's own. This overload of copy
        // throws on failure, so a missing Data folder stops the test here instead of showing up
        // later as a wrong picture.
        std::filesystem::copy(std::string(MISTLIGHT_INSTALL_DATA_DIR) + "/Data", m_writable / "Data",
                              std::filesystem::copy_options::recursive);
        // Cleared once the folders are set, so that nothing cached under an earlier folder is
        // reused for these pictures.
        engine::Resources::ClearCache();
        ReleaseTables();
        RegisterGameComponents();
        ResetGameSingletons();
        UIManager::Renew();
        ResourceManager::Renew();
        MonoCenter::CreatMonoCenter();
        BuildCameraRig();
        engine::SceneObject& root = engine::SceneObject::Create("EngineManager");
        root.SetActive(false);
        EngineManager* engineManager = &root.AddComponent<EngineManager>();
        // Instance is assigned by hand because the object was made inactive before the component
        // was added. The pools below hang on this manager and must be in place before the stage
        // asks for backgrounds or close-ups.
        EngineManager::Instance = engine::Ref<EngineManager>(engineManager);
        PoolManager* pools = &engine::SceneObject::Create("Pools").AddComponent<PoolManager>();
        engineManager->backGroundPools = engine::Ref<PoolManager>(pools);
        engineManager->backGroundPool = pools->ActivePool(1);
        engineManager->closeUpPool = std::make_unique<engine::Pool>("CloseUps");
        GameManager::Instance().gameState = true;
        GameSettingManager::Instance().textSpeed(1.0f);
        CameraManager::Instance().Init(ModuleType::NULL_);
        ChatManager::Instance().Init(ModuleType::Chat);
        // A fixed seed makes tweens that draw random numbers repeat exactly from run to run;
        // without it a picture could differ each time.
        engine::Tweens::SeedRandom(3);
        StepFrames(2); // the stage's viewer settles into world space
        // A borrowed pointer into the chat module. ResetGameSingletons drops that module in
        // TearDown, so the pointer is fetched afresh for each test and must not be kept beyond it.
        stage = ChatManager::Instance().uichatExpression.Get();
        ASSERT_TRUE(stage);
        stage->OpenUIBase();
        // The argument says whether to hide, so false shows the character root.
        stage->HideAllFaceExpressions(false);
    }
    // Undoes SetUp from the top down: running tweens are killed before the objects they move go
    // away with the singletons, and the application shuts down last because the other steps still
    // need it.
    void TearDown() override {
        EngineManager::Instance.Reset();
        engine::Tweens::KillAll();
        ResetGameSingletons();
        ReleaseTables();
        engine::Log::SetEcho(true);
        engine::Application::Shutdown();
    }
    static void ReleaseTables() {
        DataManager<data::Characters>::Release();
        DataManager<data::TEXBackGround>::Release();
        CustomDataManager<data::CharactersExpression>::Release();
    }
    static void StepFrames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Application::RunFrame();
    }
    // Counts 60 frames to the second; the added 0.5 rounds to the nearest frame instead of cutting
    // down. 0.3 s gives 18 frames, 1.5 s gives 90.
    static void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds * 60 + 0.5)); }
    // Runs one more frame and reads the screen from inside its drawn event, so the picture shows
    // the state one frame after the last step. The subscription is removed before returning
    // because the callback holds references to locals of this call.
    static std::vector<uint8_t> DrawAndRead() {
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        const auto token =
            engine::Application::onFrameDrawn.Subscribe([&] { pixels = engine::Renderer::ReadScreen(w, h); });
        engine::Application::RunFrame();
        engine::Application::onFrameDrawn.Unsubscribe(token);
        return pixels;
    }

    UIChatExpression* stage = nullptr;

private:
    engine::testing::TempFolder m_writable;
};

TEST_F(StageGoldenTest, ACrossScrollHalfWayAtThirtyDegrees) {
    stage->ChatBGChange(16);
    StepFrames(1);
    stage->ChatBGChangeCrossScroll(0.5f, 30, 17, 0);
    StepFrames(2);
    EXPECT_TRUE(MatchesStageGolden("stage_crossscroll_half_30", DrawAndRead()));
}

TEST_F(StageGoldenTest, TheCoverHalfClosed) {
    stage->ChatBGChange(14);
    StepFrames(1);
    stage->ChatBGScroll("out", 30, 1000);
    // At 0.3 of a 1000 ms run OutQuad gives 1 - 0.7 * 0.7 = 0.51, which is why 0.3 s and not 0.5 s
    // is the half-way point.
    StepSeconds(0.3); // an OutQuad half way in fill
    EXPECT_TRUE(MatchesStageGolden("stage_cover_half_closed", DrawAndRead()));
}

TEST_F(StageGoldenTest, ACrossFadeMidway) {
    stage->ChatBGChange(16);
    StepFrames(1);
    stage->ChatBGChangeCrossFade(14, 1000);
    StepSeconds(0.3);
    EXPECT_TRUE(MatchesStageGolden("stage_crossfade_midway", DrawAndRead()));
}

TEST_F(StageGoldenTest, ThreeCharactersBeforeALayeredBackground) {
    stage->ChatBGChange(14);
    // Angle -1 places each character directly on its bind point, without a slide from the screen
    // edge. The second one has flip 1 and therefore stands mirrored.
    stage->CharaExpMoveIn("2-1", -1, 1, 0, 0);
    stage->CharaExpMoveIn("3-1", -1, 2, 1, 0);
    stage->CharaExpMoveIn("4-1", -1, 3, 0, 0);
    // 36 frames outlast the half-second fade-in, so the characters are fully opaque when the
    // picture is taken.
    StepSeconds(0.6);
    stage->SetHighLight(3);
    // Takes the bare key "4", not an expression id such as "4-1", because the rotation looks the
    // character up by the text as given.
    stage->CharaExpRotate("4", 3, 0, 30, 0, 0);
    StepFrames(2);
    EXPECT_TRUE(MatchesStageGolden("stage_three_characters", DrawAndRead()));
}

TEST_F(StageGoldenTest, ACloseUpHalfDissolved) {
    stage->ChatBGChange(14);
    stage->RegisterCharacterCloseUp("4-3", 0, 0);
    StepSeconds(1.5);
    // Checked before the picture, so a close-up that did not register or has already ended fails
    // with a count rather than a pixel difference.
    ASSERT_EQ(stage->CloseUpCount(), 1);
    EXPECT_TRUE(MatchesStageGolden("stage_closeup_half_dissolved", DrawAndRead()));
}

TEST_F(StageGoldenTest, TheWormholeOpeningAndClosing) {
    stage->ChatBGChange(16);
    StepFrames(1);
    stage->ChatBGChangeHole(17, -1);
    StepSeconds(1.5); // the hole half grown over the lighthouse
    EXPECT_TRUE(MatchesStageGolden("stage_wormhole_1_5s", DrawAndRead()));
    // Time runs on from the first picture: 90 + 1 + 150 + 1 frames, the ones being drawn by
    // DrawAndRead, put the second picture at frame 242, just over 4 s.
    StepSeconds(2.5); // past the swap: the hole closing over the bay, its core shrinking
    EXPECT_TRUE(MatchesStageGolden("stage_wormhole_4s", DrawAndRead()));
}

TEST_F(StageGoldenTest, TheForumFeedWithItsFirstSixteenPosts) {
    stage->ChatBGChange(520);
    StepFrames(2);
    EXPECT_TRUE(MatchesStageGolden("stage_forum_feed", DrawAndRead()));
}

} // namespace
} // namespace game
