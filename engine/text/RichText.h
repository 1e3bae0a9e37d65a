#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/TextSettings.h"

namespace engine {

// One character to draw, with the style its rich-text tags give it.
struct StyledChar {
    char32_t codePoint = 0;
    uint32_t sourceIndex = 0; // byte offset of the character in the source string
    uint16_t size = 0;
    FontStyle style = FontStyle::Normal;
    bool hasColor = false; // inside a <color> tag
    Color color;
};

// The rich-text markup of texts: <b>, <i>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> and
// <size=N> (1 to 1000), each closed by </b>, </i>, </color>, </size>, nested freely.
// - Tags produce no characters. Everything else, line feeds and spaces included, is one character per code
//   point; this is the count that typing (visibleCharacters) and characterCount use.
// - Markup that is not one of these tags is kept as literal text: unknown names, bad values, a closing tag
//   with nothing open of its kind, a '<' without a '>' before the next '<' or line feed.
// - A closing tag closes the innermost open tag of its kind, even when others were opened after it.
// - Tags still open at the end apply up to the end (typed-out text is cut in the middle of a run).
// - Invalid UTF-8 reads as U+FFFD, one byte at a time.
// - Without rich text every byte sequence is literal.
class RichText {
public:
    static void Parse(std::string_view text, bool richText, int baseSize, FontStyle baseStyle,
                      std::vector<StyledChar>& out);
    // The number of characters Parse would produce.
    static int CountCharacters(std::string_view text, bool richText);
    // The length of the tag starting at text[i] ('<' through '>') when it is one of the tags above,
    // else 0. It does not know which tags are open, so an unmatched closing tag still counts.
    static size_t TagLength(std::string_view text, size_t i);
    // Reads one UTF-8 code point at `i` and advances `i` (U+FFFD and one byte on a bad sequence).
    static char32_t DecodeUtf8(std::string_view text, size_t& i);
};

} // namespace engine
