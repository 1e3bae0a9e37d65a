#include <array>
#include <cmath>

#include "engine/text/RichText.h"
#include "engine/tween/ValueTween.h"

namespace engine::detail {
namespace {

size_t CodePointLength(const std::string& s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = 1;
    if ((c >> 5) == 0x6)
        n = 2;
    else if ((c >> 4) == 0xE)
        n = 3;
    else if ((c >> 3) == 0x1E)
        n = 4;
    return std::min(n, s.size() - i); // a cut or broken sequence counts byte by byte
}

// The end of the tag starting at s[i] ('<'), or npos when it is not a tag. Only the tags the text
// draws as markup count: any other '<' is a character, typed out like the rest.
size_t TagEnd(const std::string& s, size_t i, bool richText) {
    if (!richText) return std::string::npos;
    const size_t length = RichText::TagLength(s, i);
    return length > 0 ? i + length - 1 : std::string::npos;
}

size_t VisibleCount(const std::string& s, bool richText) {
    size_t count = 0;
    for (size_t i = 0; i < s.size();) {
        if (size_t end = TagEnd(s, i, richText); end != std::string::npos) {
            i = end + 1;
            continue;
        }
        i += CodePointLength(s, i);
        ++count;
    }
    return count;
}

// Byte offset of the visible character number `n` (or the size when there are fewer).
size_t OffsetOfVisible(const std::string& s, size_t n, bool richText) {
    size_t count = 0;
    for (size_t i = 0; i < s.size();) {
        if (size_t end = TagEnd(s, i, richText); end != std::string::npos) {
            i = end + 1;
            continue;
        }
        if (count == n) return i;
        i += CodePointLength(s, i);
        ++count;
    }
    return s.size();
}

struct TagName {
    size_t pos = 0, length = 0;
};

// The name of the tag s[begin..end]: "<color=#fff>" → "color", "</b>" → "b".
TagName NameOf(const std::string& s, size_t begin, size_t end) {
    size_t p = begin + 1;
    if (p < end && s[p] == '/') ++p;
    size_t q = p;
    while (q < end && s[q] != '=' && s[q] != ' ')
        ++q;
    return {p, q - p};
}

} // namespace

TextTween::TextTween(Object* target, Getter getter, Setter setter, std::string endText, double duration, bool richText)
    : Tween(duration), m_getter(std::move(getter)), m_setter(std::move(setter)), m_to(std::move(endText)),
      m_richText(richText) {
    if (target) SetTarget(*target);
}

void TextTween::Compose(const std::string& from, const std::string& to, float t, bool richText, std::string& out) {
    out.clear();
    const size_t total = VisibleCount(to, richText);
    const size_t shown = t >= 1.0f ? total : static_cast<size_t>(std::floor(Clamp01(t) * static_cast<float>(total)));
    constexpr size_t kMaxOpen = 16; // deeper nesting is not closed for, but still copied
    std::array<TagName, kMaxOpen> open{};
    size_t openCount = 0;
    size_t count = 0;
    for (size_t i = 0; i < to.size();) {
        if (size_t end = TagEnd(to, i, richText); end != std::string::npos) {
            const bool closing = end > i + 1 && to[i + 1] == '/';
            if (count >= shown && !closing) break; // an opening tag after the cut belongs to hidden text
            const TagName name = NameOf(to, i, end);
            if (closing) {
                for (size_t k = openCount; k-- > 0;)
                    if (to.compare(open[k].pos, open[k].length, to, name.pos, name.length) == 0) {
                        openCount = k;
                        break;
                    }
            } else if (openCount < kMaxOpen && to[end - 1] != '/') {
                open[openCount++] = name;
            }
            out.append(to, i, end + 1 - i);
            i = end + 1;
            continue;
        }
        if (count >= shown) break;
        const size_t len = CodePointLength(to, i);
        out.append(to, i, len);
        i += len;
        ++count;
    }
    for (size_t k = openCount; k-- > 0;)
        out.append("</").append(to, open[k].pos, open[k].length).append(">");
    const size_t rest = OffsetOfVisible(from, shown, richText);
    if (rest < from.size()) out.append(from, rest, std::string::npos);
}

void TextTween::CaptureStart() {
    Object* obj = target();
    if (HasTarget() && !obj) return;
    m_from = m_getter ? m_getter(obj) : std::string();
    if (relative()) m_to = m_from + m_to;
    m_shown.reserve(m_from.size() + m_to.size() + 128);
}

bool TextTween::SeekInner(double, double to, bool) {
    Apply(m_duration > 0.0 ? static_cast<float>(to / m_duration) : 1.0f);
    return true;
}

void TextTween::Apply(float t) {
    Object* obj = target();
    if ((HasTarget() && !obj) || !m_setter) return;
    Compose(m_from, m_to, EaseValue(ease(), t), m_richText, m_shown);
    m_setter(obj, m_shown);
}

} // namespace engine::detail
