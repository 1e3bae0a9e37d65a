#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/VideoFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

class RenderSizeTest : public testing::VideoFixture {
protected:
    void TearDown() override {
        Application::SetRenderSize(0, 0);
        VideoFixture::TearDown();
    }
    // The window's own pixel at (x, y) from the bottom-left, after the last frame.
    static uint32_t WindowPixel(int x, int y) {
        uint8_t p[4] = {};
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
    }
};

TEST_F(RenderSizeTest, ALowerRenderSizeDrawsAtThatSizeScaledToTheWholeWindowWithThePointerMapped) {
    // A red overlay quad over the left half of the screen, whatever its size.
    SceneObject& root = SceneObject::CreateUI("Canvas", nullptr);
    root.AddComponent<Canvas>().renderMode(RenderMode::ScreenSpaceOverlay);
    SceneObject& half = SceneObject::CreateUI("Half", &root);
    half.rectTransform()->anchorMin({0, 0});
    half.rectTransform()->anchorMax({0.5f, 1});
    half.rectTransform()->sizeDelta({0, 0});
    half.AddComponent<Image>().color(Color(1, 0, 0, 1));

    Application::SetRenderSize(kWidth / 2, kHeight / 2);
    EXPECT_EQ(Application::screenSize(), Vec2(kWidth / 2, kHeight / 2));
    int w = 0, h = 0;
    std::vector<uint8_t> frame;
    const auto token = Application::onFrameDrawn.Subscribe([&] { frame = Renderer::ReadScreen(w, h); });
    Application::RunFrame();
    Application::onFrameDrawn.Unsubscribe(token);
    EXPECT_EQ(w, kWidth / 2);
    EXPECT_EQ(h, kHeight / 2);
    // The window shows the frame scaled up: red on its left quarter too, black on its right.
    EXPECT_EQ(WindowPixel(kWidth / 4, kHeight / 2), 0xFF0000FFu);
    EXPECT_EQ(WindowPixel(kWidth * 3 / 4, kHeight / 2), 0xFF000000u);

    // A pointer at the window's centre is at the centre of the smaller screen.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = kWidth / 2;
    motion.motion.y = kHeight / 2;
    Input::HandleEvent(motion);
    EXPECT_NEAR(Input::mousePosition().x, kWidth / 4.0f, 1.0f);
    EXPECT_NEAR(Input::mousePosition().y, kHeight / 4.0f, 1.0f);

    Application::SetRenderSize(0, 0); // back to the window's size
    EXPECT_EQ(Application::screenSize(), Vec2(kWidth, kHeight));
    EXPECT_EQ(DrawAndRead().size(), static_cast<size_t>(kWidth) * kHeight * 4);
}

} // namespace
} // namespace engine
