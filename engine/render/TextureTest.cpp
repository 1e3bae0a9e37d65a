#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/VideoFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"

namespace engine {
namespace {

class TextureTest : public testing::EngineFixture {};

TEST_F(TextureTest, TextureRegionsAreClippedAndKeptTopRowFirst) {
    auto texture = Texture::FromPixels(4, 4, nullptr, {FilterMode::Point, WrapMode::Clamp, true});
    ASSERT_TRUE(texture);
    const uint8_t red[2 * 2 * 4] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    EXPECT_TRUE(texture->UpdateRegion(3, -1, 2, 2, red)); // only (3, 0) is inside
    EXPECT_EQ(texture->GetPixel(3, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(texture->GetPixel(2, 0), Color::Clear());
    EXPECT_FALSE(texture->UpdateRegion(10, 10, 2, 2, red));
    // The top-left region's uv sits at the top of uv space.
    EXPECT_EQ(texture->UvOfRegion(0, 0, 2, 1), (Rect{0, 0.75f, 0.5f, 0.25f}));
    EXPECT_EQ(Texture::FromPixels(0, 4, nullptr), nullptr);
}

TEST_F(TextureTest, AnAlpha8TextureKeepsOneBytePerPixel) {
    auto texture =
        Texture::FromPixels(4, 2, nullptr, {FilterMode::Point, WrapMode::Clamp, true, TextureFormat::Alpha8});
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->bytesPerPixel(), 1);
    EXPECT_EQ(texture->pixels().size(), 8u);
    const uint8_t coverage[3 * 2] = {10, 20, 30, 40, 50, 60};
    EXPECT_TRUE(texture->UpdateRegion(2, 1, 3, 2, coverage)); // (2, 1) and (3, 1) are inside
    EXPECT_EQ(texture->GetPixel(2, 1), Color::White().WithAlpha(10 / 255.0f));
    EXPECT_EQ(texture->GetPixel(3, 1), Color::White().WithAlpha(20 / 255.0f));
    EXPECT_EQ(texture->GetPixel(1, 1), Color::White().WithAlpha(0));
    const std::vector<uint8_t> opaque(8, 255);
    EXPECT_TRUE(Texture::FromPixels(4, 2, opaque.data(), {.format = TextureFormat::Alpha8})->opaque());
}

class TextureDrawTest : public testing::VideoFixture {};

// One channel drawn as white with it as alpha, tinted: rows written whole and in part show where they
// were written, top row first.
TEST_F(TextureDrawTest, AnAlpha8TextureDrawsAsATintedCoverage) {
    SceneObject& canvasObject = SceneObject::CreateUI("Canvas", nullptr);
    canvasObject.AddComponent<Canvas>();
    SceneObject& pictureObject = SceneObject::CreateUI("Picture", &canvasObject);
    pictureObject.rectTransform()->anchorMin({0, 0});
    pictureObject.rectTransform()->anchorMax({1, 1});
    pictureObject.rectTransform()->sizeDelta({0, 0});
    RawImage& picture = pictureObject.AddComponent<RawImage>();
    std::vector<uint8_t> rows(2 * 2, 0);
    rows[0] = 255; // top-left
    auto texture =
        Texture::FromPixels(2, 2, rows.data(), {FilterMode::Point, WrapMode::Clamp, false, TextureFormat::Alpha8});
    ASSERT_TRUE(texture);
    picture.texture(texture);
    picture.color({1, 0, 0, 1});
    std::vector<uint8_t> frame = DrawAndRead();
    EXPECT_EQ(PixelAt(frame, 10, 10) & 0xffffff, 0x0000ffu) << "full coverage: the tint";
    EXPECT_EQ(PixelAt(frame, kWidth - 10, 10) & 0xffffff, 0u) << "no coverage: nothing";
    const uint8_t half = 128;
    ASSERT_TRUE(texture->UpdateRegion(1, 1, 1, 1, &half)); // bottom-right
    frame = DrawAndRead();
    EXPECT_NEAR(static_cast<int>(PixelAt(frame, kWidth - 10, kHeight - 10) & 0xff), 128, 2);
    EXPECT_EQ(PixelAt(frame, 10, kHeight - 10) & 0xffffff, 0u);
}

TEST_F(TextureTest, AScreenshotToAFullDiskFailsWithOneLine) {
    const std::vector<uint8_t> pixels(64 * 64 * 4, 200);
    testing::LogCapture log(testing::LogCapture::NotInfo);
    EXPECT_FALSE(Renderer::SavePNG("/dev/full", pixels, 64, 64));
    EXPECT_EQ(log.lines.size(), 1u);
}

} // namespace
} // namespace engine
