#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/Fonts.h"

namespace engine {
namespace {

std::string Utf8(char32_t cp) {
    std::string out;
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else if (cp < 0x800)
        out += static_cast<char>(0xc0 | cp >> 6), out += static_cast<char>(0x80 | (cp & 0x3f));
    else
        out += static_cast<char>(0xe0 | cp >> 12), out += static_cast<char>(0x80 | (cp >> 6 & 0x3f)),
            out += static_cast<char>(0x80 | (cp & 0x3f));
    return out;
}

// Lays out with the system's Chinese font at size 20, where every ideograph advances exactly 20.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Fonts::Primary()) GTEST_SKIP() << "fontconfig finds no Chinese font";
    }
    static TextSettings Settings(float width, float height = 1000) {
        TextSettings s;
        s.fontSize = 20;
        s.rect = {0, 0, width, height};
        return s;
    }
    const TextLayout& Layout(const std::string& text, const TextSettings& s) {
        TextLayout::Build(text, s, m_atlas, m_layout);
        return m_layout;
    }
    // The text of each kept line, line feeds left out.
    std::vector<std::string> Lines(const std::string& text, const TextSettings& s) {
        const TextLayout& layout = Layout(text, s);
        std::vector<std::string> lines;
        for (const TextLine& line : layout.lines) {
            std::string l;
            for (int i = line.firstCharacter; i < line.firstCharacter + line.characterCount; ++i)
                if (layout.characters[static_cast<size_t>(i)].codePoint != U'\n')
                    l += Utf8(layout.characters[static_cast<size_t>(i)].codePoint);
            lines.push_back(l);
        }
        return lines;
    }
    float Advance(const std::string& text) {
        TextSettings s = Settings(1e6f);
        s.horizontalOverflow = HorizontalWrapMode::Overflow;
        return Layout(text, s).preferredWidth;
    }
    float LineHeight(int size) { return m_atlas.LineMetrics(size, FontStyle::Normal).lineHeight; }

    GlyphAtlas m_atlas;
    TextLayout m_layout;
};

struct WrapCase {
    const char* text;
    float width;
    std::vector<std::string> lines;
};

TEST_F(TextLayoutTest, IdeographsWrapAnywhereButPunctuationStaysWithItsNeighbour) {
    const WrapCase cases[] = {
        {"一二三四五六七八", 100, {"一二三四五", "六七八"}},
        {"一二三四五六七八", 99, {"一二三四", "五六七八"}},
        // Closing punctuation never starts a line: the last ideograph goes down with it.
        {"一二三四五。六七", 100, {"一二三四", "五。六七"}},
        {"一二三四五，六七", 100, {"一二三四", "五，六七"}},
        {"一二三四五」六七", 100, {"一二三四", "五」六七"}},
        {"一二三四五……", 100, {"一二三四", "五……"}},
        {"一二三四五！？", 100, {"一二三四", "五！？"}},
        {"一二三四」。五", 100, {"一二三", "四」。五"}},
        // Opening punctuation never ends a line.
        {"一二三四「五六」", 100, {"一二三四", "「五六」"}},
        {"一二三四【五六】", 100, {"一二三四", "【五六】"}},
        {"一二三四《五》", 100, {"一二三四", "《五》"}},
        // Curly quotes beside Chinese text break like brackets.
        {"一二三四“五六”", 100, {"一二三四", "“五六”"}},
        {"一二“三”四五六", 100, {"一二“三”", "四五六"}},
        {"一二“三四”五六", 100, {"一二“三", "四”五六"}},
        {"一二三“四”。", 100, {"一二三", "“四”。"}},
        // Line feeds always break; a trailing one leaves an empty last line.
        {"一二\n三", 100, {"一二", "三"}},
        {"一二\n", 100, {"一二", ""}},
        {"\n\n", 100, {"", "", ""}},
        // Too narrow for anything: one character per line, never an empty one.
        {"一二三", 5, {"一", "二", "三"}},
    };
    for (const WrapCase& c : cases)
        EXPECT_EQ(Lines(c.text, Settings(c.width)), c.lines) << c.text << " in " << c.width;
}

TEST_F(TextLayoutTest, LatinBreaksAtSpacesAndLongWordsByCharacter) {
    const float fit = Advance("hello world") + 0.5f;
    EXPECT_EQ(Lines("hello world again", Settings(fit)), (std::vector<std::string>{"hello world ", "again"}));
    // The space at the break hangs: it does not push "world" down even when only the word fits.
    EXPECT_EQ(Lines("hello world again", Settings(Advance("hello world"))),
              (std::vector<std::string>{"hello world ", "again"}));
    const float ten = Advance("abcdefghij") + 0.5f;
    const std::vector<std::string> split = Lines("abcdefghijklmnopqrstuvwxyz", Settings(ten));
    ASSERT_GE(split.size(), 3u);
    EXPECT_EQ(split[0], "abcdefghij");
    std::string joined;
    for (const std::string& line : split) {
        EXPECT_LE(Advance(line), ten) << line;
        joined += line;
    }
    EXPECT_EQ(joined, "abcdefghijklmnopqrstuvwxyz");
    // Mixed: Latin words stay whole, ideographs break anywhere.
    EXPECT_EQ(Lines("你好hello世界", Settings(40 + Advance("hello") + 0.5f)),
              (std::vector<std::string>{"你好hello", "世界"}));
    // Overflow never wraps.
    TextSettings overflow = Settings(10);
    overflow.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(Lines("一二三四五六", overflow), (std::vector<std::string>{"一二三四五六"}));
}

TEST_F(TextLayoutTest, TagsTakeNoRoomAndColourTheirCharacters) {
    TextSettings s = Settings(100);
    s.color = {1, 1, 1, 0.5f};
    // 【】 as the script turns them into colour tags: the tags do not count toward width or characters.
    const std::string text = "一二<color=#d01f1fff>三四五</color>六七";
    EXPECT_EQ(Lines(text, s), (std::vector<std::string>{"一二三四五", "六七"}));
    const TextLayout& layout = Layout(text, s);
    EXPECT_EQ(layout.characterCount(), 7);
    ASSERT_EQ(layout.quads.size(), 7u);
    EXPECT_EQ(layout.quads[0].color, (Color{1, 1, 1, 0.5f}));
    const Color red = layout.quads[2].color;
    EXPECT_NEAR(red.r, 0xd0 / 255.0f, 1e-6f);
    EXPECT_NEAR(red.g, 0x1f / 255.0f, 1e-6f);
    EXPECT_NEAR(red.a, 0.5f, 1e-6f) << "a tagged colour fades with the text";
    EXPECT_EQ(layout.quads[5].color, (Color{1, 1, 1, 0.5f}));
    // Every quad leads back to its character in the source.
    EXPECT_EQ(text.substr(layout.characters[static_cast<size_t>(layout.quads[2].character)].sourceIndex, 3), "三");
    // Without rich text the tags are characters.
    s.richText = false;
    EXPECT_EQ(Layout(text, s).characterCount(), static_cast<int>(RichText::CountCharacters(text, false)));
    EXPECT_GT(Layout(text, s).characterCount(), 7);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesAndBlockInTheRect) {
    struct AlignCase {
        TextAnchor anchor;
        float x, yFromTop; // where the line starts and where its top is, from the rect's top-left
    };
    const float h = LineHeight(20);
    const AlignCase cases[] = {
        {TextAnchor::UpperLeft, 0, 0},
        {TextAnchor::UpperCenter, 80, 0},
        {TextAnchor::UpperRight, 160, 0},
        {TextAnchor::MiddleLeft, 0, (100 - h) / 2},
        {TextAnchor::MiddleCenter, 80, (100 - h) / 2},
        {TextAnchor::MiddleRight, 160, (100 - h) / 2},
        {TextAnchor::LowerLeft, 0, 100 - h},
        {TextAnchor::LowerCenter, 80, 100 - h},
        {TextAnchor::LowerRight, 160, 100 - h},
    };
    for (const AlignCase& c : cases) {
        TextSettings s = Settings(200, 100);
        s.rect = {-100, -50, 200, 100}; // pivot in the middle, as most rects have it
        s.alignment = c.anchor;
        const TextLayout& layout = Layout("一二", s);
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_FLOAT_EQ(layout.characters[0].pen.x, -100 + c.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(layout.lines[0].top, 50 - c.yFromTop) << static_cast<int>(c.anchor);
        EXPECT_NEAR(layout.characters[1].pen.x - layout.characters[0].pen.x, 20, 1e-4f);
    }
}

TEST_F(TextLayoutTest, PreferredSizesAndLineHeights) {
    const float h20 = LineHeight(20), h40 = LineHeight(40);
    TextSettings s = Settings(40);
    const TextLayout& wrapped = Layout("一二三\n一", s);
    EXPECT_FLOAT_EQ(wrapped.preferredWidth, 60) << "the widest line without wrapping";
    EXPECT_FLOAT_EQ(wrapped.preferredHeight, 3 * h20) << "lines as wrapped to the width";
    // A <size> run makes its line taller; line spacing multiplies the distance between line tops.
    s = Settings(400);
    s.lineSpacing = 2.0f;
    const TextLayout& sized = Layout("小<size=40>大</size>\n小", s);
    ASSERT_EQ(sized.lines.size(), 2u);
    EXPECT_FLOAT_EQ(sized.lines[0].height, h40);
    EXPECT_FLOAT_EQ(sized.lines[1].height, h20);
    EXPECT_FLOAT_EQ(sized.lines[0].top - sized.lines[1].top, 2 * h40);
    EXPECT_FLOAT_EQ(sized.preferredHeight, 2 * h40 + h20);
    EXPECT_FLOAT_EQ(sized.preferredWidth, 60);
    // Trailing spaces do not widen a line.
    EXPECT_FLOAT_EQ(Layout("一   ", Settings(400)).preferredWidth, 20);
}

TEST_F(TextLayoutTest, TruncateDropsLinesBelowTheRectButNeverTheFirst) {
    const float h = LineHeight(20);
    TextSettings s = Settings(40, 2 * h + 1);
    const TextLayout& layout = Layout("一二三四五六七八九十", s);
    EXPECT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.quads.size(), 4u);
    EXPECT_EQ(layout.characters[4].line, -1);
    EXPECT_EQ(layout.characterCount(), 10) << "cut-off characters still count";
    EXPECT_FLOAT_EQ(layout.preferredHeight, 5 * h);
    s.rect.height = 1;
    EXPECT_EQ(Layout("一二三四五六七八九十", s).lines.size(), 1u);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(Layout("一二三四五六七八九十", s).lines.size(), 5u);
}

TEST_F(TextLayoutTest, EmptyAndInvisibleTextDrawNothing) {
    const TextLayout& empty = Layout("", Settings(100));
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_TRUE(empty.quads.empty());
    EXPECT_EQ(empty.preferredWidth, 0);
    EXPECT_EQ(empty.preferredHeight, 0);
    const TextLayout& tags = Layout("<b></b><color=#ffffff></color>", Settings(100));
    EXPECT_EQ(tags.characterCount(), 0);
    EXPECT_TRUE(tags.quads.empty());
    // A carriage return or a zero-width space takes no room and gets no quad.
    const TextLayout& marks = Layout("一\r\xe2\x80\x8b二", Settings(100));
    EXPECT_EQ(marks.characterCount(), 4);
    EXPECT_EQ(marks.quads.size(), 2u);
    EXPECT_FLOAT_EQ(marks.preferredWidth, 40);
}

TEST_F(TextLayoutTest, GlyphsSnapToScreenPixels) {
    TextSettings s = Settings(400);
    s.rect = {-100.3f, -50.2f, 200, 100};
    s.pixelsPerUnit = 0.5f; // a canvas drawn at half size: glyphs are rasterised at 10 px
    const TextLayout& layout = Layout("你好ab", s);
    ASSERT_EQ(layout.quads.size(), 4u);
    for (const CharacterQuad& q : layout.quads)
        for (const Vec3& corner : q.corners) {
            EXPECT_NEAR(corner.x * 0.5f, std::round(corner.x * 0.5f), 1e-3f);
            EXPECT_NEAR(corner.y * 0.5f, std::round(corner.y * 0.5f), 1e-3f);
        }
    // Advances stay those of the layout size, whatever the raster size.
    EXPECT_FLOAT_EQ(layout.characters[1].pen.x - layout.characters[0].pen.x, 20);
}

} // namespace
} // namespace engine
