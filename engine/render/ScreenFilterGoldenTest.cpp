// The screen filter shaders over a fixed picture with text, at 320×180, against pictures under
// engine/testing/golden/ (MISTLIGHT_UPDATE_GOLDENS=1 writes them instead).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/VideoFixture.h"
#include "engine/text/Fonts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

class ScreenFilterGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig config;
        config.headless = true;
        config.audio = false;
        config.width = kWidth;
        config.height = kHeight;
        ASSERT_TRUE(Application::Init(config));
        ASSERT_TRUE(Renderer::ready());
        SceneObject& root = SceneObject::CreateUI("Canvas", nullptr);
        root.AddComponent<Canvas>();
        CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
        scaler.uiScaleMode(ScaleMode::ScaleWithScreenSize);
        scaler.matchWidthOrHeight(1);
        canvas = &root;
        Image& back = Add<Image>("Back", {0, 0}, {1920, 1080});
        back.sprite(Sprite::Create(Scene()));
        if (Fonts::Primary()) {
            Text& text = Add<Text>("Words", {0, -300}, {1800, 300});
            text.fontSize(150);
            text.alignment(TextAnchor::MiddleCenter);
            text.text("雾中的灯 Mist");
        }
    }
    void TearDown() override { Application::Shutdown(); }

    template <typename T> T& Add(const std::string& name, Vec2 pos, Vec2 size) {
        SceneObject& obj = SceneObject::CreateUI(name, canvas);
        obj.rectTransform()->anchoredPosition(pos);
        obj.rectTransform()->sizeDelta(size);
        return obj.AddComponent<T>();
    }
    // Bands of colour down the screen with a light disc, so blurs, splits and bends all show.
    static std::shared_ptr<Texture> Scene() {
        constexpr int w = 96, h = 54;
        std::vector<uint8_t> px(w * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &px[(y * w + x) * 4];
                const int band = (x / 12) % 4;
                const uint8_t colours[4][3] = {{40, 70, 140}, {200, 80, 50}, {30, 150, 90}, {230, 210, 120}};
                const int dx = x - 64, dy = y - 18;
                const bool disc = dx * dx + dy * dy < 100;
                for (int c = 0; c < 3; ++c)
                    p[c] = disc ? 250 : static_cast<uint8_t>(colours[band][c] * (0.5f + 0.5f * y / h));
                p[3] = 255;
            }
        return Texture::FromPixels(w, h, px.data(), {FilterMode::Point});
    }
    static void StepFrames(int n) {
        for (int i = 0; i < n; ++i)
            Application::RunFrame();
    }
    static std::vector<uint8_t> DrawAndRead() {
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        const auto token = Application::onFrameDrawn.Subscribe([&] { pixels = Renderer::ReadScreen(w, h); });
        Application::RunFrame();
        Application::onFrameDrawn.Unsubscribe(token);
        return pixels;
    }
    static uint32_t PixelAt(const std::vector<uint8_t>& rgba, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
        if (i + 3 >= rgba.size()) return 0;
        return rgba[i] | (rgba[i + 1] << 8) | (rgba[i + 2] << 16);
    }

    SceneObject* canvas = nullptr;
};

TEST_F(ScreenFilterGoldenTest, EachFilterAtAMiddleValue) {
    struct Row {
        const char* shader;
        std::vector<std::pair<const char*, float>> floats;
        Vec2 size{1920, 1080};
    };
    const Row rows[] = {
        {"UI/Blur", {{"_Size", 8}}},
        {"UI/Blur", {{"_Size", 70}}},
        {"UI/ScreenRGBOffset", {{"_Offset", 1.5f}}},
        {"UI/Hole", {{"_Amount", 0.6f}}},
        {"UI/Duang", {{"_Amount", 0.5f}}},
        {"UI/Openeye", {{"_Amount", 0.5f}}},
        {"UI/Movie", {{"_Amount", 0.265f}}},
        {"UI/Inverse", {}},
        {"UI/Noise", {}},
        {"UI/Tint", {}},
        {"UI/Memory", {}},
        {"UI/Shield", {{"_InSide", 0.5f}, {"_OutSideAlpha", 1}}, {900, 900}},
    };
    for (const Row& row : rows) {
        std::string name = std::string("filter_") + (row.shader + 3);
        for (const auto& [parameter, value] : row.floats)
            if (std::string(parameter) == "_Size") name += "_" + std::to_string(static_cast<int>(value));
        SCOPED_TRACE(name);
        Image& filter = Add<Image>("Filter", {0, 0}, row.size);
        std::shared_ptr<Material> material = Material::Create(row.shader);
        ASSERT_TRUE(material && material->shader());
        for (const auto& [parameter, value] : row.floats)
            material->SetFloat(parameter, value);
        filter.material(material);
        filter.raycastTarget(false);
        EXPECT_TRUE(testing::MatchesGolden(name, DrawAndRead(), kWidth, kHeight));
        filter.owner().Destroy();
        StepFrames(1);
    }
}

// Read-backs that do not depend on a golden: what a filter reads is this frame's pixels behind it, in
// place, and each sampling draw reads the pixels drawn up to it.
TEST_F(ScreenFilterGoldenTest, FiltersReadTheFrameBehindThemInPlace) {
    Image& red = Add<Image>("Red", {-480, 0}, {960, 1080});
    red.color({1, 0, 0});
    Image& inverse = Add<Image>("Inverse", {0, 0}, {1920, 1080});
    inverse.material(Material::Create("UI/Inverse"));
    std::vector<uint8_t> frame = DrawAndRead();
    EXPECT_EQ(PixelAt(frame, 40, 90), 0xffff00u) << "red inverted to cyan on the left";
    // A second inverse reads the first one's result: the picture again.
    Image& twice = Add<Image>("Twice", {0, 0}, {1920, 1080});
    twice.material(Material::Create("UI/Inverse"));
    frame = DrawAndRead();
    EXPECT_EQ(PixelAt(frame, 40, 90), 0x0000ffu);
    // A filter at zero draws nothing.
    inverse.owner().SetActive(false);
    twice.owner().SetActive(false);
    Image& blur = Add<Image>("Blur", {0, 0}, {1920, 1080});
    blur.material(Material::Create("UI/Blur"));
    frame = DrawAndRead();
    EXPECT_EQ(PixelAt(frame, 40, 90), 0x0000ffu);
}

// The result overlay's three shaders by read-back: the backdrop's blur dims what is behind as it grows
// and shows nothing at alpha 0; the text dissolve is whole at 0 and gone at 0.6; the stamp's reveal runs
// from nothing at 0 out from the middle to the whole picture at 1.5.
TEST_F(ScreenFilterGoldenTest, TheResultOverlayShadersRunTheirWay) {
    Image& red = Add<Image>("Red", {-480, 0}, {960, 1080});
    red.color({1, 0, 0});
    struct Backdrop {
        float size, alpha;
        int red; // the red half's red channel behind the backdrop, ±8
    };
    for (const Backdrop& row : {Backdrop{6.25f, 1, 128}, Backdrop{0, 1, 255}, Backdrop{6.25f, 0, 255}}) {
        SCOPED_TRACE(std::to_string(row.size) + " at alpha " + std::to_string(row.alpha));
        Image& backdrop = Add<Image>("Backdrop", {0, 0}, {1920, 1080});
        backdrop.color({0, 0, 0, row.alpha});
        backdrop.material(Material::Create("UI/BlurBehind"));
        ASSERT_TRUE(backdrop.material()->shader());
        backdrop.material()->SetFloat("_blurSizeXY", row.size);
        const uint32_t pixel = PixelAt(DrawAndRead(), 40, 90);
        EXPECT_NEAR(static_cast<int>(pixel & 0xff), row.red, 8);
        EXPECT_LT((pixel >> 8) & 0xff, 8u);
        backdrop.owner().Destroy();
        StepFrames(1);
    }
    red.owner().SetActive(false);

    // A white square of 61 × 61 pixels in the middle of the screen.
    auto whitePixels = [](const std::vector<uint8_t>& frame, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += PixelAt(frame, x, y) == 0xffffffu ? 1 : 0;
        return n;
    };
    struct Reveal {
        const char* shader;
        const char* parameter;
        float value;
        int whole;  // -1 none of the square, 0 some but not all, 1 all of it
        int middle; // the same for the square's inner 21 × 21 (2: not looked at)
    };
    const Reveal rows[] = {
        {"UI/TextDissolve", "_DissolveAmount", 0, 1, 1},      {"UI/TextDissolve", "_DissolveAmount", 0.3f, 0, 2},
        {"UI/TextDissolve", "_DissolveAmount", 0.6f, -1, -1}, {"UI/StampReveal", "showTween", 0, -1, -1},
        {"UI/StampReveal", "showTween", 1.0f, 0, 1},          {"UI/StampReveal", "showTween", 1.5f, 1, 1},
    };
    auto kind = [](int count, int all) { return count == 0 ? -1 : count == all ? 1 : 0; };
    for (const Reveal& row : rows) {
        SCOPED_TRACE(std::string(row.shader) + " " + std::to_string(row.value));
        Image& square = Add<Image>("Square", {0, 0}, {366, 366});
        square.material(Material::Create(row.shader));
        ASSERT_TRUE(square.material()->shader());
        square.material()->SetFloat(row.parameter, row.value);
        const std::vector<uint8_t> frame = DrawAndRead();
        EXPECT_EQ(kind(whitePixels(frame, 132, 62, 186, 116), 55 * 55), row.whole);
        if (row.middle != 2) {
            EXPECT_EQ(kind(whitePixels(frame, 150, 80, 170, 100), 21 * 21), row.middle);
        }
        square.owner().Destroy();
        StepFrames(1);
    }
}

// With partial redraw on, an unchanged frame draws nothing, unless a graphic reads what is behind it.
TEST_F(ScreenFilterGoldenTest, ASamplingDrawMakesTheFrameWhole) {
    Renderer::SetPartialRedraw(true);
    ASSERT_TRUE(Renderer::DrawFrame());
    EXPECT_FALSE(Renderer::DrawFrame()) << "nothing changed";
    Image& tint = Add<Image>("Tint", {0, 0}, {1920, 1080});
    tint.material(Material::Create("UI/Tint"));
    ASSERT_TRUE(Renderer::DrawFrame());
    ASSERT_TRUE(Renderer::DrawFrame()) << "the tint reads the frame, so it draws again";
    EXPECT_EQ(Renderer::lastFrameStats().redrawn, (ScreenRect{0, 0, kWidth, kHeight}));
    Renderer::SetPartialRedraw(false);
}

} // namespace
} // namespace engine
