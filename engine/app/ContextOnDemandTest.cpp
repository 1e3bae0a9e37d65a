#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"

namespace engine {
namespace {

// A headless application that makes its window and GL context only when something first needs them.
class ContextOnDemandTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 32;

    void SetUp() override { ASSERT_TRUE(Application::Init(Config())); }
    static AppConfig Config() {
        AppConfig config;
        config.headless = true;
        config.audio = false;
        config.width = kWidth;
        config.height = kHeight;
        config.contextOnDemand = true;
        return config;
    }
    void TearDown() override { Application::Shutdown(); }

    // A raw image over the third `third` (0 to 2, left to right) of an overlay canvas.
    static RawImage& ImageInThird(SceneObject& canvas, int third) {
        SceneObject& obj = SceneObject::CreateUI("Third", &canvas);
        obj.rectTransform()->anchorMin({third / 3.0f, 0});
        obj.rectTransform()->anchorMax({(third + 1) / 3.0f, 1});
        obj.rectTransform()->sizeDelta({0, 0});
        return obj.AddComponent<RawImage>();
    }
    // The pixel at (x, y) from the top-left of a ReadScreen result, as 0xAABBGGRR.
    static uint32_t PixelAt(const std::vector<uint8_t>& rgba, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
        if (i + 3 >= rgba.size()) return 0;
        return rgba[i] | (rgba[i + 1] << 8) | (rgba[i + 2] << 16) | (static_cast<uint32_t>(rgba[i + 3]) << 24);
    }
};

// Gives the texture's red as blue: it draws at all only if it compiled in the context made later.
const char* kSwapFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv).bgra * v_color;
}
)";

TEST_F(ContextOnDemandTest, WhatIsMadeBeforeTheContextDrawsOnceAReaderAsksForAFrame) {
    // A picture given whole, a glyph-page-like texture filled by a region write, and a shader: all made
    // while there is no context.
    const std::vector<uint8_t> red = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    std::shared_ptr<Texture> picture = Texture::FromPixels(2, 2, red.data(), {FilterMode::Point});
    std::shared_ptr<Texture> page =
        Texture::FromPixels(4, 4, nullptr, {FilterMode::Point, WrapMode::Clamp, false, TextureFormat::Alpha8});
    const std::vector<uint8_t> coverage(8, 255);
    ASSERT_TRUE(page->UpdateRegion(0, 0, 4, 2, coverage.data(), Texture::RegionWrite::IntoUnused)); // top half
    auto swap = std::make_shared<Material>(Shader::Create("Test/Swap", Shader::DefaultVertexSource(), kSwapFragment));

    SceneObject& canvas = SceneObject::CreateUI("Canvas", nullptr);
    canvas.AddComponent<Canvas>().renderMode(RenderMode::ScreenSpaceOverlay);
    ImageInThird(canvas, 0).texture(picture);
    RawImage& glyphs = ImageInThird(canvas, 1);
    glyphs.texture(page);
    glyphs.color(Color(0, 1, 0, 1));
    RawImage& swapped = ImageInThird(canvas, 2);
    swapped.texture(picture);
    swapped.material(swap);

    Application::Run(3);
    EXPECT_TRUE(Application::hasVideo());
    EXPECT_FALSE(Renderer::ready()) << "no reader has asked for a frame";
    EXPECT_EQ(Application::framesPresented(), 0);
    EXPECT_EQ(picture->glId(), 0u);

    std::vector<uint8_t> frame;
    int w = 0, h = 0;
    const auto token = Application::onFrameDrawn.Subscribe([&] { frame = Renderer::ReadScreen(w, h); });
    Application::RunFrame();
    Application::onFrameDrawn.Unsubscribe(token);
    ASSERT_TRUE(Renderer::ready());
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    EXPECT_EQ(PixelAt(frame, 16, 16), 0xFF0000FFu) << "the picture's own pixels, not white";
    EXPECT_EQ(PixelAt(frame, 48, 4), 0xFF00FF00u) << "where the region write covered the page";
    EXPECT_EQ(PixelAt(frame, 48, 28), 0xFF000000u) << "where the page stayed empty";
    EXPECT_EQ(PixelAt(frame, 80, 16), 0xFFFF0000u) << "the shader made before the context";
}

TEST_F(ContextOnDemandTest, EachThingThatNeedsGlMakesTheContext) {
    struct Case {
        const char* what;
        std::function<bool()> need; // true when it got what it needed
    };
    const Case cases[] = {
        {"a render target (a capture)",
         [] {
             const std::shared_ptr<RenderTexture> target = RenderTexture::Create(8, 8);
             return target && target->texture()->glId() != 0 && target->ReadPixels().size() == 8u * 8u * 4u;
         }},
        {"a frame drawn directly (a play's screenshot)", [] { return Renderer::DrawFrame(); }},
        {"a readback",
         [] {
             int w = 0, h = 0;
             return Renderer::ReadScreen(w, h).size() == static_cast<size_t>(kWidth) * kHeight * 4;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Application::Shutdown();
        ASSERT_TRUE(Application::Init(Config()));
        Application::Run(2);
        ASSERT_FALSE(Renderer::ready());
        EXPECT_TRUE(c.need());
        EXPECT_TRUE(Renderer::ready());
    }
}

} // namespace
} // namespace engine
