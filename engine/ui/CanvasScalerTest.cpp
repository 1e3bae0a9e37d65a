#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// The game keeps the reference height on screens wider than 16:9 and the reference width otherwise.
float GameMatch(Vec2 screen) {
    return screen.x / screen.y > 1.7777778f ? 1.0f : 0.0f;
}

struct AspectCase {
    Vec2 screen;
    float scale;
    Vec2 canvasSize;
};

constexpr AspectCase kAspects[] = {
    {{1920, 1080}, 1.0f, {1920, 1080}},           {{1280, 720}, 2.0f / 3.0f, {1920, 1080}},
    {{2560, 1080}, 1.0f, {2560, 1080}},  // 21:9 keeps the height, widens the canvas
    {{1440, 1080}, 0.75f, {1920, 1440}}, // 4:3 keeps the width, heightens the canvas
    {{2048, 1536}, 2048.0f / 1920, {1920, 1440}}, {{1080, 1920}, 0.5625f, {1920, 3413.333f}},
};

class CanvasScalerTest : public testing::EngineFixture {};

TEST_F(CanvasScalerTest, GameMatchRuleScalesPerAspectRatio) {
    SceneObject& obj = SceneObject::CreateUI("Canvas", nullptr);
    Canvas& canvas = obj.AddComponent<Canvas>();
    CanvasScaler& scaler = obj.AddComponent<CanvasScaler>();
    scaler.uiScaleMode(ScaleMode::ScaleWithScreenSize);
    for (const AspectCase& c : kAspects) {
        SCOPED_TRACE(::testing::PrintToString(c.screen.x) + "x" + ::testing::PrintToString(c.screen.y));
        scaler.matchWidthOrHeight(GameMatch(c.screen));
        canvas.UpdateLayout(c.screen);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(obj.rectTransform()->size().x, c.canvasSize.x, 0.01f);
        EXPECT_NEAR(obj.rectTransform()->size().y, c.canvasSize.y, 0.01f);
        // An overlay canvas covers the screen exactly: its corners land on the screen's corners.
        Vec3 corners[4];
        obj.rectTransform()->GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, 0, 0.01f);
        EXPECT_NEAR(corners[2].x, c.screen.x, 0.05f);
        EXPECT_NEAR(corners[2].y, c.screen.y, 0.05f);
    }
}

TEST_F(CanvasScalerTest, MatchModesBlendInLogSpace) {
    const Vec2 ref{1920, 1080}, screen{3840, 1080}; // twice as wide, as high
    EXPECT_FLOAT_EQ(CanvasScaler::ScaleWithScreenSize(screen, ref, ScreenMatchMode::MatchWidthOrHeight, 0), 2.0f);
    EXPECT_FLOAT_EQ(CanvasScaler::ScaleWithScreenSize(screen, ref, ScreenMatchMode::MatchWidthOrHeight, 1), 1.0f);
    EXPECT_NEAR(CanvasScaler::ScaleWithScreenSize(screen, ref, ScreenMatchMode::MatchWidthOrHeight, 0.5f),
                std::sqrt(2.0f), 1e-5f);
    EXPECT_FLOAT_EQ(CanvasScaler::ScaleWithScreenSize(screen, ref, ScreenMatchMode::Expand, 0), 1.0f);
    EXPECT_FLOAT_EQ(CanvasScaler::ScaleWithScreenSize(screen, ref, ScreenMatchMode::Shrink, 0), 2.0f);
    // A minimised window (0 × 0) must not produce an infinite or zero scale.
    EXPECT_FLOAT_EQ(CanvasScaler::ScaleWithScreenSize({0, 0}, ref, ScreenMatchMode::MatchWidthOrHeight, 0.4f), 1.0f);
}

TEST_F(CanvasScalerTest, ConstantPixelSizeUsesItsFactor) {
    SceneObject& obj = SceneObject::CreateUI("Canvas", nullptr);
    Canvas& canvas = obj.AddComponent<Canvas>();
    CanvasScaler& scaler = obj.AddComponent<CanvasScaler>();
    scaler.scaleFactor(2.0f);
    scaler.scaleFactor(0.0f); // refused
    canvas.UpdateLayout({800, 600});
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
    EXPECT_EQ(obj.rectTransform()->size(), (Vec2{400, 300}));
}

} // namespace
} // namespace engine
