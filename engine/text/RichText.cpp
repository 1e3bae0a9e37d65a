/*
 * Turns a marked-up UTF-8 string into one styled character per code point. Parse walks the bytes
 * once: at a '<' it looks for the '>', reads the text between as a tag and applies it to a
 * TagStack, and a failure at any of these steps lets the '<' through as an ordinary character.
 * Other bytes go to DecodeUtf8 and take a copy of the stack's current style. TagLength uses the
 * same scanner and tag reader without a stack, and CountCharacters runs Parse itself, so they
 * agree on what a tag looks like.
 */
#include "engine/text/RichText.h"

#include <array>
#include <charconv>
#include <string>

namespace engine {

namespace {

// The limit counts both brackets: with '<' at 0 the '>' must be at 63 or before, which leaves at
// most 62 bytes for the body.
constexpr size_t kMaxTagLength = 64; // longer runs between '<' and '>' are text, not tags
constexpr size_t kMaxOpenTags = 64;  // deeper nesting is kept as literal text
constexpr int kMaxSize = 1000;

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr Color Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1.0f};
}

// The array size must match the rows. A spare slot would have an empty name, and the empty value
// of "<color=>" would then match it.
constexpr std::array<NamedColor, 22> kNamedColors = {{
    {"aqua", Hex(0x00ffff)},   {"black", Hex(0x000000)},     {"blue", Hex(0x0000ff)},    {"brown", Hex(0xa52a2a)},
    {"cyan", Hex(0x00ffff)},   {"darkblue", Hex(0x0000a0)},  {"fuchsia", Hex(0xff00ff)}, {"green", Hex(0x008000)},
    {"grey", Hex(0x808080)},   {"lightblue", Hex(0xadd8e6)}, {"lime", Hex(0x00ff00)},    {"magenta", Hex(0xff00ff)},
    {"maroon", Hex(0x800000)}, {"navy", Hex(0x000080)},      {"olive", Hex(0x808000)},   {"orange", Hex(0xffa500)},
    {"purple", Hex(0x800080)}, {"red", Hex(0xff0000)},       {"silver", Hex(0xc0c0c0)},  {"teal", Hex(0x008080)},
    {"white", Hex(0xffffff)},  {"yellow", Hex(0xffff00)},
}};

enum class TagKind { Bold, Italic, Color, Size };

// The color and size fields mean something only on an opening tag of that kind; closers carry just
// their kind.
struct Tag {
    TagKind kind = TagKind::Bold;
    bool closing = false;
    Color color;
    int size = 0;
};

// Names match exactly, case included, so "Red" is refused and its tag stays as text.
bool ParseColorValue(std::string_view value, Color& out) {
    if (!value.empty() && value[0] == '#') return Color::FromHex(value.data(), value.size(), out);
    for (const NamedColor& named : kNamedColors)
        if (named.name == value) {
            out = named.color;
            return true;
        }
    return false;
}

bool ParseSizeValue(std::string_view value, int& out) {
    int size = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // from_chars stops at the first character that is not a digit: "12px" reads 12 but leaves
    // `end` at the 'p', so the value is refused. An empty value gives an error. The upper bound
    // also keeps the size within the uint16_t of StyledChar.
    if (error != std::errc() || end != value.data() + value.size() || size < 1 || size > kMaxSize) return false;
    out = size;
    return true;
}

// Reads the tag whose text (between '<' and '>') is `body`. False when it is not one of ours.
bool ParseTag(std::string_view body, Tag& tag) {
    // A closer is its bare name, so "/color=red" matches nothing here. On a false return `tag` may
    // already be partly written, so callers must drop it.
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
        if (body == "b")
            tag.kind = TagKind::Bold;
        else if (body == "i")
            tag.kind = TagKind::Italic;
        else if (body == "color")
            tag.kind = TagKind::Color;
        else if (body == "size")
            tag.kind = TagKind::Size;
        else
            return false;
        return true;
    }
    if (body == "b") {
        tag.kind = TagKind::Bold;
        return true;
    }
    if (body == "i") {
        tag.kind = TagKind::Italic;
        return true;
    }
    const size_t eq = body.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = body.substr(eq + 1);
    if (name == "color") {
        tag.kind = TagKind::Color;
        return ParseColorValue(value, tag.color);
    }
    if (name == "size") {
        tag.kind = TagKind::Size;
        return ParseSizeValue(value, tag.size);
    }
    return false;
}

// The end ('>') of a tag candidate starting at text[i] == '<', or npos.
size_t FindTagEnd(std::string_view text, size_t i) {
    const size_t limit = std::min(text.size(), i + kMaxTagLength);
    for (size_t k = i + 1; k < limit; ++k) {
        if (text[k] == '>') return k;
        // Stopping at the next '<' lets a real tag follow a stray one: in "a < b <b>c" the first
        // '<' fails here and the second is then tried on its own.
        if (text[k] == '<' || text[k] == '\n') return std::string_view::npos;
    }
    return std::string_view::npos;
}

// The tags open at a point of the text, and the style they add up to.
class TagStack {
public:
    TagStack(int baseSize, FontStyle baseStyle) : m_baseSize(baseSize), m_baseStyle(baseStyle) { Recompute(); }

    // Applies a tag; false when it cannot apply (closing with nothing of its kind open, or too deep).
    bool Apply(const Tag& tag) {
        if (!tag.closing) {
            if (m_open.size() >= kMaxOpenTags) return false;
            m_open.push_back(tag);
            Recompute();
            return true;
        }
        // Searches from the innermost tag outwards. The test runs before the decrement, so the
        // unsigned index ends cleanly at 0 and an empty stack skips the loop.
        for (size_t k = m_open.size(); k-- > 0;)
            if (m_open[k].kind == tag.kind) {
                // Tags opened after this one stay open and in order: closing b in [b, color, size]
                // leaves [color, size].
                m_open.erase(m_open.begin() + static_cast<std::ptrdiff_t>(k));
                Recompute();
                return true;
            }
        return false;
    }
    const StyledChar& style() const { return m_style; }

private:
    // Rebuilds the style from the base instead of undoing one tag, so a tag can be removed from
    // anywhere in the stack. Later entries overwrite color and size, so the innermost wins, while
    // bold and italic add up. The color field keeps its old value when hasColor is false, so check
    // that flag first.
    void Recompute() {
        m_style.size = static_cast<uint16_t>(std::clamp(m_baseSize, 1, kMaxSize));
        m_style.style = m_baseStyle;
        m_style.hasColor = false;
        for (const Tag& t : m_open) {
            switch (t.kind) {
            case TagKind::Bold:
                m_style.style = m_style.style | FontStyle::Bold;
                break;
            case TagKind::Italic:
                m_style.style = m_style.style | FontStyle::Italic;
                break;
            case TagKind::Color:
                m_style.hasColor = true, m_style.color = t.color;
                break;
            case TagKind::Size:
                m_style.size = static_cast<uint16_t>(t.size);
                break;
            }
        }
    }

    int m_baseSize;
    FontStyle m_baseStyle;
    std::vector<Tag> m_open;
    StyledChar m_style;
};

} // namespace

size_t RichText::TagLength(std::string_view text, size_t i) {
    if (i >= text.size() || text[i] != '<') return 0;
    const size_t end = FindTagEnd(text, i);
    if (end == std::string_view::npos) return 0;
    Tag tag;
    // For "<b>" at 0, `end` is 2, the body is the one byte at 1 and the length is 3.
    return ParseTag(text.substr(i + 1, end - i - 1), tag) ? end + 1 - i : 0;
}

// Needs i < text.size(). Each path moves `i` forward by at least one byte, which is what ends the
// loop in Parse.
char32_t RichText::DecodeUtf8(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    if ((lead & 0xe0) == 0xc0)
        length = 2, cp = lead & 0x1f;
    else if ((lead & 0xf0) == 0xe0)
        length = 3, cp = lead & 0x0f;
    else if ((lead & 0xf8) == 0xf0)
        length = 4, cp = lead & 0x07;
    // A length of 0 means the lead byte fits no pattern, such as a continuation byte on its own.
    // The size test must come before the loop below, which reads the following bytes unchecked.
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
        ++i;
        return 0xfffd;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char c = byte(i + static_cast<size_t>(k));
        if ((c & 0xc0) != 0x80) {
            ++i;
            return 0xfffd;
        }
        // Each continuation byte adds six bits: e4 bd a0 goes 0x4, 0x13d, 0x4f60.
        cp = (cp << 6) | (c & 0x3f);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    // kMinimum is indexed by sequence length. The bytes c0 af decode to 0x2f, below the 0x80 that
    // two bytes must reach, so they are refused.
    if (cp < kMinimum[length] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
        ++i;
        return 0xfffd;
    }
    i += static_cast<size_t>(length);
    return cp;
}

void RichText::Parse(std::string_view text, bool richText, int baseSize, FontStyle baseStyle,
                     std::vector<StyledChar>& out) {
    out.clear();
    TagStack tags(baseSize, baseStyle);
    for (size_t i = 0; i < text.size();) {
        if (richText && text[i] == '<') {
            if (const size_t end = FindTagEnd(text, i); end != std::string_view::npos) {
                Tag tag;
                // Apply must come last, since it changes the stack. When either call fails only
                // the '<' is emitted below, and the rest of the markup follows as plain
                // characters.
                if (ParseTag(text.substr(i + 1, end - i - 1), tag) && tags.Apply(tag)) {
                    i = end + 1;
                    continue;
                }
            }
        }
        StyledChar c = tags.style();
        // Must be set before DecodeUtf8, which moves `i` past the character.
        c.sourceIndex = static_cast<uint32_t>(i);
        c.codePoint = DecodeUtf8(text, i);
        out.push_back(c);
    }
}

int RichText::CountCharacters(std::string_view text, bool richText) {
    // Parsing is cheap next to layout; one code path keeps the count and the characters in step.
    thread_local std::vector<StyledChar> scratch;
    // Size and style do not affect the count, so these values are arbitrary. The scratch vector
    // keeps its capacity between calls on the same thread.
    Parse(text, richText, 14, FontStyle::Normal, scratch);
    return static_cast<int>(scratch.size());
}

} // namespace engine
