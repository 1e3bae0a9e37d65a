/*
 * Checks the generated gradient at three stages: the raw pixels, the PNG read back from disk, and
 * a frame in which it is drawn over a white image.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "devtools/Placeholders.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/VideoFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

// The gradient drawn over white: each column blends to white × (1 − alpha), the test of alpha
// blending it exists for. The written file holds the same pixels.
class GradientTest : public engine::testing::VideoFixture {};

TEST_F(GradientTest, BlendsOverWhiteByItsAlphaAndTheFileHoldsTheSamePixels) {
    const std::vector<uint8_t> px = Placeholders::GradientPixels();
    ASSERT_EQ(px.size(), 100u * 100u * 4u);
    // Four bytes per pixel with alpha last, rows of 100 pixels: (49, 57) is byte (57 × 100 + 49) ×
    // 4 + 3 = 22999.
    const auto alphaAt = [&](int x, int y) { return px[(static_cast<size_t>(y) * 100 + x) * 4 + 3]; };
    EXPECT_EQ(alphaAt(0, 0), 252);
    // Column 49 lies exactly on a half, 50 × 0.01 × 255 = 127.5, and so pins the rounding up to
    // 128.
    EXPECT_EQ(alphaAt(49, 57), 128);
    EXPECT_EQ(alphaAt(99, 99), 0);

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "mistlight_gradient_test.png";
    ASSERT_TRUE(Placeholders::WriteGradient(file.string()));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    // The loader may choose another pixel layout, so the surface is converted before byte 3 is
    // read as the first pixel's alpha.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 100);
    EXPECT_EQ(rgba->h, 100);
    EXPECT_EQ(static_cast<const uint8_t*>(rgba->pixels)[3], 252);
    SDL_FreeSurface(rgba);
    std::filesystem::remove(file);

    engine::SceneObject& canvas = engine::SceneObject::CreateUI("Canvas", nullptr);
    canvas.AddComponent<engine::Canvas>();
    // The backdrop is created before the picture so that it is drawn beneath it.
    engine::SceneObject& backdrop = engine::SceneObject::CreateUI("White", &canvas);
    backdrop.rectTransform()->sizeDelta({480, 270});
    backdrop.AddComponent<engine::Image>();
    engine::SceneObject& picture = engine::SceneObject::CreateUI("Gradient", &canvas);
    picture.rectTransform()->sizeDelta({100, 100});
    picture.AddComponent<engine::Image>().sprite(
        engine::Sprite::Create(engine::Texture::FromPixels(100, 100, px.data(), {engine::FilterMode::Point})));
    const std::vector<uint8_t> frame = DrawAndRead();
    // The picture covers screen x 190..289, y 85..184; its column c blends to 255 × (1 − alpha).
    for (int column : {0, 49, 99}) {
        const uint32_t pixel = PixelAt(frame, 190 + column, 135);
        // The gradient's colour is black, so only the white behind it adds light: columns 0, 49
        // and 99 expect 3, 127 and 255. Row 0 can stand for the sampled row because alpha depends
        // on the column alone.
        const int expected = 255 - alphaAt(column, 0);
        // The result is grey, so one channel is enough. The tolerance of 2 leaves room for
        // rounding in the blend.
        EXPECT_NEAR(static_cast<int>(pixel & 0xff), expected, 2) << "column " << column;
    }
}

} // namespace
} // namespace game
