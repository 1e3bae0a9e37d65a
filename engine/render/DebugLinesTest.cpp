/*
 * Checks that a debug line appears only on frames that queue it and that partial redraw stays
 * confined to it. LineQueuer queues the line from its Update, and the test compares the pixel at
 * (240, 135), halfway along the line, before, during and after.
 */
#include "engine/render/DebugLines.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/VideoFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// Queues one red line across the middle of the screen each frame while `on`.
class LineQueuer final : public Behaviour {
public:
    bool on = false;
    void Update() override {
        if (on) DebugLines::Screen({40, 135}, {440, 135}, {1, 0, 0, 1}, 4);
    }
};

class DebugLinesTest : public testing::VideoFixture {};

TEST_F(DebugLinesTest, ALineShowsOnTheFramesThatQueueItAndCostsNothingWhileItHolds) {
    SceneObject& canvasObj = SceneObject::CreateUI("Canvas", nullptr);
    canvasObj.AddComponent<Canvas>();
    SceneObject& backdrop = SceneObject::CreateUI("Backdrop", &canvasObj);
    backdrop.rectTransform()->sizeDelta({480, 270});
    backdrop.AddComponent<Image>().color({0.2f, 0.2f, 0.2f});
    LineQueuer& queuer = SceneObject::Create("Queuer").AddComponent<LineQueuer>();
    Renderer::SetPartialRedraw(true);

    // Read before any line is queued, as the reference for the last pixel check.
    const uint32_t gray = PixelAt(DrawAndRead(), 240, 135);
    queuer.on = true;
    EXPECT_EQ(PixelAt(DrawAndRead(), 240, 135), 0xff0000ffu) << "drawn over the canvas, in red";
    const ScreenRect redrawn = Renderer::lastFrameStats().redrawn;
    // The line is 4 pixels wide, against a backdrop 270 high.
    EXPECT_LT(redrawn.y1 - redrawn.y0, 40) << "only the line's own band is redrawn";
    EXPECT_EQ(DebugLines::count(), 1u) << "one line this frame: the last frame's were dropped";
    StepFrames(1); // headless, a frame with no reader queues its line but draws nothing: draw it here
    EXPECT_FALSE(Renderer::DrawFrame()) << "the same line again draws nothing";
    queuer.on = false;
    EXPECT_EQ(PixelAt(DrawAndRead(), 240, 135), gray) << "a frame that queues none shows none";
    // The old line is still stored, but its frame number no longer matches, so count() gives 0.
    EXPECT_EQ(DebugLines::count(), 0u);
    // Set through a static call, so it is switched back for later tests.
    Renderer::SetPartialRedraw(false);
}

} // namespace
} // namespace engine
