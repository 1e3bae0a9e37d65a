/*
 * Checks the parser from the outside, through Parse and CountCharacters. The first test turns the
 * parsed characters back into UTF-8 with Encode and compares them with the expected text, the
 * second looks at the style of single characters under overlapping tags, and the third feeds
 * broken byte sequences and compares code points.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Rebuilds UTF-8 from the code points, so a whole result can be compared with a readable literal.
// Shifts bind tighter than '|': U+4F60 gives 0xe0 | 4, then 0x80 | 0x3d, then 0x80 | 0x20, which
// is e4 bd a0.
std::string Encode(const std::vector<StyledChar>& chars) {
    std::string out;
    for (const StyledChar& c : chars) {
        const char32_t cp = c.codePoint;
        if (cp < 0x80)
            out += static_cast<char>(cp);
        else if (cp < 0x800)
            out += static_cast<char>(0xc0 | cp >> 6), out += static_cast<char>(0x80 | (cp & 0x3f));
        else if (cp < 0x10000)
            out += static_cast<char>(0xe0 | cp >> 12), out += static_cast<char>(0x80 | (cp >> 6 & 0x3f)),
                out += static_cast<char>(0x80 | (cp & 0x3f));
        else
            out += static_cast<char>(0xf0 | cp >> 18), out += static_cast<char>(0x80 | (cp >> 12 & 0x3f)),
                out += static_cast<char>(0x80 | (cp >> 6 & 0x3f)), out += static_cast<char>(0x80 | (cp & 0x3f));
    }
    return out;
}

struct MarkupCase {
    const char* source;
    bool richText;
    const char* shown; // the characters that remain, as UTF-8
};

TEST(RichTextTest, TagsVanishAndMalformedMarkupStaysAsText) {
    const MarkupCase cases[] = {
        {"a<b>b</b>c", true, "abc"},
        {"<color=#d01f1fff>红色</color>字", true, "红色字"},
        {"<color=#FFE98C>五</color>", true, "五"},
        {"<color=red><size=30><i>x</i></size></color>", true, "x"},
        {"<foo>x</foo>", true, "<foo>x</foo>"},                         // unknown tag
        {"</b>x", true, "</b>x"},                                       // closes nothing
        {"<color=#zzzzzz>x</color>", true, "<color=#zzzzzz>x</color>"}, // bad colour: the closer has nothing open
        {"<size=0>x", true, "<size=0>x"},
        {"<size=12px>x", true, "<size=12px>x"},
        {"a < b <b>c</b>", true, "a < b c"}, // a lone '<' before a real tag
        {"<b\n>x", true, "<b\n>x"},          // tags do not span lines
        {"<b>unclosed", true, "unclosed"},
        {"<b>x</b>", false, "<b>x</b>"}, // rich text off
        {"", true, ""},
    };
    std::vector<StyledChar> chars;
    for (const MarkupCase& c : cases) {
        // `chars` is reused across the cases; Parse clears it first, so nothing carries over.
        RichText::Parse(c.source, c.richText, 20, FontStyle::Normal, chars);
        EXPECT_EQ(Encode(chars), c.shown) << c.source;
        EXPECT_EQ(RichText::CountCharacters(c.source, c.richText), static_cast<int>(chars.size())) << c.source;
    }
}

TEST(RichTextTest, NestedTagsCombineAndCloseByKind) {
    std::vector<StyledChar> chars;
    RichText::Parse("<b>a<color=#00ff0080>b<size=40>c</b>d</size></color>e", true, 20, FontStyle::Italic, chars);
    // An ASSERT, because the indexes below would run past the end if fewer characters came back.
    ASSERT_EQ(Encode(chars), "abcde");
    EXPECT_EQ(chars[0].style, FontStyle::BoldAndItalic);
    EXPECT_FALSE(chars[0].hasColor);
    EXPECT_TRUE(chars[1].hasColor);
    // The last two hex digits are alpha: 0x80 is 128, hence 128/255.
    EXPECT_EQ(chars[1].color, (Color{0, 1, 0, 128 / 255.0f}));
    EXPECT_EQ(chars[2].size, 40);
    // </b> closes the bold run although <color> and <size> were opened inside it.
    EXPECT_EQ(chars[3].style, FontStyle::Italic);
    EXPECT_EQ(chars[3].size, 40);
    EXPECT_TRUE(chars[3].hasColor);
    // With both tags closed, 'e' is back to the base size passed to Parse.
    EXPECT_EQ(chars[4].size, 20);
    EXPECT_FALSE(chars[4].hasColor);
    // Each character knows where it came from in the source.
    EXPECT_EQ(chars[1].sourceIndex, std::string("<b>a<color=#00ff0080>").size());
}

TEST(RichTextTest, InvalidUtf8ReadsAsReplacementCharacters) {
    std::vector<StyledChar> chars;
    // The literal is split because a hex escape takes as many hex digits as follow, and 'b' is
    // one.
    RichText::Parse("a\xe4\xbd"
                    "b\xff你",
                    true, 20, FontStyle::Normal, chars); // a cut 3-byte sequence, a stray byte
    std::vector<char32_t> cps;
    for (const StyledChar& c : chars)
        cps.push_back(c.codePoint);
    // e4 announces three bytes but the third is 'b', so e4 is replaced alone. Then bd is read as a
    // stray continuation byte, and 'b' survives.
    EXPECT_EQ(cps, (std::vector<char32_t>{U'a', 0xfffd, 0xfffd, U'b', 0xfffd, U'你'}));
    // c0 af decodes to 0x2f and ed a0 80 to 0xd800. Both are refused at the lead byte, and the
    // bytes after it are then strays.
    RichText::Parse("\xc0\xaf\xed\xa0\x80", true, 20, FontStyle::Normal, chars); // overlong '/', a surrogate
    for (const StyledChar& c : chars)
        EXPECT_EQ(c.codePoint, 0xfffdu);
}

} // namespace
} // namespace engine
