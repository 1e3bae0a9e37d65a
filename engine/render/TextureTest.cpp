/*
 * Checks textures from two sides. The TextureTest cases read the kept CPU copy, uv rectangles and
 * return values without drawing a frame; the last of them covers saving a PNG instead. The
 * TextureDrawTest cases stretch a tinted picture over the screen, draw, and read the frame back,
 * which is what makes a picture from a file decode. Positions count from the top-left in both the
 * texture and the frame, so a flipped row shows up as a wrong corner.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/VideoFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"

namespace engine {
namespace {

class TextureTest : public testing::EngineFixture {};

TEST_F(TextureTest, TextureRegionsAreClippedAndKeptTopRowFirst) {
    // GetPixel reads the CPU copy, so keepPixels (the third option) must be true here. Null pixels
    // start as transparent black, which is why the untouched (2, 0) is Clear below.
    auto texture = Texture::FromPixels(4, 4, nullptr, {FilterMode::Point, WrapMode::Clamp, true});
    ASSERT_TRUE(texture);
    const uint8_t red[2 * 2 * 4] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    EXPECT_TRUE(texture->UpdateRegion(3, -1, 2, 2, red)); // only (3, 0) is inside
    EXPECT_EQ(texture->GetPixel(3, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(texture->GetPixel(2, 0), Color::Clear());
    // The region starts past both edges, so clipping leaves nothing to write and the call reports
    // false.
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
    // 4 × 2 pixels at one byte each; Rgba8 would take 32.
    EXPECT_EQ(texture->pixels().size(), 8u);
    const uint8_t coverage[3 * 2] = {10, 20, 30, 40, 50, 60};
    // The source is three bytes wide: 10 and 20 land in columns 2 and 3, 30 falls off the right
    // edge, and 40 to 60 would be row 2, below the picture. The distinct values show which source
    // bytes survive the clip.
    EXPECT_TRUE(texture->UpdateRegion(2, 1, 3, 2, coverage)); // (2, 1) and (3, 1) are inside
    EXPECT_EQ(texture->GetPixel(2, 1), Color::White().WithAlpha(10 / 255.0f));
    EXPECT_EQ(texture->GetPixel(3, 1), Color::White().WithAlpha(20 / 255.0f));
    // An unwritten Alpha8 pixel is white with alpha 0, not the transparent black of Rgba8.
    EXPECT_EQ(texture->GetPixel(1, 1), Color::White().WithAlpha(0));
    const std::vector<uint8_t> opaque(8, 255);
    EXPECT_TRUE(Texture::FromPixels(4, 2, opaque.data(), {.format = TextureFormat::Alpha8})->opaque());
}

class TextureDrawTest : public testing::VideoFixture {
protected:
    // A raw image over the whole screen, tinted.
    static RawImage& FullScreenPicture(Color tint = Color::White()) {
        SceneObject& canvasObject = SceneObject::CreateUI("Canvas", nullptr);
        canvasObject.AddComponent<Canvas>();
        SceneObject& pictureObject = SceneObject::CreateUI("Picture", &canvasObject);
        // Anchors at opposite corners of the parent with no extra size make the picture follow the
        // canvas's full area.
        pictureObject.rectTransform()->anchorMin({0, 0});
        pictureObject.rectTransform()->anchorMax({1, 1});
        pictureObject.rectTransform()->sizeDelta({0, 0});
        RawImage& picture = pictureObject.AddComponent<RawImage>();
        picture.color(tint);
        return picture;
    }
};

// One channel drawn as white with it as alpha, tinted: rows written whole and in part show where they
// were written, top row first.
TEST_F(TextureDrawTest, AnAlpha8TextureDrawsAsATintedCoverage) {
    RawImage& picture = FullScreenPicture({1, 0, 0, 1});
    std::vector<uint8_t> rows(2 * 2, 0);
    rows[0] = 255; // top-left
    auto texture =
        Texture::FromPixels(2, 2, rows.data(), {FilterMode::Point, WrapMode::Clamp, false, TextureFormat::Alpha8});
    ASSERT_TRUE(texture);
    picture.texture(texture);
    std::vector<uint8_t> frame = DrawAndRead();
    // Red is the low byte of a frame pixel and blue the third; the mask drops the top byte.
    EXPECT_EQ(PixelAt(frame, 10, 10) & 0xffffff, 0x0000ffu) << "full coverage: the tint";
    EXPECT_EQ(PixelAt(frame, kWidth - 10, 10) & 0xffffff, 0u) << "no coverage: nothing";
    const uint8_t half = 128;
    ASSERT_TRUE(texture->UpdateRegion(1, 1, 1, 1, &half)); // bottom-right
    frame = DrawAndRead();
    // Red 255 at alpha 128 over black gives about 128; the tolerance leaves room for rounding in
    // the blend.
    EXPECT_NEAR(static_cast<int>(PixelAt(frame, kWidth - 10, kHeight - 10) & 0xff), 128, 2);
    EXPECT_EQ(PixelAt(frame, 10, kHeight - 10) & 0xffffff, 0u);
}

// A picture file costs its pixels only once drawn, and again after it gave them back.
TEST_F(TextureDrawTest, APictureFileIsDecodedWhenFirstDrawnAndAgainAfterItsPixelsWereReleased) {
    testing::TempFolder folder;
    const std::vector<uint8_t> redThenBlue = {255, 0, 0, 255, 0, 0, 255, 255};
    ASSERT_TRUE(Renderer::SavePNG(folder / "pair.png", redThenBlue, 2, 1));
    std::shared_ptr<Texture> texture = Texture::Load(folder / "pair.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), Vec2(2, 1));
    EXPECT_FALSE(texture->resident()) << "measured, not decoded";
    RawImage& picture = FullScreenPicture();
    picture.texture(texture);
    // The second pass draws after a release, so it passes only if the file is read again; the file
    // must therefore outlast the loop.
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<uint8_t> frame = DrawAndRead();
        EXPECT_TRUE(texture->resident());
        EXPECT_EQ(PixelAt(frame, 10, 10) & 0xffffff, 0x0000ffu) << "pass " << pass;
        EXPECT_EQ(PixelAt(frame, kWidth - 10, 10) & 0xffffff, 0xff0000u) << "pass " << pass;
        EXPECT_TRUE(texture->ReleasePixels());
        EXPECT_FALSE(texture->resident());
    }
    EXPECT_FALSE(Texture::FromPixels(2, 1, redThenBlue.data())->ReleasePixels()) << "given pixels cannot come back";
}

// A file that is not a picture is refused when it loads; one whose pixels are broken behind a whole PNG
// header is found out when drawn: one line, then it draws white.
TEST_F(TextureDrawTest, APictureFileThatDoesNotDecodeIsRefusedOrDrawnWhite) {
    testing::TempFolder folder;
    const std::vector<uint8_t> pixels(4 * 4 * 4, 128);
    const std::optional<std::string> png = Renderer::EncodePNG(pixels, 4, 4);
    ASSERT_TRUE(png);
    // A PNG's signature and header chunk take 33 bytes, so 40 keep the size readable and cut off
    // the chunk after it. The temporary stream closes at the end of the statement, so the file is
    // complete before Load.
    std::ofstream(folder / "broken.png", std::ios::binary) << png->substr(0, 40); // header, no pixels
    std::ofstream(folder / "text.png", std::ios::binary) << "not a picture at all";
    testing::LogCapture log(testing::LogCapture::NotInfo);
    EXPECT_EQ(Texture::Load(folder / "text.png"), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    std::shared_ptr<Texture> broken = Texture::Load(folder / "broken.png");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->size(), Vec2(4, 4));
    RawImage& picture = FullScreenPicture({0, 1, 0, 1});
    picture.texture(broken);
    EXPECT_EQ(PixelAt(DrawAndRead(), 10, 10) & 0xffffff, 0x00ff00u) << "white, tinted";
    // The new tint changes the expected colour, so a leftover first frame cannot pass. This second
    // draw is also what would log again if decoding were retried.
    picture.color({0, 0, 1, 1});
    EXPECT_EQ(PixelAt(DrawAndRead(), 10, 10) & 0xffffff, 0xff0000u);
    EXPECT_EQ(log.Count("broken.png"), 1) << "decoding is tried once";
}

TEST_F(TextureTest, AScreenshotToAFullDiskFailsWithOneLine) {
    const std::vector<uint8_t> pixels(64 * 64 * 4, 200);
    testing::LogCapture log(testing::LogCapture::NotInfo);
    // On Linux this device opens normally but fails writes as if the disk were full, so the error
    // comes after opening has succeeded.
    EXPECT_FALSE(Renderer::SavePNG("/dev/full", pixels, 64, 64));
    EXPECT_EQ(log.lines.size(), 1u);
}

} // namespace
} // namespace engine
