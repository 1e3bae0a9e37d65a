#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/VideoFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

class CanvasCullTest : public testing::VideoFixture {
protected:
    static Image& MakeImage(const std::string& name, SceneObject& parent, Vec2 at) {
        SceneObject& obj = SceneObject::CreateUI(name, &parent);
        obj.rectTransform()->sizeDelta({40, 40});
        obj.rectTransform()->anchoredPosition(at);
        return obj.AddComponent<Image>();
    }
    static int DrawnVertices() {
        (void)DrawAndRead();
        return Renderer::lastFrameStats().vertices;
    }
};

// A graphic that its clip rect leaves wholly outside is not submitted; one the rect still shows is,
// and so is a graphic on the screen that no rect clips.
TEST_F(CanvasCullTest, AGraphicItsClipRectHidesIsNotSubmitted) {
    SceneObject& root = SceneObject::CreateUI("Canvas", nullptr);
    root.AddComponent<Canvas>();
    SceneObject& view = SceneObject::CreateUI("View", &root);
    view.rectTransform()->sizeDelta({100, 100});
    view.AddComponent<RectMask2D>();
    MakeImage("Inside", view, {0, 0});
    Image& below = MakeImage("Below", view, {0, -200});
    MakeImage("Edge", view, {0, 65});       // 45 … 85 above the centre: 5 px still inside
    MakeImage("Unclipped", root, {150, 0}); // beside the view, outside its rect
    EXPECT_EQ(DrawnVertices(), 12);
    below.rectTransform()->anchoredPosition({0, -40}); // scrolled into view
    EXPECT_EQ(DrawnVertices(), 16);
}

} // namespace
} // namespace engine
