/*
 * Collects helpers for timing, text, colours, geometry and scene objects. The text and geometry
 * functions work on their arguments alone, while Except also reads the player's text speed. The
 * component and sprite getters share caches that live for the whole program until
 * GameExtension::Init empties them. The transform helpers change children at once or start tweens
 * that go on after the call returns, so their callbacks check that the object is still there.
 */
#include "framework/util/Extensions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/settings/GameSettingManager.h"

namespace game {

// Gives ori / value in seconds, divided by the text speed unless that is ignored. Except(10, 4,
// true) is 2.5; with a text speed of 2 and the flag false it is 1.25.
float IntExternsion::Except(int ori, int value, bool ignoreTextSpeed) {
    // Avoids the division by zero; the result is no time at all.
    if (value == 0) return 0.0f;
    float seconds = static_cast<float>(ori) / static_cast<float>(value);
    if (!ignoreTextSpeed) {
        const float speed = GameSettingManager::Instance().textSpeed();
        // A speed of 0 or less leaves the time unscaled.
        if (speed > 0.0f) seconds /= speed;
    }
    return seconds;
}

std::string GameExtension::TranslateToDateTime(float seconds) {
    // A play time beyond a hundred million hours is no play time; NaN and the infinities are none either.
    constexpr float kLimit = 3.6e11f;
    // Written as a negated <= because comparisons with NaN are false, so NaN lands in this branch
    // too. The check has to precede the integer conversion, which is undefined for values that
    // don't fit.
    if (!(std::fabs(seconds) <= kLimit)) {
        engine::Log::Warning("GameExtension: play time " + std::to_string(seconds) +
                             " s is out of range; 00:00:00 shown");
        seconds = 0;
    }
    const long long t = static_cast<long long>(seconds); // toward zero
    char buf[48];
    // Hours aren't wrapped into days and may take more than two digits: 3725.9 gives 01:02:05 and
    // 360000 gives 100:00:00.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", t / 3600, (t / 60) % 60, t % 60);
    return buf;
}

int StringExtension::GetLineCount(std::string_view str) {
    // Counts breaks plus one, so an empty string is one line and "a\n" is two.
    int lines = 1;
    for (char c : str)
        lines += c == '\n';
    return lines;
}

namespace {

// Length in bytes of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
size_t Utf8Length(unsigned char lead) {
    // The high bits of the first byte give the length: 0xxxxxxx, 110xxxxx, 1110xxxx and 11110xxx
    // stand for 1 to 4 bytes. A continuation byte, 10xxxxxx, matches none of them and is stepped
    // over singly.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

uint32_t DecodeAt(std::string_view s, size_t i, size_t len) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    // A sequence cut off by the end of the text reads as the replacement character instead of
    // reading past the end.
    if (i + len > s.size()) return 0xFFFD;
    switch (len) {
    case 1:
        return b(0);
    case 2:
        return ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
    case 3:
        // Takes 4 bits from the first byte and 6 from each other: E5 91 A8 becomes 0x5468, 周.
        return ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    default:
        return ((b(0) & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) | (b(3) & 0x3Fu);
    }
}

// Keeps empty fields, so positions stay fixed: "a//b" gives "a", "" and "b", and an empty string
// gives one empty field. The parts are views into s and mustn't outlive it.
std::vector<std::string_view> SplitSlash(std::string_view s) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t slash = s.find('/', start);
        parts.push_back(s.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Returns 1 for Monday to 7 for Sunday, and 0 for any other text; callers test for 0 before using
// the number minus one as an index.
int WeekNumber(std::string_view name) {
    static constexpr std::string_view kNames[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
    for (int i = 0; i < 7; ++i)
        if (name == kNames[i]) return i + 1;
    return 0;
}

} // namespace

// Copies the text and adds a line break each time the width reaches len. Characters above code 254
// count as 2, others as 1, and tags in <...> as nothing. "abcdef" with len 4 becomes "abcd\nef"
// and lines is 2. As the test follows the character, a wide one can take a line one past len: 1 +
// 2 + 2 is 5 for len 4.
std::string StringExtension::SplitByLength(std::string_view str, int len, int& lines) {
    std::string out;
    out.reserve(str.size() + str.size() / 8);
    lines = 1;
    int width = 0;
    bool inTag = false;
    for (size_t i = 0; i < str.size();) {
        const size_t n = Utf8Length(static_cast<unsigned char>(str[i]));
        const uint32_t code = DecodeAt(str, i, n);
        // At a cut-off sequence substr stops at the end of the text, and i then moves past it and
        // ends the loop.
        out.append(str.substr(i, n));
        i += n;
        if (code == '<') inTag = true;
        // The closing '>' is tested as well so that it takes no width either.
        if (inTag || code == '>') {
            if (code == '>') inTag = false;
            continue;
        }
        // A break already in the text starts a new count.
        if (code == '\n') {
            ++lines;
            width = 0;
            continue;
        }
        width += code > 254 ? 2 : 1;
        if (width >= len) {
            // No break after the last character: "abcd" with len 4 stays one line.
            if (i < str.size()) {
                out.push_back('\n');
                ++lines;
            }
            width = 0;
        }
    }
    return out;
}

// "2020/4/5/周日" gives year "2020", mounth "4", day "5", weekNum 7, "SUN" and "星期日". Missing fields
// keep the defaults of TimeParts, and an unknown weekday gives weekNum 0 and leaves both names
// alone.
StringExtension::TimeParts StringExtension::SpliteTimeData(std::string_view time) {
    static constexpr const char* kShort[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
    static constexpr const char* kLong[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    TimeParts parts;
    const auto fields = SplitSlash(time);
    if (fields.size() > 0) parts.year = fields[0];
    if (fields.size() > 1) parts.mounth = fields[1];
    if (fields.size() > 2) parts.day = fields[2];
    const int week = fields.size() > 3 ? WeekNumber(fields[3]) : 0;
    parts.weekNum = week;
    if (week > 0) {
        parts.week = kShort[week - 1];
        parts.CNweek = kLong[week - 1];
    }
    return parts;
}

// The numeric form skips the year. A field that is missing or can't be read becomes 0.
void StringExtension::SpliteTimeData(std::string_view time, int& mounth, int& day, int& weekNum) {
    const auto fields = SplitSlash(time);
    auto parse = [](std::string_view s) {
        int v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // from_chars stops at the first non-digit, so "04" gives 4 and "7x" gives 7; text without
        // leading digits, or a number too large for int, gives 0.
        return ec == std::errc() ? v : 0;
    };
    mounth = fields.size() > 1 ? parse(fields[1]) : 0;
    day = fields.size() > 2 ? parse(fields[2]) : 0;
    weekNum = fields.size() > 3 ? WeekNumber(fields[3]) : 0;
}

engine::Color ColorHexExtension::HexColorToColor(std::string_view hex) {
    engine::Color c;
    // The length is checked first, so six digits without alpha, or eight with a leading '#', are
    // turned down and give white.
    if (hex.size() != 8 || !engine::Color::FromHex(hex.data(), hex.size(), c)) {
        engine::Log::Warning("ColorHexExtension: not an RRGGBBAA colour: '" + std::string(hex) + "'");
        return engine::Color::White();
    }
    return c;
}

// Crosses the endless lines through p1-p2 and p3-p4, not the segments, so the point may lie
// outside both. For (0,0)-(4,4) and (0,3)-(3,0), x is 36 / 24 = 1.5 and y is -36 / -24 = 1.5,
// which returns (1, 1).
engine::Vec2 MathfExternsion::GetIntersection(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4) {
    const float dx1 = p2.x - p1.x, dy1 = p2.y - p1.y, dx2 = p4.x - p3.x, dy2 = p4.y - p3.y;
    const float denomX = dy1 * dx2 - dx1 * dy2;
    const float denomY = dx1 * dy2 - dy1 * dx2;
    // Both denominators are 0 when the lines are parallel or a pair of points coincides.
    if (denomX == 0.0f || denomY == 0.0f) return {};
    const float numX = dx1 * dx2 * (p3.y - p1.y) + dy1 * dx2 * p1.x - dx1 * dy2 * p3.x;
    const float numY = dy1 * dy2 * (p3.x - p1.x) + dx1 * dy2 * p1.y - dy1 * dx2 * p3.y;
    const double x = static_cast<double>(numX) / static_cast<double>(denomX);
    const double y = static_cast<double>(numY) / static_cast<double>(denomY);
    // Fractions are cut toward zero, so -3.9 becomes -3.
    return {static_cast<float>(std::trunc(x)), static_cast<float>(std::trunc(y))};
}

// Finds where a ray from the centre of a 1920×1080 area meets its border. Angles are in degrees,
// clockwise from straight up, so 90 points right. An angle outside 0 to 360 yields a default Vec2.
engine::Vec2 ScreenExtension::GetScreenEdgePoint(float angle) {
    using engine::Vec2;
    const Vec2 topLeft{-960, 540}, topRight{960, 540}, bottomRight{960, -540}, bottomLeft{-960, -540};
    // The angle from straight up to the top right corner; the other corners lie at 180 - c, 180 +
    // c and 360 - c.
    const float c = std::atan2(960.0f, 540.0f) * engine::kRadToDeg; // about 60.64 degrees
    const float rad = angle * engine::kDegToRad;
    const Vec2 direction = Vec2{std::sin(rad), std::cos(rad)} * 1101.4536f;
    const Vec2 origin{0, 0};
    // The top edge spans the wrap at 360 and so needs two ranges. The edge must be picked by
    // angle, because GetIntersection would also accept a point beyond its ends.
    if ((angle >= 0 && angle < c) || (angle > 360 - c && angle <= 360))
        return MathfExternsion::GetIntersection(topLeft, topRight, origin, direction);
    if (angle > c && angle < 180 - c) return MathfExternsion::GetIntersection(topRight, bottomRight, origin, direction);
    if (angle > 180 - c && angle < 180 + c)
        return MathfExternsion::GetIntersection(bottomRight, bottomLeft, origin, direction);
    if (angle > 180 + c && angle < 360 - c)
        return MathfExternsion::GetIntersection(bottomLeft, topLeft, origin, direction);
    return {};
}

} // namespace game

namespace game {

namespace {

// Keyed by instance id, which no later object reuses.
template <typename T> using ComponentCache = std::unordered_map<uint64_t, engine::Ref<T>>;

ComponentCache<engine::Text> s_objectTexts;
ComponentCache<engine::Image> s_objectImages;
ComponentCache<engine::RectTransform> s_objectRectTransforms;
// Keyed by the texture's address; the map shares ownership of each sprite until Init drops it.
std::unordered_map<const engine::Texture*, std::shared_ptr<engine::Sprite>> s_texture2DTOSprite;

// Looks up by object and fetches only when the entry is empty, dead or being destroyed. A failed
// fetch isn't remembered as final: the next call tries again, so a component added later is found.
template <typename T, typename Fetch> T* Cached(ComponentCache<T>& cache, engine::SceneObject* obj, Fetch fetch) {
    if (!obj) return nullptr;
    engine::Ref<T>& entry = cache[obj->instanceId()];
    if (T* live = entry.Get(); live && !live->IsDestroying()) return live;
    entry = engine::Ref<T>(fetch(*obj));
    return entry.Get();
}

} // namespace

void GameExtension::Init() {
    s_objectTexts = {};
    s_objectImages = {};
    s_objectRectTransforms = {};
    s_texture2DTOSprite = {};
}

engine::Text* GameExtension::GetText(engine::SceneObject* obj) {
    return Cached(s_objectTexts, obj, [](engine::SceneObject& o) { return o.GetComponent<engine::Text>(); });
}

engine::Image* GameExtension::GetImage(engine::SceneObject* obj) {
    return Cached(s_objectImages, obj, [](engine::SceneObject& o) { return o.GetComponent<engine::Image>(); });
}

engine::RectTransform* GameExtension::GetRectTransform(engine::SceneObject* obj) {
    return Cached(s_objectRectTransforms, obj, [](engine::SceneObject& o) { return o.rectTransform(); });
}

std::shared_ptr<engine::Sprite> GameExtension::GetSprite(const std::shared_ptr<engine::Texture>& tex) {
    if (!tex) return nullptr;
    std::shared_ptr<engine::Sprite>& entry = s_texture2DTOSprite[tex.get()];
    // The sprite covers the whole texture with its pivot in the middle.
    if (!entry) entry = engine::Sprite::Create(tex, engine::Rect{0, 0, tex->size().x, tex->size().y}, {0.5f, 0.5f});
    return entry;
}

// isRemove destroys the children and takes precedence over fade. Otherwise active children are
// switched off, either at once or, with fade and an Image, after kFadeTime.
void TransformExtension::ClearAllChildren(engine::Transform* trans, bool isRemove, bool fade) {
    if (!trans) return;
    for (const engine::Ref<engine::SceneObject>& ref : trans->owner().ChildRefs()) {
        engine::SceneObject* child = ref.Get();
        if (!child) continue;
        if (isRemove) {
            child->Destroy();
            continue;
        }
        if (!child->activeSelf()) continue;
        engine::Image* image = fade ? GameExtension::GetImage(child) : nullptr;
        if (!image) {
            child->SetActive(false);
            continue;
        }
        // The colour keeps its red, green and blue. After the fade the image still has alpha 0.
        engine::Color clear = image->color();
        clear.a = 0;
        engine::Tweens::To(
            *image, [](engine::Image& i) { return i.color(); }, [](engine::Image& i, engine::Color c) { i.color(c); },
            clear, kFadeTime)
            .OnComplete([ref] {
                if (engine::SceneObject* done = ref.Get()) done->SetActive(false);
            });
    }
}

void TransformExtension::DisActiveChildren(engine::Transform* trans) {
    if (!trans) return;
    for (const engine::Ref<engine::SceneObject>& ref : trans->owner().ChildRefs())
        if (engine::SceneObject* child = ref.Get()) child->SetActive(false);
}

// Shows one page of children and returns the page really shown. With 7 children, 3 per page and
// page 5, there are 3 pages, so page 3 is shown: only index 6 is active, up is on and down is off.
// A null trans or one without children returns 1 and leaves the buttons alone.
int TransformExtension::ShowPage(engine::Transform* trans, int pageCounts, int page, engine::SceneObject* up,
                                 engine::SceneObject* down) {
    if (!trans) return 1;
    const int children = static_cast<int>(trans->owner().childCount());
    if (children == 0) return 1;
    if (pageCounts < 1 || page < 1) {
        engine::Log::Warning("TransformExtension.ShowPage: page " + std::to_string(page) + " of " +
                             std::to_string(pageCounts) + " per page on " + trans->owner().Path() + "; read as 1");
        pageCounts = std::max(pageCounts, 1);
        page = std::max(page, 1);
    }
    // Rounds up, so a partly filled last page counts.
    const int pages = (children + pageCounts - 1) / pageCounts;
    const int shown = std::min(page, pages);
    const int first = (shown - 1) * pageCounts;
    const int last = shown * pageCounts - 1;
    int index = 0;
    for (const engine::Ref<engine::SceneObject>& ref : trans->owner().ChildRefs()) {
        if (engine::SceneObject* child = ref.Get()) child->SetActive(index >= first && index <= last);
        // Counted for empty references too, so each child keeps its place in the paging.
        ++index;
    }
    const bool single = pageCounts >= children;
    if (up) up->SetActive(!single && shown > 1);
    if (down) down->SetActive(!single && shown < pages);
    return shown;
}

namespace {

// The endless shake is one looping tween: each loop goes out to a random offset and back (linear), and
// the next loop draws a new offset from where the transform then stands. Made once, it allocates nothing
// while it shakes.
struct ShakeState {
    engine::Vec3 base;
    engine::Vec3 offset;
    float amp = 0;
    engine::Vec3 scale;
    float weight = 0; // of the offset in the position last set

    // Takes the shake's current share out of the position before drawing a new offset: at x 5 with
    // offset 2 and weight 0.5, the base is 4.
    void NextRound(const engine::Transform& trans) {
        // Maps 0..1 to -amp..amp; 0.75 with amp 4 gives 2.
        auto draw = [this] { return (engine::Tweens::detail::RandomValue() * 2.0f - 1.0f) * amp; };
        const float x = draw();
        const float y = draw();
        const float z = draw();
        // Where the transform stands without this shake's share (others may move it too).
        base = trans.localPosition() - offset * weight;
        // The old share is gone from base, and the new offset hasn't been applied yet.
        weight = 0;
        offset = {x * scale.x, y * scale.y, z * scale.z};
    }
};

} // namespace

// One round lasts 2 / freq seconds, so freq 10 goes out in 0.1 s and back in 0.1 s. The call
// returns at once and the tween has no end of its own.
void TransformExtension::DOPunchShake(engine::Transform* trans, float freq, float amp, engine::Vec3 shakeScale) {
    if (!trans) return;
    // Negated so that NaN is refused along with 0 and negative values, before it reaches the
    // division.
    if (!(freq > 0.0f)) {
        engine::Log::Warning("TransformExtension.DOPunchShake: frequency " + std::to_string(freq) + " on " +
                             trans->owner().Path() + "; no shake");
        return;
    }
    // Shared by the setter and the step callback, which both outlive this call.
    auto state = std::make_shared<ShakeState>();
    state->amp = amp;
    state->scale = shakeScale;
    // The first offset must be drawn here, since the callback below runs only after a finished
    // round.
    state->NextRound(*trans);
    // Progress runs 0 → 1 over a round; the offset's weight rises to 1 at half way and falls back to 0.
    engine::Tweens::To(
        *trans, [] { return 0.0f; },
        [state](engine::Transform& t, float progress) {
            // Progress 0.25 gives 0.5, 0.5 gives 1 and 0.75 gives 0.5 again.
            state->weight = 1.0f - std::abs(2.0f * progress - 1.0f);
            t.localPosition(state->base + state->offset * state->weight);
        },
        1.0f, 2.0f / freq)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .OnStepComplete([state, ref = engine::Ref<engine::Transform>(trans)] {
            if (engine::Transform* t = ref.Get()) state->NextRound(*t);
        });
}

} // namespace game
