#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"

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

TEST_F(TextureTest, AScreenshotToAFullDiskFailsWithOneLine) {
    const std::vector<uint8_t> pixels(64 * 64 * 4, 200);
    testing::LogCapture log(testing::LogCapture::NotInfo);
    EXPECT_FALSE(Renderer::SavePNG("/dev/full", pixels, 64, 64));
    EXPECT_EQ(log.lines.size(), 1u);
}

} // namespace
} // namespace engine
