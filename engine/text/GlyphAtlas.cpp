/*
 * Turns glyph requests into places in one shared coverage bitmap and mirrors that bitmap in a
 * texture. Glyph looks in the cache, rasterises a miss into m_scratch, finds room through Place,
 * growing or clearing when there is none, and copies the pixels with Blit. Changed rows are only
 * marked then; texture() uploads them, so it has to be called after the glyphs of a frame were
 * requested. The bitmap and skyline count rows from the top, while uv rects count from the bottom.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/core/Redraw.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/text/Fonts.h"

namespace engine {

namespace {

constexpr int kGap = 1; // transparent pixels around each glyph, so bilinear sampling never bleeds
constexpr int kMaxLayoutSize = 1000;

uint64_t KeyOf(const GlyphRequest& r) {
    // Code point in bits 0-20, style in 21-22, raster size in 23-31, layout size from 32 up. The
    // fields stay apart only because Glyph clamps first: 0x10ffff needs 21 bits and a raster size
    // of 256 needs 9. The font is left out, since a chain change empties the cache.
    return static_cast<uint64_t>(r.codePoint) | static_cast<uint64_t>(r.style) << 21 |
           static_cast<uint64_t>(r.rasterSize) << 23 | static_cast<uint64_t>(r.size) << 32;
}

} // namespace

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize)
    : m_width(std::max(16, initialSize)), m_height(std::max(16, initialSize)), m_maxSize(std::max(m_width, maxSize)),
      m_coverage(static_cast<size_t>(m_width) * m_height, 0), m_skyline(1, Segment{0, 0, m_width}) {}

GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

void GlyphAtlas::SyncWithFonts() {
    // m_fontsGeneration starts at -1, so the first request on a new atlas clears it too and
    // already moves generation() on.
    if (m_fontsGeneration == Fonts::generation()) return;
    m_fontsGeneration = Fonts::generation();
    Clear();
}

void GlyphAtlas::Clear() {
    m_glyphs.clear();
    m_lines.clear();
    // One segment at row 0 over the whole width: everything is free again, at the size the atlas
    // has grown to.
    m_skyline.assign(1, {0, 0, m_width});
    std::fill(m_coverage.begin(), m_coverage.end(), 0);
    MarkDirty(0, m_height);
    if (m_texture) m_retired.push_back(std::move(m_texture));
    ++m_generation;
    Redraw::Mark(); // texts drawn with the old places lay out again
}

FontLineMetrics GlyphAtlas::LineMetrics(int size, FontStyle style) {
    SyncWithFonts();
    size = std::clamp(size, 1, kMaxLayoutSize);
    const uint32_t key = static_cast<uint32_t>(size) << 2 | static_cast<uint32_t>(style);
    if (auto it = m_lines.find(key); it != m_lines.end()) return it->second;
    Font* font = Fonts::Primary();
    // Not cached, so no empty metrics are left behind in m_lines.
    if (!font) return {};
    return m_lines.emplace(key, font->LineMetrics(size, style)).first->second;
}

const GlyphInfo* GlyphAtlas::Glyph(const GlyphRequest& request) {
    SyncWithFonts();
    GlyphRequest r = request;
    r.size = std::clamp(r.size, 1, kMaxLayoutSize);
    r.rasterSize = std::clamp(r.rasterSize, 1, kMaxRasterSize);
    r.codePoint = std::min<char32_t>(r.codePoint, 0x10ffff);
    const uint64_t key = KeyOf(r);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return &it->second.info;

    Font* font = Fonts::At(Fonts::ForCodePoint(r.codePoint));
    if (!font) return nullptr;
    // A failure empties the scratch bitmap, or the pixels of the glyph before would be stored
    // under this key.
    if (!font->Rasterise(r.codePoint, r.rasterSize, r.style, m_scratch)) m_scratch = {};
    Entry entry;
    // The advance is taken at the layout size, not scaled from the raster size, so line widths do
    // not depend on how coarse the bitmap is.
    entry.info.advance =
        static_cast<float>(r.rasterSize == r.size ? m_scratch.advance : font->Advance(r.codePoint, r.size, r.style));
    if (m_scratch.width > 0 && m_scratch.height > 0) {
        int x = 0, y = 0;
        const int w = m_scratch.width + 2 * kGap, h = m_scratch.height + 2 * kGap;
        bool placed = Place(w, h, x, y);
        while (!placed && Grow())
            placed = Place(w, h, x, y);
        if (!placed) {
            // Must come before the emplace below, which then puts the new glyph into the emptied
            // cache. Pointers from earlier Glyph calls dangle from here on. A glyph too big even
            // for the empty atlas is cached with its advance and no ink.
            Clear(); // full at the largest size: start over with what texts ask for next
            placed = Place(w, h, x, y);
        }
        if (placed) {
            entry.x = x + kGap, entry.y = y + kGap, entry.w = m_scratch.width, entry.h = m_scratch.height;
            Blit(m_scratch, entry.x, entry.y);
            // Size 32 from raster size 16 gives scale 2: a bitmap 14 wide and 14 high with top 12
            // becomes a quad 28 by 28 whose lower edge lies at (12 - 14) * 2 = -4, below the
            // baseline.
            const float scale = static_cast<float>(r.size) / static_cast<float>(r.rasterSize);
            entry.info.ink = {m_scratch.left * scale, (m_scratch.top - m_scratch.height) * scale,
                              m_scratch.width * scale, m_scratch.height * scale};
        }
    }
    auto [it, added] = m_glyphs.emplace(key, entry);
    if (added && it->second.w > 0) {
        const Entry& e = it->second;
        // Computed last, with the size the atlas has after any growing. In a 64 by 64 atlas a 20
        // by 20 glyph at y = 1 gets uv y = 1 - 21/64 and height 20/64.
        it->second.info.uv = {static_cast<float>(e.x) / m_width, 1.0f - static_cast<float>(e.y + e.h) / m_height,
                              static_cast<float>(e.w) / m_width, static_cast<float>(e.h) / m_height};
    }
    // Map nodes do not move on rehashing, so this pointer outlives later insertions, until Clear.
    return &it->second.info;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    // The spot highest up; of equals, the one on the narrowest segment, which leaves wide ones whole.
    size_t best = m_skyline.size();
    int bestRow = 0;
    for (size_t i = 0; i < m_skyline.size(); ++i) {
        const int row = RowAt(i, w, h);
        if (row < 0) continue;
        if (best == m_skyline.size() || row < bestRow || (row == bestRow && m_skyline[i].width < m_skyline[best].width))
            best = i, bestRow = row;
    }
    // Nothing has been changed yet, so the caller can grow the atlas and try again.
    if (best == m_skyline.size()) return false;
    x = m_skyline[best].x;
    y = bestRow;
    Raise(best, x, y + h, w);
    return true;
}

int GlyphAtlas::RowAt(size_t index, int w, int h) const {
    if (m_skyline[index].x + w > m_width) return -1;
    int row = 0;
    for (size_t i = index, covered = 0; covered < static_cast<size_t>(w); ++i) {
        if (i >= m_skyline.size()) return -1;
        // The rect rests on the lowest-reaching segment beneath it. With segments {0, 10, 8} and
        // {8, 4, 20}, a rect 12 wide gets row 10 at index 0, as it spans both, and row 4 at index
        // 1.
        row = std::max(row, m_skyline[i].y);
        if (row + h > m_height) return -1;
        covered += static_cast<size_t>(m_skyline[i].width);
    }
    return row;
}

void GlyphAtlas::Raise(size_t index, int x, int y, int w) {
    m_skyline.insert(m_skyline.begin() + static_cast<std::ptrdiff_t>(index), {x, y, w});
    // The segments under the new one lose what it covers.
    for (size_t i = index + 1; i < m_skyline.size();) {
        Segment& next = m_skyline[i];
        // How far the new segment reaches into this one. A rect 12 wide at x = 0 over {0, 10, 8}
        // and {8, 4, 20} removes the first and trims the second by 4 to {12, 4, 16}.
        const int covered = x + w - next.x;
        if (covered <= 0) break;
        if (covered < next.width) {
            next.x += covered, next.width -= covered;
            break;
        }
        m_skyline.erase(m_skyline.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Neighbours at the same row become one.
    for (size_t i = 1; i < m_skyline.size();) {
        if (m_skyline[i - 1].y == m_skyline[i].y) {
            m_skyline[i - 1].width += m_skyline[i].width;
            m_skyline.erase(m_skyline.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

bool GlyphAtlas::Grow() {
    if (m_width >= m_maxSize && m_height >= m_maxSize) return false;
    // Width first, then height, so the atlas stays square or twice as wide as it is high.
    const bool wider = m_width <= m_height && m_width < m_maxSize;
    const int width = wider ? std::min(m_width * 2, m_maxSize) : m_width;
    const int height = wider ? m_height : std::min(m_height * 2, m_maxSize);
    std::vector<uint8_t> grown(static_cast<size_t>(width) * height, 0);
    // Rows are copied one by one because a new width moves their starts: from 64 to 128 wide, row
    // 3 moves from offset 192 to 384.
    for (int row = 0; row < m_height; ++row)
        std::memcpy(&grown[static_cast<size_t>(row) * width], &m_coverage[static_cast<size_t>(row) * m_width],
                    static_cast<size_t>(m_width));
    m_coverage = std::move(grown);
    if (width > m_width) {
        // The new columns are free from row 0. Added height needs no change here, since RowAt
        // compares against m_height.
        if (!m_skyline.empty() && m_skyline.back().y == 0)
            m_skyline.back().width += width - m_width;
        else
            m_skyline.push_back({m_width, 0, width - m_width});
    }
    m_width = width;
    m_height = height;
    // Needs the new m_width and m_height, so it follows their assignment. The texture is left
    // alone; texture() sees that its size differs.
    RefreshUvs();
    MarkDirty(0, m_height);
    ++m_generation;
    Redraw::Mark(); // texts drawn with the old places lay out again
    return true;
}

void GlyphAtlas::RefreshUvs() {
    for (auto& [key, e] : m_glyphs)
        if (e.w > 0)
            e.info.uv = {static_cast<float>(e.x) / m_width, 1.0f - static_cast<float>(e.y + e.h) / m_height,
                         static_cast<float>(e.w) / m_width, static_cast<float>(e.h) / m_height};
}

void GlyphAtlas::Blit(const GlyphBitmap& bitmap, int x, int y) {
    // Writes without bounds checks: the area must have been reserved by Place.
    for (int row = 0; row < bitmap.height; ++row)
        std::memcpy(&m_coverage[static_cast<size_t>(y + row) * m_width + x],
                    &bitmap.coverage[static_cast<size_t>(row) * bitmap.width], static_cast<size_t>(bitmap.width));
    MarkDirty(y, bitmap.height);
}

void GlyphAtlas::MarkDirty(int y, int h) {
    // An empty range is replaced, not merged: after an upload it is 0..0, and merging rows
    // 100..120 into that would upload 0..120.
    if (m_dirtyY0 >= m_dirtyY1) {
        m_dirtyY0 = y, m_dirtyY1 = y + h;
        return;
    }
    m_dirtyY0 = std::min(m_dirtyY0, y), m_dirtyY1 = std::max(m_dirtyY1, y + h);
}

uint8_t GlyphAtlas::CoverageAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return m_coverage[static_cast<size_t>(y) * m_width + x];
}

Texture* GlyphAtlas::texture() {
    const bool stale = !m_texture || m_texture->width() != m_width || m_texture->height() != m_height ||
                       m_textureContext != Renderer::contextGeneration();
    if (stale) {
        if (m_texture) m_retired.push_back(std::move(m_texture));
        m_texture = Texture::FromPixels(m_width, m_height, m_coverage.data(),
                                        {FilterMode::Bilinear, WrapMode::Clamp, false, TextureFormat::Alpha8});
        if (m_texture) m_texture->name("GlyphAtlas");
        m_textureContext = Renderer::contextGeneration();
    } else if (m_dirtyY0 < m_dirtyY1) {
        // Whole rows, straight from the bitmap: a few more bytes than the dirty rect, and no copy to make.
        // New glyphs go into free space; glyphs already on those rows are written unchanged.
        (void)m_texture->UpdateRegion(0, m_dirtyY0, m_width, m_dirtyY1 - m_dirtyY0,
                                      &m_coverage[static_cast<size_t>(m_dirtyY0) * m_width],
                                      Texture::RegionWrite::IntoUnused);
    }
    // A new texture was filled from the whole bitmap, so no rows are pending on that path either.
    // If making it failed, m_texture is null and the next call tries again in full.
    m_dirtyY0 = m_dirtyY1 = 0;
    return m_texture.get();
}

} // namespace engine
