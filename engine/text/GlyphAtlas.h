#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/Font.h"
#include "engine/text/TextSettings.h"

namespace engine {

class Texture;

// What a layout needs of one glyph. Sizes are in layout units (the requested pixel size is one em).
struct GlyphInfo {
    float advance = 0;
    Rect ink; // the quad to draw, relative to the pen on the baseline (y up); empty: draws nothing
    Rect uv;  // where the quad samples the atlas
};

struct GlyphRequest {
    char32_t codePoint = 0;
    int size = 14;       // layout size: metrics and advances
    int rasterSize = 14; // the pixel size the bitmap is drawn at; the quad is scaled to `size`
    FontStyle style = FontStyle::Normal;
};

// Where layouts get glyph metrics from. The atlas is the real one; tests may bring their own.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual FontLineMetrics LineMetrics(int size, FontStyle style) = 0;
    // nullptr when there is no font to draw with. The pointer stays valid until the source changes
    // generation().
    virtual const GlyphInfo* Glyph(const GlyphRequest& request) = 0;
    // Changes whenever glyphs already handed out moved or were dropped (uv or pointers invalid).
    virtual uint64_t generation() const { return 0; }
};

// The glyph cache and the one texture every Text samples.
// - Glyphs are rasterised one by one on first request, keyed by (font, size, raster size, style, code
//   point), into a coverage bitmap kept on the CPU (growing copies it, a new GL context is filled from
//   it); texture() uploads the rows changed since the last call.
// - Each glyph goes where it ends highest up (a skyline of the used rows), with a 1-pixel gap, so text
//   of mixed sizes packs without shelves of wasted rows. When full, the atlas doubles its width or
//   height, whichever is smaller (up to kMaxSize square), keeping every glyph's pixels in place; when
//   full at kMaxSize it is cleared. Both bump generation(): the uv of handed-out glyphs changed or they
//   are gone, and texts lay themselves out again.
// - A font chain change (Fonts::generation) clears the cache the same way.
// - The texture holds the coverage in one channel (Alpha8: it samples as white with the coverage as
//   alpha), and is made again from the bitmap after a GL context change.
// - NOTE: a grown or cleared atlas gets a new texture while graphics drawn earlier in the frame may still
//   be queued with the old one, so replaced textures stay alive until ReleaseRetired (texts call it in
//   LateUpdate, after the frame that queued them was drawn).
class GlyphAtlas final : public GlyphSource {
public:
    static constexpr int kInitialSize = 512;
    static constexpr int kMaxSize = 2048;
    static constexpr int kMaxRasterSize = 256; // bigger text is drawn from a bitmap of this size, stretched

    explicit GlyphAtlas(int initialSize = kInitialSize, int maxSize = kMaxSize);
    ~GlyphAtlas() override;
    // The atlas Text widgets share.
    static GlyphAtlas& Shared();

    FontLineMetrics LineMetrics(int size, FontStyle style) override;
    const GlyphInfo* Glyph(const GlyphRequest& request) override;
    uint64_t generation() const override { return m_generation; }

    // The texture, with pending changes uploaded.
    Texture* texture();
    int width() const { return m_width; }
    int height() const { return m_height; }
    size_t glyphCount() const { return m_glyphs.size(); }
    // Coverage at (x, y) from the top-left, for tests.
    uint8_t CoverageAt(int x, int y) const;
    // Drops every glyph (and bumps generation).
    void Clear();
    // Frees the textures replaced since the last call.
    void ReleaseRetired() { m_retired.clear(); }

private:
    struct Entry {
        GlyphInfo info;
        int x = 0, y = 0, w = 0, h = 0; // the bitmap's pixels in the atlas (top-left origin)
    };
    // The used part of the atlas seen from below: over columns [x, x + width) the free space starts at
    // row y. The segments lie left to right and cover the whole width.
    struct Segment {
        int x = 0, y = 0, width = 0;
    };

    void SyncWithFonts();
    bool Place(int w, int h, int& x, int& y);
    // The top row a w × h rect would take with its left edge at segment `index`, or -1 when it does not fit.
    int RowAt(size_t index, int w, int h) const;
    void Raise(size_t index, int x, int y, int w);
    bool Grow();
    void Blit(const GlyphBitmap& bitmap, int x, int y);
    void RefreshUvs();
    void MarkDirty(int y, int h);

    int m_width;
    int m_height;
    int m_maxSize;
    std::vector<uint8_t> m_coverage;
    std::vector<Segment> m_skyline;
    std::unordered_map<uint64_t, Entry> m_glyphs;
    std::unordered_map<uint32_t, FontLineMetrics> m_lines;
    uint64_t m_generation = 1;
    int m_fontsGeneration = -1;
    // Rows changed since the last upload; none when y0 >= y1.
    int m_dirtyY0 = 0, m_dirtyY1 = 0;
    std::shared_ptr<Texture> m_texture;
    std::vector<std::shared_ptr<Texture>> m_retired;
    uint64_t m_textureContext = 0;
    GlyphBitmap m_scratch;
};

} // namespace engine
