#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/RichText.h"
#include "engine/text/TextSettings.h"

namespace engine {

// One drawn glyph: a quad in the rect's local space (the rect's pivot at the origin, y up).
struct CharacterQuad {
    Vec3 corners[4]; // bottom-left, top-left, top-right, bottom-right, as MeshBuilder::AddQuad takes them
    Vec2 uvs[4];
    Color color;
    bool tagged = false; // coloured by a <color> tag rather than the text's colour
    int character = 0;   // index into TextLayout::characters (the visible-character index)
};

// Where one character of the text went, drawn or not (spaces, line feeds, cut-off lines).
struct CharacterPlacement {
    uint32_t sourceIndex = 0; // byte offset in the source string
    char32_t codePoint = 0;
    int line = -1; // -1: on a line dropped by vertical truncation
    Vec2 pen;      // the pen on the baseline before the character, local space
    float advance = 0;
    int size = 0;
};

struct TextLine {
    int firstCharacter = 0;
    int characterCount = 0;
    float top = 0;      // local y of the line's top
    float height = 0;   // the line's own height (its largest font), before line spacing
    float baseline = 0; // local y of the baseline
    float width = 0;    // without trailing spaces
};

// Lays out a rich-text string in a rect. Pure: no GL, no scene; glyph metrics come from a GlyphSource.
// - Characters are the code points outside tags (RichText); tags never count, line feeds and spaces do.
// - Breaks: line feeds always; with Wrap, where a line would pass the rect's width, at the last break
//   opportunity of the line (the Unicode line-breaking algorithm: between ideographs, after spaces,
//   ...), with two rules on top: no line starts with closing punctuation (。，、；：？！」』）】〉》… and
//   their kin) and none ends with opening punctuation (「『（【〈《 …). A line with no opportunity breaks
//   between characters instead (a word longer than the line), still keeping those rules when it can.
//   Spaces at a break hang past the edge and do not count toward the line's width.
// - Lines: each is as tall as its largest font's line height; the distance from one line's top to the
//   next is that height × lineSpacing. The block is as tall as the sum of those distances, the last
//   line counted at its plain height.
// - Alignment places each line horizontally in the rect and the block vertically; a block larger than
//   the rect overflows evenly around the anchor.
// - Truncate drops every line whose bottom is below the rect (never the first line).
// - preferredWidth: the widest line when only line feeds break; preferredHeight: the height of the block
//   with the current wrapping and no truncation.
// - Glyphs are snapped to whole screen pixels (pixelsPerUnit) so they stay sharp.
class TextLayout {
public:
    // Lays out `text` into `result`, reusing its storage.
    static void Build(std::string_view text, const TextSettings& settings, GlyphSource& glyphs, TextLayout& result);

    std::vector<CharacterQuad> quads;
    std::vector<CharacterPlacement> characters;
    std::vector<TextLine> lines; // lines kept after truncation
    float preferredWidth = 0;
    float preferredHeight = 0;
    int characterCount() const { return static_cast<int>(characters.size()); }

private:
    struct Span {
        int first = 0, last = -1; // characters first..last, last < first for an empty line
    };
    struct LineMeasure {
        float ascent = 0, height = 0, top = 0, width = 0;
    };

    // Breaking: opportunities, the preferred width, then the spans of the lines.
    void BreakLines(const TextSettings& settings);
    void FindBreakOpportunities();
    void MeasurePreferredWidth();
    void WrapIntoSpans(const TextSettings& settings);
    int ForcedBreak(int start, int overflow) const;
    // Placing: each span measured, the lines kept, then their characters placed and quads made.
    void PlaceLines(const TextSettings& settings, GlyphSource& glyphs);
    void MeasureLines(const TextSettings& settings, GlyphSource& glyphs);
    float InkWidth(const Span& s) const;
    size_t LinesKept(const TextSettings& settings) const;
    void PlaceLine(size_t k, float blockTop, const TextSettings& settings);
    void AddQuad(int i, float penX, float baseline, const TextSettings& settings);

    std::vector<StyledChar> m_chars;
    std::vector<Span> m_spans;
    std::vector<char32_t> m_codePoints;
    std::vector<char> m_breaks;
    std::vector<GlyphInfo> m_glyphs;
    std::vector<LineMeasure> m_measures;
};

} // namespace engine
