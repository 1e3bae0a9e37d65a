#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

// The kinds of value tween behind the factories of Tweens.h. Only the tween library's own files and
// shortcut files that need a special path (shake, punch, jump) include this header.
namespace engine::detail {

template <typename T> struct TweenMath {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& b) { return a + b; }
    static T Sub(const T& a, const T& b) { return a - b; }
};

// Rotations take the short way round; a relative end rotates from the start in local space.
template <> struct TweenMath<Quat> {
    static Quat Lerp(const Quat& a, const Quat& b, float t) { return Quat::Slerp(a, b, t); }
    static Quat Add(const Quat& a, const Quat& b) { return a * b; }
    static Quat Sub(const Quat&, const Quat&) { return Quat::Identity(); } // no incremental rotation
};

inline Vec3 AsVec3(const Vec3& v) {
    return v;
}
inline Vec3 AsVec3(const Vec2& v) {
    return Vec3(v);
}
template <typename T> T FromVec3(const Vec3& v) {
    if constexpr (std::is_same_v<T, Vec2>)
        return v.xy();
    else
        return v;
}

enum class PathKind : uint8_t {
    Straight, // from the start value to the end value
    Points,   // through offsets from the start value (shake, punch); ends back at the start
    Jump,     // straight, plus parabolic hops along +y
};

template <typename T> class ValueTween final : public Tween {
public:
    using Getter = std::function<T(Object*)>;
    using Setter = std::function<void(Object*, const T&)>;

    ValueTween(Object* target, Getter getter, Setter setter, T endValue, double duration)
        : Tween(duration), m_getter(std::move(getter)), m_setter(std::move(setter)), m_to(endValue) {
        if (target) SetTarget(*target);
    }

    // Offsets from the start value, first and last normally zero. Vector tweens only.
    void SetPoints(std::vector<Vec3> points, bool snapping) {
        m_kind = PathKind::Points;
        m_points = std::move(points);
        m_snapping = snapping;
    }
    void SetJump(float power, int jumps, bool snapping) {
        m_kind = PathKind::Jump;
        m_jumpPower = power;
        m_jumps = std::max(jumps, 1);
        m_snapping = snapping;
    }

protected:
    void CaptureStart() override {
        Object* obj = target();
        if (HasTarget() && !obj) return;
        if (m_getter) m_from = m_getter(obj);
        if (relative()) m_to = TweenMath<T>::Add(m_from, m_to);
    }
    bool SeekInner(double, double to, bool) override {
        Apply(m_duration > 0.0 ? static_cast<float>(to / m_duration) : 1.0f);
        return true;
    }
    void RewindInner() override { Apply(0.0f); }

private:
    void Apply(float t) {
        Object* obj = target();
        if ((HasTarget() && !obj) || !m_setter) return; // a nested tween whose target is gone sets nothing
        m_setter(obj, Evaluate(t));
    }

    T Evaluate(float t) const {
        const float e = EaseValue(ease(), t);
        T value = TweenMath<T>::Lerp(m_from, m_to, e);
        if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>) {
            if (m_kind == PathKind::Points) value = m_from + FromVec3<T>(PointAt(e));
            if (m_kind == PathKind::Jump) value = value + FromVec3<T>(Vec3(0, HopAt(t), 0));
            if (m_snapping) value = FromVec3<T>(Snapped(AsVec3(value)));
        }
        if (loopType() == LoopType::Incremental && loopIndex() > 0 && m_kind != PathKind::Points)
            value = TweenMath<T>::Add(value, Scaled(TweenMath<T>::Sub(m_to, m_from), static_cast<float>(loopIndex())));
        return value;
    }

    static T Scaled(const T& v, float s) {
        if constexpr (std::is_same_v<T, Quat>)
            return v;
        else
            return v * s;
    }

    Vec3 PointAt(float e) const {
        if (m_points.size() < 2) return {};
        const size_t segments = m_points.size() - 1;
        const float pos = Clamp01(e) * static_cast<float>(segments);
        const size_t i = std::min(static_cast<size_t>(pos), segments - 1);
        return Vec3::Lerp(m_points[i], m_points[i + 1], pos - static_cast<float>(i));
    }

    // Hops follow linear time, so the ease shapes the travel but not the arcs.
    float HopAt(float t) const {
        if (t <= 0.0f || t >= 1.0f) return 0.0f;
        const float hops = t * static_cast<float>(m_jumps);
        const float f = hops - std::floor(hops);
        return m_jumpPower * 4.0f * f * (1.0f - f);
    }

    static Vec3 Snapped(Vec3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

    Getter m_getter;
    Setter m_setter;
    T m_from{};
    T m_to{};
    PathKind m_kind = PathKind::Straight;
    std::vector<Vec3> m_points;
    float m_jumpPower = 0;
    int m_jumps = 1;
    bool m_snapping = false;
};

// Reveals a string: at progress t it shows the first round-down(t × n) visible characters of the end
// text, followed by what is left of the start text beyond them. With rich text, tags count as no
// characters, are copied whole, and tags left open by the cut are closed.
class TextTween final : public Tween {
public:
    using Getter = std::function<std::string(Object*)>;
    using Setter = std::function<void(Object*, const std::string&)>;

    TextTween(Object* target, Getter getter, Setter setter, std::string endText, double duration, bool richText);

    // The text shown at progress t, for a given start text (exposed for tests).
    static void Compose(const std::string& from, const std::string& to, float t, bool richText, std::string& out);

protected:
    void CaptureStart() override;
    bool SeekInner(double from, double to, bool fire) override;
    void RewindInner() override { Apply(0.0f); }

private:
    void Apply(float t);

    Getter m_getter;
    Setter m_setter;
    std::string m_from;
    std::string m_to;
    std::string m_shown; // reused every tick: no allocation once it has grown to the full text
    bool m_richText = true;
};

} // namespace engine::detail
