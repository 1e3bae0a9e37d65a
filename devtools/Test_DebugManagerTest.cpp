/*
 * Tests the overlay in a running engine by injecting keys and stepping frames, then reading its
 * fields, the time scale and the debug lines. The cases cover the speed key, the frame-rate
 * window, the single instance with the Q label, and the pointer-target outlines. Each one gets its
 * overlay through Create.
 */
#include "devtools/Test_DebugManager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "engine/render/DebugLines.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

class DebugOverlayTest : public engine::testing::EngineFixture {
protected:
    // Steps one frame after the injection, so the overlay's Update has seen the key's new state
    // when this returns.
    static void Press(int32_t key, bool down) {
        engine::Input::InjectKey(key, down);
        StepFrames(1);
    }
};

TEST_F(DebugOverlayTest, LeftControlRunsTwentyTimesAsFastAndReleasingIt) {
    Test_DebugManager& overlay = Test_DebugManager::Create();
    StepFrames(1);
    Press(SDLK_LCTRL, true);
    EXPECT_EQ(engine::Time::timeScale(), 20.0f);
    EXPECT_TRUE(overlay.lrtState);
    engine::Time::timeScale(3); // something else changed it meanwhile
    Press(SDLK_LCTRL, false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "releasing sets 1 whatever the scale was";
    EXPECT_FALSE(overlay.lrtState);
}

TEST_F(DebugOverlayTest, TheFrameRateIsZeroUntilTheFirstWindowClosesThenFramesOverRealTime) {
    Test_DebugManager& overlay = Test_DebugManager::Create();
    // On game time the 100 frames would count as about 33 s and close the window early; on real
    // time they are about 1.67 s.
    engine::Time::timeScale(20); // the rate counts real time, not game time
    StepFrames(100);             // 100 frames of 1/60 s: below the 2 s window
    EXPECT_EQ(overlay.m_FPS, 0.0f);
    EXPECT_EQ(overlay.fpsLabel(), "FPS: 0.0");
    // Now 130 frames, about 2.17 s: the window has closed once, and the frames after that already
    // count towards the next one.
    StepFrames(30);
    EXPECT_NEAR(overlay.m_FPS, 60.0f, 0.5f);
    EXPECT_EQ(overlay.fpsLabel(), "FPS: 60.0");
    engine::Time::timeScale(1);
}

TEST_F(DebugOverlayTest, OneOverlayPerRunAndTheSecondContentLabelAppearsWithQ) {
    Test_DebugManager& overlay = Test_DebugManager::Create();
    EXPECT_EQ(&Test_DebugManager::Create(), &overlay) << "a second Create finds the first";
    StepFrames(1);
    EXPECT_EQ(overlay.secondestateStr, "");
    engine::Input::InjectKey(SDLK_q, true);
    StepFrames(1);
    // The release must not switch again: the checks below would fail if Update reacted to both
    // edges.
    engine::Input::InjectKey(SDLK_q, false);
    StepFrames(1);
    EXPECT_TRUE(overlay.secondestate);
    EXPECT_EQ(overlay.secondestateStr, "超游开启");
}

TEST_F(DebugOverlayTest, GOutlinesEveryPointerTargetRedForAnImageNobodySees) {
    Test_DebugManager& overlay = Test_DebugManager::Create();
    engine::SceneObject& canvas = engine::SceneObject::CreateUI("Canvas", nullptr);
    canvas.AddComponent<engine::Canvas>();
    const auto image = [&](const char* name, engine::Color color, bool target) {
        engine::SceneObject& obj = engine::SceneObject::CreateUI(name, &canvas);
        obj.rectTransform()->sizeDelta({100, 50});
        engine::Image& i = obj.AddComponent<engine::Image>();
        i.color(color);
        i.raycastTarget(target);
    };
    // Two pointer targets, one of them fully transparent, and one visible image that is no target
    // and must get no outline. The overlay's own labels are no targets either, so they add nothing
    // to the count.
    image("Catcher", engine::Color::Clear(), true);
    image("Button", engine::Color::White(), true);
    image("Picture", engine::Color::White(), false);
    StepFrames(1);
    EXPECT_FALSE(overlay.outlinesShown());
    EXPECT_EQ(engine::DebugLines::count(), 0u);
    Press(SDLK_g, true);
    Press(SDLK_g, false);
    ASSERT_TRUE(overlay.outlinesShown());
    EXPECT_EQ(engine::DebugLines::count(), 8u) << "four edges for each of the two targets";
    int red = 0;
    // Lines store a packed colour, so red is packed the same way before comparing. Four red lines
    // out of eight mean that only one target's edges are red.
    for (const engine::DebugLines::Line& line : engine::DebugLines::lines())
        red += line.color == engine::Color(1, 0, 0, 1).ToRGBA32();
    EXPECT_EQ(red, 4) << "the transparent catcher";
    Press(SDLK_g, true);
    Press(SDLK_g, false);
    EXPECT_FALSE(overlay.outlinesShown());
    // A count of 0 also shows that no lines from the earlier frames are left over.
    EXPECT_EQ(engine::DebugLines::count(), 0u);
}

} // namespace
} // namespace game
