#include "engine/text/TextLayout.h"

#include <linebreak.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kFitSlack = 0.01f; // rounding room when a line exactly fills the width

// Punctuation that must not start a line.
bool IsClosing(char32_t c) {
    switch (c) {
    case U'。':
    case U'．':
    case U'，':
    case U'、':
    case U'；':
    case U'：':
    case U'？':
    case U'！':
    case U'」':
    case U'』':
    case U'）':
    case U'】':
    case U'〉':
    case U'》':
    case U'〕':
    case U'〗':
    case U'〙':
    case U'〛':
    case U'］':
    case U'｝':
    case U'…':
    case U'‥':
    case U'”':
    case U'’':
    case U'·':
    case U'・':
    case U'～':
    case U'％':
    case U'ー':
    case U'々':
    case U')':
    case U']':
    case U'}':
    case U'.':
    case U',':
    case U';':
    case U':':
    case U'?':
    case U'!':
    case U'%':
        return true;
    default:
        return false;
    }
}

// Punctuation that must not end a line.
bool IsOpening(char32_t c) {
    switch (c) {
    case U'「':
    case U'『':
    case U'（':
    case U'【':
    case U'〈':
    case U'《':
    case U'〔':
    case U'〖':
    case U'〘':
    case U'〚':
    case U'［':
    case U'｛':
    case U'“':
    case U'‘':
    case U'(':
    case U'[':
    case U'{':
        return true;
    default:
        return false;
    }
}

bool IsOpeningQuote(char32_t c) {
    return c == U'“' || c == U'‘';
}
bool IsClosingQuote(char32_t c) {
    return c == U'”' || c == U'’';
}
// East Asian scripts and their punctuation.
bool IsWide(char32_t c) {
    return c >= 0x2e80 && c != 0xfeff;
}

// Spaces hang past the right edge at a break and never count toward a line's width.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Characters that take no room and have no glyph (controls, zero-width marks).
bool IsInvisible(char32_t c) {
    return c < 0x20 || c == 0x7f || (c >= 0x200b && c <= 0x200f) || c == 0x2060 || c == 0xfeff;
}

float Snap(float v, float pixelsPerUnit) {
    return std::round(v * pixelsPerUnit) / pixelsPerUnit;
}

float HorizontalFactor(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

float VerticalFactor(TextAnchor a) {
    switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

void EnsureLinebreakTables() {
    static const bool ready = [] {
        init_linebreak();
        return true;
    }();
    (void)ready;
}

} // namespace

void TextLayout::Build(std::string_view text, const TextSettings& settings, GlyphSource& glyphs, TextLayout& out) {
    out.quads.clear();
    out.characters.clear();
    out.lines.clear();
    out.m_spans.clear();
    out.preferredWidth = out.preferredHeight = 0;
    RichText::Parse(text, settings.richText, settings.fontSize, settings.fontStyle, out.m_chars);
    const size_t n = out.m_chars.size();
    if (n == 0) return;

    // Glyph metrics, copied: a glyph source may drop its cache while later glyphs are added.
    const float ppu = std::clamp(settings.pixelsPerUnit, 0.01f, 100.0f);
    out.m_glyphs.assign(n, GlyphInfo{});
    out.m_codePoints.resize(n);
    out.characters.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const StyledChar& c = out.m_chars[i];
        out.m_codePoints[i] = c.codePoint;
        out.characters[i].sourceIndex = c.sourceIndex;
        out.characters[i].codePoint = c.codePoint;
        out.characters[i].size = c.size;
        const bool tab = c.codePoint == U'\t';
        if (IsInvisible(c.codePoint) && !tab) continue;
        const int raster = std::clamp(static_cast<int>(std::lround(c.size * ppu)), 1, GlyphAtlas::kMaxRasterSize);
        if (const GlyphInfo* g = glyphs.Glyph({tab ? U' ' : c.codePoint, c.size, raster, c.style})) {
            out.m_glyphs[i] = *g;
            if (tab) out.m_glyphs[i] = GlyphInfo{g->advance * 4, {}, {}};
        }
        out.characters[i].advance = out.m_glyphs[i].advance;
    }

    out.BreakLines(settings);
    out.PlaceLines(settings, glyphs);
}

void TextLayout::BreakLines(const TextSettings& settings) {
    FindBreakOpportunities();
    MeasurePreferredWidth();
    WrapIntoSpans(settings);
}

void TextLayout::FindBreakOpportunities() {
    const size_t n = m_chars.size();
    EnsureLinebreakTables();
    m_breaks.assign(n, LINEBREAK_NOBREAK);
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(m_codePoints.data()), n, "zh", m_breaks.data());
    for (size_t i = 0; i + 1 < n; ++i) {
        const char32_t a = m_codePoints[i], b = m_codePoints[i + 1];
        // Curly quotes are ambiguous to the algorithm, which never breaks beside them; next to Chinese
        // text they are plainly opening or closing, so they break like brackets.
        if (m_breaks[i] == LINEBREAK_NOBREAK &&
            ((IsOpeningQuote(b) && IsWide(a) && !IsOpening(a)) || (IsClosingQuote(a) && IsWide(b) && !IsClosing(b))))
            m_breaks[i] = LINEBREAK_ALLOWBREAK;
        if (m_breaks[i] == LINEBREAK_ALLOWBREAK && (IsOpening(a) || IsClosing(b))) m_breaks[i] = LINEBREAK_NOBREAK;
    }
}

// The widest hard line.
void TextLayout::MeasurePreferredWidth() {
    float segment = 0, segmentInk = 0;
    for (size_t i = 0; i < m_chars.size(); ++i) {
        if (m_codePoints[i] == U'\n') {
            segment = segmentInk = 0;
            continue;
        }
        segment += m_glyphs[i].advance;
        if (!IsSpace(m_codePoints[i])) segmentInk = segment;
        preferredWidth = std::max(preferredWidth, segmentInk);
    }
}

void TextLayout::WrapIntoSpans(const TextSettings& settings) {
    const int n = static_cast<int>(m_chars.size());
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float limit = settings.rect.width + kFitSlack;
    int start = 0, lastBreak = -1;
    float x = 0;
    for (int i = 0; i < n; ++i) {
        const char32_t c = m_codePoints[static_cast<size_t>(i)];
        if (c == U'\n') {
            m_spans.push_back({start, i});
            start = i + 1, lastBreak = -1, x = 0;
            continue;
        }
        const float advance = m_glyphs[static_cast<size_t>(i)].advance;
        if (wrap && i > start && !IsSpace(c) && x + advance > limit) {
            const int end = lastBreak >= start ? lastBreak : ForcedBreak(start, i);
            m_spans.push_back({start, end});
            start = end + 1, lastBreak = -1, x = 0;
            i = end; // measure the carried characters again on the new line
            continue;
        }
        x += advance;
        if (m_breaks[static_cast<size_t>(i)] == LINEBREAK_ALLOWBREAK) lastBreak = i;
    }
    if (start < n || m_codePoints.back() == U'\n') m_spans.push_back({start, n - 1});
}

// A line from `start` with no break opportunity before `overflow`: it ends between two characters, the
// last place that keeps the punctuation rules, or just before `overflow` when none does.
int TextLayout::ForcedBreak(int start, int overflow) const {
    for (int j = overflow - 1; j >= start; --j)
        if (!IsOpening(m_codePoints[static_cast<size_t>(j)]) && !IsClosing(m_codePoints[static_cast<size_t>(j) + 1]))
            return j;
    return overflow - 1;
}

void TextLayout::PlaceLines(const TextSettings& settings, GlyphSource& glyphs) {
    MeasureLines(settings, glyphs);
    const auto blockHeight = [&](size_t count) {
        return count == 0 ? 0.0f : m_measures[count - 1].top + m_measures[count - 1].height;
    };
    preferredHeight = blockHeight(m_measures.size());
    const size_t kept = LinesKept(settings);
    const Rect& rect = settings.rect;
    const float blockTop = rect.yMax() - (rect.height - blockHeight(kept)) * VerticalFactor(settings.alignment);
    for (size_t k = 0; k < kept; ++k)
        PlaceLine(k, blockTop, settings);
}

// Each span's ascent, height, width without trailing spaces, and top measured down from the block's top.
void TextLayout::MeasureLines(const TextSettings& settings, GlyphSource& glyphs) {
    const float spacing = std::max(0.0f, settings.lineSpacing);
    m_measures.assign(m_spans.size(), LineMeasure{});
    float cursor = 0;
    for (size_t k = 0; k < m_spans.size(); ++k) {
        const Span& s = m_spans[k];
        LineMeasure& m = m_measures[k];
        const auto takeSize = [&](int size) {
            const FontLineMetrics lm = glyphs.LineMetrics(size, FontStyle::Normal);
            m.ascent = std::max(m.ascent, lm.ascent);
            m.height = std::max(m.height, lm.lineHeight);
        };
        if (s.last < s.first) {
            // An empty line after a line feed is as tall as that line feed's font.
            takeSize(s.first > 0 ? m_chars[static_cast<size_t>(s.first) - 1].size : settings.fontSize);
        }
        for (int i = s.first, lastSize = -1; i <= s.last; ++i) {
            const int size = m_chars[static_cast<size_t>(i)].size;
            if (size != lastSize) takeSize(size);
            lastSize = size;
        }
        m.width = InkWidth(s);
        m.top = cursor;
        cursor += m.height * spacing;
    }
}

// The span's advances up to its last character that is neither a space nor a line feed.
float TextLayout::InkWidth(const Span& s) const {
    for (int i = s.last; i >= s.first; --i) {
        const char32_t c = m_codePoints[static_cast<size_t>(i)];
        if (c == U'\n' || IsSpace(c)) continue;
        float width = 0;
        for (int j = s.first; j <= i; ++j)
            width += m_glyphs[static_cast<size_t>(j)].advance;
        return width;
    }
    return 0;
}

// Truncate keeps the lines whose bottom is inside the rect, the first line always.
size_t TextLayout::LinesKept(const TextSettings& settings) const {
    size_t kept = m_measures.size();
    if (settings.verticalOverflow != VerticalWrapMode::Truncate) return kept;
    while (kept > 1 && m_measures[kept - 1].top + m_measures[kept - 1].height > settings.rect.height + kFitSlack)
        --kept;
    return kept;
}

void TextLayout::PlaceLine(size_t k, float blockTop, const TextSettings& settings) {
    const float ppu = std::clamp(settings.pixelsPerUnit, 0.01f, 100.0f);
    const Rect& rect = settings.rect;
    const Span& s = m_spans[k];
    const LineMeasure& m = m_measures[k];
    TextLine line;
    line.firstCharacter = s.first;
    line.characterCount = std::max(0, s.last - s.first + 1);
    line.top = blockTop - m.top;
    line.height = m.height;
    line.width = m.width;
    line.baseline = Snap(line.top - m.ascent, ppu);
    float pen = rect.x + (rect.width - m.width) * HorizontalFactor(settings.alignment);
    for (int i = s.first; i <= s.last; ++i) {
        const size_t ci = static_cast<size_t>(i);
        CharacterPlacement& place = characters[ci];
        place.line = static_cast<int>(k);
        place.pen = {pen, line.baseline};
        const GlyphInfo& g = m_glyphs[ci];
        if (g.ink.width > 0 && g.ink.height > 0) AddQuad(i, Snap(pen, ppu), line.baseline, settings);
        pen += g.advance;
    }
    lines.push_back(line);
}

// The quad of character `i` whose pen stands at `penX` on `baseline`.
void TextLayout::AddQuad(int i, float penX, float baseline, const TextSettings& settings) {
    const size_t ci = static_cast<size_t>(i);
    const GlyphInfo& g = m_glyphs[ci];
    const StyledChar& c = m_chars[ci];
    const float x0 = penX + g.ink.x, y0 = baseline + g.ink.y;
    const float x1 = x0 + g.ink.width, y1 = y0 + g.ink.height;
    CharacterQuad q;
    q.corners[0] = {x0, y0, 0}, q.corners[1] = {x0, y1, 0}, q.corners[2] = {x1, y1, 0}, q.corners[3] = {x1, y0, 0};
    const Rect& uv = g.uv;
    q.uvs[0] = {uv.xMin(), uv.yMin()}, q.uvs[1] = {uv.xMin(), uv.yMax()};
    q.uvs[2] = {uv.xMax(), uv.yMax()}, q.uvs[3] = {uv.xMax(), uv.yMin()};
    q.color = c.hasColor ? c.color.WithAlpha(c.color.a * settings.color.a) : settings.color;
    q.tagged = c.hasColor;
    q.character = i;
    quads.push_back(q);
}

} // namespace engine
