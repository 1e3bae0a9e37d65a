/*
 * Builds a fresh canvas for each of three screen sizes, lets one frame run the component's Start,
 * and reads the settings back from the canvas and its scaler.
 */
#include "framework/ui/CanvasAutoResize.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace game {
namespace {

class CanvasAutoResizeTest : public engine::testing::EngineFixture {};

TEST_F(CanvasAutoResizeTest, WideScreensMatchHeightAndOthersWidth) {
    struct Case {
        int width, height;
        float match;
    };
    // The last case is exactly 16:9: the comparison is strict, so the reference aspect itself
    // matches width.
    for (const Case c : {Case{2000, 1000, 1.0f}, Case{1600, 1200, 0.0f}, Case{1920, 1080, 0.0f}}) {
        engine::Application::SetScreenSize(c.width, c.height);
        engine::SceneObject& obj = engine::SceneObject::CreateUI("Canvas", nullptr);
        engine::Canvas& canvas = obj.AddComponent<engine::Canvas>();
        engine::CanvasScaler& scaler = obj.AddComponent<engine::CanvasScaler>();
        // Starts from 0.5, a value the component never sets, so a Start that did not run cannot
        // pass.
        scaler.matchWidthOrHeight(0.5f);
        obj.AddComponent<CanvasAutoResize>();
        StepFrames(1);
        EXPECT_EQ(canvas.renderMode(), engine::RenderMode::ScreenSpaceCamera);
        EXPECT_EQ(scaler.uiScaleMode(), engine::ScaleMode::ScaleWithScreenSize);
        EXPECT_EQ(scaler.referenceResolution(), (engine::Vec2{1920, 1080}));
        EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight(), c.match) << c.width << "x" << c.height;
        // Removes this canvas before the next size is set.
        obj.Destroy();
    }
}

} // namespace
} // namespace game
