/*
 * Checks the atlas and the font chain against the fonts installed on the machine, so expectations
 * are relations and tolerances more than exact pixels, and tests skip where no Chinese font is
 * found. Most tests build their own GlyphAtlas, small when growing or clearing has to happen
 * quickly. The Fonts chain is shared by all of them, so a test that changes the override has to
 * put it back.
 */
#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/text/Fonts.h"

namespace engine {
namespace {

class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so the bodies can rely on a font at
        // chain index 0.
        if (!Fonts::Primary()) GTEST_SKIP() << "fontconfig finds no Chinese font";
    }
    // Sum of coverage inside a glyph's uv rect, read back from the atlas bitmap.
    static int InkInside(const GlyphAtlas& atlas, const GlyphInfo& g) {
        // Undoes the uv scaling; adding 0.5 rounds, so a float just under a whole pixel is not cut
        // to the one before. The top row comes from yMax because uv runs upwards: with 64 rows,
        // yMax = 63/64 gives row 1.
        const int x0 = static_cast<int>(g.uv.xMin() * atlas.width() + 0.5f);
        const int y0 = static_cast<int>((1 - g.uv.yMax()) * atlas.height() + 0.5f);
        const int w = static_cast<int>(g.uv.width * atlas.width() + 0.5f);
        const int h = static_cast<int>(g.uv.height * atlas.height() + 0.5f);
        int sum = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                sum += atlas.CoverageAt(x, y);
        return sum;
    }
};

TEST_F(GlyphAtlasTest, GlyphsAreRasterisedOncePerSizeAndStyle) {
    GlyphAtlas atlas;
    const GlyphInfo* a = atlas.Glyph({U'你', 32, 32, FontStyle::Normal});
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->advance, 32);
    EXPECT_GT(a->ink.width, 20);
    EXPECT_GT(InkInside(atlas, *a), 0);
    // The same pointer means the request was answered from the cache.
    EXPECT_EQ(atlas.Glyph({U'你', 32, 32, FontStyle::Normal}), a);
    EXPECT_EQ(atlas.glyphCount(), 1u);
    const GlyphInfo* bold = atlas.Glyph({U'你', 32, 32, FontStyle::Bold});
    EXPECT_NE(bold, a);
    EXPECT_GT(bold->ink.width, a->ink.width);
    // A glyph drawn from a half-size bitmap keeps its layout size.
    const GlyphInfo* half = atlas.Glyph({U'你', 32, 16, FontStyle::Normal});
    EXPECT_FLOAT_EQ(half->advance, 32);
    // One pixel of the half-size bitmap covers two layout units, so the widths can differ by about
    // that much.
    EXPECT_NEAR(half->ink.width, a->ink.width, 2.5f);
    // A space has an advance and no ink.
    const GlyphInfo* space = atlas.Glyph({U' ', 32, 32, FontStyle::Normal});
    EXPECT_GT(space->advance, 0);
    EXPECT_EQ(space->ink.width, 0);
    // Normal, bold, half-size raster and space. The space counts although it takes no room in the
    // bitmap.
    EXPECT_EQ(atlas.glyphCount(), 4u);
}

TEST_F(GlyphAtlasTest, FullAtlasGrowsKeepingGlyphsThenStartsOver) {
    GlyphAtlas atlas(64, 128);
    // A copy, because growing rewrites the uv of the cached entry in place and the old value is
    // compared below.
    const GlyphInfo first = *atlas.Glyph({U'一', 24, 24, FontStyle::Normal});
    const int firstInk = InkInside(atlas, first);
    // Read after the first glyph, since that request already raises the generation by syncing with
    // the fonts.
    const uint64_t start = atlas.generation();
    char32_t cp = 0x4e00;
    while (atlas.width() == 64)
        atlas.Glyph({++cp, 24, 24, FontStyle::Normal});
    EXPECT_EQ(atlas.width(), 128);
    EXPECT_GT(atlas.generation(), start) << "uvs moved: texts must lay out again";
    const GlyphInfo* moved = atlas.Glyph({U'一', 24, 24, FontStyle::Normal});
    // The glyph keeps its pixels while the atlas is twice as wide, so its share of the width
    // halves.
    EXPECT_FLOAT_EQ(moved->uv.width, first.uv.width / 2);
    EXPECT_EQ(InkInside(atlas, *moved), firstInk) << "pixels kept in place when growing";
    // Full at the largest size: everything is dropped and the new glyph still gets a place.
    const size_t before = atlas.glyphCount();
    // Each new glyph raises the count, so it can only fall below `before` when the atlas was
    // cleared. The glyph that caused this is stored afterwards, leaving a count of 1.
    while (atlas.glyphCount() >= before) {
        const GlyphInfo* g = atlas.Glyph({++cp, 24, 24, FontStyle::Normal});
        ASSERT_NE(g, nullptr);
        EXPECT_GT(g->ink.width, 0);
    }
    EXPECT_EQ(atlas.width(), 128);
    EXPECT_LE(atlas.glyphCount(), 2u);
}

// A chat's worth of body text with a few title glyphs among it: the big glyphs take no rows of their
// own height across the atlas, so it stays at what the ink needs, and no two glyphs share a pixel.
TEST_F(GlyphAtlasTest, MixedSizesPackTightlyWithoutOverlapping) {
    // Title glyphs of growing height, each arriving while body text fills the atlas, as a chapter title
    // over a chat does.
    std::vector<GlyphRequest> titles;
    for (char32_t cp : {U'一', U'二', U'第', U'九', U'天', U'章', U'雾', U'夜'})
        titles.push_back({cp, 230, 230, FontStyle::Normal});
    // Measures the ink heights in an atlas of its own, so that sorting leaves nothing behind in
    // the one whose packing is tested.
    GlyphAtlas probe;
    std::sort(titles.begin(), titles.end(), [&](const GlyphRequest& a, const GlyphRequest& b) {
        return probe.Glyph(a)->ink.height < probe.Glyph(b)->ink.height;
    });
    std::vector<GlyphRequest> requests;
    char32_t body = 0x4e00;
    for (const GlyphRequest& title : titles) {
        for (int n = 0; n < 40; ++n)
            requests.push_back({++body, 38, 38, FontStyle::Normal});
        requests.push_back(title);
    }
    GlyphAtlas atlas(512, 2048);
    for (const GlyphRequest& r : requests)
        ASSERT_NE(atlas.Glyph(r), nullptr);
    // A quarter of the area the atlas is allowed to reach.
    EXPECT_LE(atlas.width() * atlas.height(), 1024 * 1024) << atlas.width() << "x" << atlas.height();
    EXPECT_EQ(atlas.glyphCount(), requests.size()) << "nothing was dropped";
    struct Box {
        int x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    // A second pass, once all glyphs are in: uv rects read while filling would be outdated by the
    // next growth. These requests are all cache hits and change nothing.
    for (const GlyphRequest& r : requests) {
        const Rect uv = atlas.Glyph(r)->uv;
        boxes.push_back({static_cast<int>(std::lround(uv.xMin() * atlas.width())),
                         static_cast<int>(std::lround((1 - uv.yMax()) * atlas.height())),
                         static_cast<int>(std::lround(uv.xMax() * atlas.width())),
                         static_cast<int>(std::lround((1 - uv.yMin()) * atlas.height()))});
    }
    for (size_t a = 0; a < boxes.size(); ++a) {
        EXPECT_TRUE(boxes[a].x0 >= 0 && boxes[a].y0 >= 0 && boxes[a].x1 <= atlas.width() &&
                    boxes[a].y1 <= atlas.height());
        // Two boxes are apart when one ends at or before the start of the other on either axis; x1
        // and y1 are exclusive, so touching edges are no overlap.
        for (size_t b = a + 1; b < boxes.size(); ++b)
            ASSERT_TRUE(boxes[a].x1 <= boxes[b].x0 || boxes[b].x1 <= boxes[a].x0 || boxes[a].y1 <= boxes[b].y0 ||
                        boxes[b].y1 <= boxes[a].y0)
                << "glyphs " << a << " and " << b << " overlap";
    }
}

TEST_F(GlyphAtlasTest, TextureFollowsTheBitmap) {
    GlyphAtlas atlas(64, 256);
    const GlyphInfo g = *atlas.Glyph({U'字', 20, 20, FontStyle::Normal});
    Texture* texture = atlas.texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(atlas.texture(), texture) << "no change, same texture";
    char32_t cp = 0x4e00;
    while (atlas.width() == 64)
        atlas.Glyph({++cp, 20, 20, FontStyle::Normal});
    // Growing changes only the bitmap; this call is what makes the larger texture and retires the
    // old one.
    Texture* grown = atlas.texture();
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->width(), atlas.width());
    EXPECT_EQ(texture->width(), 64) << "the replaced texture lives until ReleaseRetired";
    // `texture` must not be used after this, as the atlas gives up its hold on it.
    atlas.ReleaseRetired();
    (void)g;
}

TEST_F(GlyphAtlasTest, MissingCodePointsAreLoggedOnceAndDrawnAsABox) {
    Log::SetEcho(false);
    Log::ResetCounts();
    GlyphAtlas atlas;
    const char32_t unassigned = 0x10fffd; // private use: no system font has it
    // The count of one below needs this to be the first lookup of the code point since the chain
    // was built, because the choice is remembered across tests. The second call and the atlas
    // request then find it without a warning.
    EXPECT_EQ(Fonts::ForCodePoint(unassigned), 0);
    EXPECT_EQ(Fonts::ForCodePoint(unassigned), 0);
    const GlyphInfo* box = atlas.Glyph({unassigned, 20, 20, FontStyle::Normal});
    ASSERT_NE(box, nullptr);
    EXPECT_GT(box->advance, 0);
    EXPECT_EQ(Log::WarningCount(), 1);
    Log::SetEcho(true);
}

TEST(FontsTest, OverrideComesFirstAndABadOneFallsBackToTheSystemFont) {
    // Asks fontconfig directly, without building the chain, to have a reference for what the chain
    // should contain.
    const std::optional<FontFace> chinese = Fonts::FindSystemFont(":lang=zh-cn", U'你');
    if (!chinese) GTEST_SKIP() << "fontconfig finds no Chinese font";
    const std::optional<FontFace> latin = Fonts::FindSystemFont(":family=DejaVu Sans", U'A');
    Log::SetEcho(false);
    Fonts::SetOverridePath("/nonexistent/font.ttf");
    // The missing file does not open and takes no index, so the system font moves up to be the
    // primary one.
    ASSERT_NE(Fonts::Primary(), nullptr);
    EXPECT_EQ(Fonts::Primary()->path(), chinese->path);
    EXPECT_EQ(Fonts::Primary()->faceIndex(), chinese->faceIndex);
    // Only a different file can show which font was chosen, as the checks compare paths.
    if (latin && latin->path != chinese->path) {
        const int before = Fonts::generation();
        Fonts::SetOverridePath(latin->path);
        EXPECT_GT(Fonts::generation(), before);
        EXPECT_EQ(Fonts::Primary()->path(), latin->path);
        // Ideographs the override lacks come from the Chinese font behind it.
        EXPECT_EQ(Fonts::At(Fonts::ForCodePoint(U'你'))->path(), chinese->path);
        EXPECT_EQ(Fonts::ForCodePoint(U'A'), 0);
    }
    // Removes the override and resets the chain, so tests that run later get the system font
    // again.
    Fonts::SetOverridePath("");
    Log::SetEcho(true);
    EXPECT_EQ(Fonts::Primary()->path(), chinese->path);
}

} // namespace
} // namespace engine
