/*
 * Builds tweens that drive one property of a Transform or RectTransform. A public function picks a
 * getter and setter pair and hands it to Make, or to MakeAxis for a single component; Make creates
 * the ValueTween, registers it and returns a reference that can still be configured. Shakes and
 * punches also compute a list of offsets that starts and ends at zero and give it to the tween
 * through WithPoints, while jumps call SetJump. Both happen after registration but within the same
 * call, so the caller receives a tween that is fully set up.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/tween/ValueTween.h"

namespace engine::Tweens {
namespace {

using engine::detail::ValueTween;

// A value tween on `target` through plain functions of it: nothing is captured, nothing allocated.
template <typename T, typename Target>
ValueTween<T>& Make(Target& target, T (*get)(Target&), void (*set)(Target&, const T&), T end, float duration) {
    // The casts from Object down to Target have no runtime check. They hold because the object
    // handed to the tween is the same `target` that came in as a Target&.
    auto tween = std::make_unique<ValueTween<T>>(
        &target, [get](Object* o) { return get(static_cast<Target&>(*o)); },
        [set](Object* o, const T& v) { set(static_cast<Target&>(*o), v); }, end, duration);
    // Taken before the move below empties `tween`. Moving the unique_ptr hands over ownership but
    // leaves the ValueTween at the same address, so the reference stays good for as long as the
    // new owner keeps the tween.
    ValueTween<T>& ref = *tween;
    detail::Register(std::move(tween));
    return ref;
}

// The accessors read and write under one overloaded name, so these wrappers give each direction
// its own function, which can be passed by address or as a template argument.
Vec3 GetPosition(Transform& t) {
    return t.position();
}
void SetPosition(Transform& t, const Vec3& v) {
    t.position(v);
}
Vec3 GetLocalPosition(Transform& t) {
    return t.localPosition();
}
void SetLocalPosition(Transform& t, const Vec3& v) {
    t.localPosition(v);
}
Vec3 GetEuler(Transform& t) {
    return t.eulerAngles();
}
void SetEuler(Transform& t, const Vec3& v) {
    t.eulerAngles(v);
}
Vec3 GetLocalEuler(Transform& t) {
    return t.localEulerAngles();
}
void SetLocalEuler(Transform& t, const Vec3& v) {
    t.localEulerAngles(v);
}
// Rotation as a quaternion, used by RotateMode::Fast; the Euler wrappers above serve FastBeyond360
// and the rotation shakes and punches.
Quat GetRotation(Transform& t) {
    return t.rotation();
}
void SetRotation(Transform& t, const Quat& q) {
    t.rotation(q);
}
Quat GetLocalRotation(Transform& t) {
    return t.localRotation();
}
void SetLocalRotation(Transform& t, const Quat& q) {
    t.localRotation(q);
}
Vec3 GetScale(Transform& t) {
    return t.localScale();
}
void SetScale(Transform& t, const Vec3& v) {
    t.localScale(v);
}
Vec2 GetAnchored(RectTransform& r) {
    return r.anchoredPosition();
}
void SetAnchored(RectTransform& r, const Vec2& v) {
    r.anchoredPosition(v);
}
Vec3 GetAnchored3D(RectTransform& r) {
    return r.anchoredPosition3D();
}
void SetAnchored3D(RectTransform& r, const Vec3& v) {
    r.anchoredPosition3D(v);
}
Vec2 GetSizeDelta(RectTransform& r) {
    return r.sizeDelta();
}
void SetSizeDelta(RectTransform& r, const Vec2& v) {
    r.sizeDelta(v);
}

// One axis of a vector property, the other axes left as they are at each step.
template <int Axis, typename Target, typename V, V (*Get)(Target&), void (*Set)(Target&, const V&)> struct AxisOf {
    // Indexing from &v.x needs x, y and z to be consecutive floats in that order. Axis must also
    // exist in V: 0 to 2 for Vec3, but only 0 or 1 for Vec2.
    static float GetAxis(Target& t) {
        const V v = Get(t);
        return (&v.x)[Axis];
    }
    static void SetAxis(Target& t, const float& value) {
        // Read afresh at each step, not kept from the start, so tweens on different axes can run
        // together. With a stored vector, a MoveX would keep putting back the old y under a
        // running MoveY.
        V v = Get(t);
        (&v.x)[Axis] = value;
        Set(t, v);
    }
};

template <int Axis, typename Target, typename V, V (*Get)(Target&), void (*Set)(Target&, const V&)>
Tween& MakeAxis(Target& target, float end, float duration) {
    using A = AxisOf<Axis, Target, V, Get, Set>;
    return Make<float, Target>(target, &A::GetAxis, &A::SetAxis, end, duration);
}

// A random unit vector, in the xy plane when flat. Otherwise z is drawn evenly and the angle
// around it separately: bands of equal height on a sphere have equal area, so directions do not
// bunch up at the poles as they would with two random angles.
Vec3 RandomDirection(bool flat) {
    if (flat) {
        const float a = detail::RandomValue() * 2.0f * kPi;
        return {std::cos(a), std::sin(a), 0};
    }
    const float z = detail::RandomValue() * 2.0f - 1.0f;
    const float a = detail::RandomValue() * 2.0f * kPi;
    // Rounding could take 1 - z * z slightly below zero near the poles; the max keeps sqrt from
    // returning NaN.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// `dir` turned by up to `degrees` in a random direction (about z when flat).
Vec3 Stray(Vec3 dir, float degrees, bool flat) {
    // The angle is signed, so the turn goes either way by up to `degrees`. A rotation keeps the
    // length, so a unit `dir` gives a unit result.
    if (flat) {
        const float a = (detail::RandomValue() * 2.0f - 1.0f) * degrees * kDegToRad;
        return {dir.x * std::cos(a) - dir.y * std::sin(a), dir.x * std::sin(a) + dir.y * std::cos(a), 0};
    }
    const Vec3 r = RandomDirection(false);
    // Removing the part of `r` along `dir` leaves a vector at right angles to it, which requires
    // `dir` to have length 1. Blending the two by cosine and sine then gives a unit vector at
    // exactly angle `a` from `dir`. The angle needs no sign here, as `side` already points any way
    // around. With 0 degrees the result is `dir` itself.
    const Vec3 side = (r - dir * Vec3::Dot(r, dir)).Normalized();
    const float a = detail::RandomValue() * degrees * kDegToRad;
    return dir * std::cos(a) + side * std::sin(a);
}

// Number of offsets between the two zero ends. Negative inputs count as zero, and the result is at
// least 1: vibrato 10 over 0.5 s gives 5, while over 0.04 s it gives 0.4, which rounds to 0 and is
// raised to 1. The upper limit bounds the size of the point list.
int StepCount(float duration, int vibrato) {
    const float n = std::round(static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.0f));
    return std::clamp(static_cast<int>(n), 1, 10000);
}

template <typename T, typename Target>
Tween& WithPoints(ValueTween<T>& tween, std::vector<Vec3> points, bool snapping) {
    tween.SetPoints(std::move(points), snapping);
    // Only a default: the same tween is returned, so a SetEase chained by the caller comes later
    // and replaces it.
    tween.SetEase(Ease::Linear);
    return tween;
}

} // namespace

namespace detail {

std::vector<Vec3> ShakePoints(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    const int n = StepCount(duration, vibrato);
    // With no z strength, directions are drawn in the xy plane. A 3D direction would lose its z
    // part in the scaling below, leaving some offsets much shorter than others.
    const bool flat = strength.z == 0.0f;
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vec3> points;
    points.reserve(static_cast<size_t>(n) + 2);
    points.push_back({});
    Vec3 dir = RandomDirection(flat);
    for (int i = 0; i < n; ++i) {
        // The first direction is free; later ones start from the reverse of the previous, so the
        // value swings across its start point rather than wandering on one side.
        if (i > 0) dir = Stray(-dir, randomness, flat);
        // Falls in equal steps but does not reach zero by itself: for n = 5 it is 1, 0.8, 0.6,
        // 0.4, 0.2, and the closing zero point does the rest.
        const float amplitude = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
        // `dir` has length 1, so no component exceeds 1 and each axis stays within its own
        // strength.
        points.push_back(Vec3::Scale(dir * amplitude, strength));
    }
    points.push_back({});
    return points;
}

// Even steps go toward `punch`, odd ones the opposite way scaled by elasticity, so n counts
// forward and backward swings together. For a punch of 10, n = 4 and elasticity 0.5 the offsets
// are 10, -3.75, 5, -1.25 between the two zeros. With elasticity 0 the odd steps just return to
// the start.
std::vector<Vec3> PunchPoints(Vec3 punch, float duration, int vibrato, float elasticity) {
    const int n = StepCount(duration, vibrato);
    elasticity = Clamp01(elasticity);
    std::vector<Vec3> points;
    points.reserve(static_cast<size_t>(n) + 2);
    points.push_back({});
    for (int i = 0; i < n; ++i) {
        const float amplitude = static_cast<float>(n - i) / static_cast<float>(n);
        points.push_back(punch * (amplitude * (i % 2 == 0 ? 1.0f : -elasticity)));
    }
    points.push_back({});
    return points;
}

} // namespace detail

Tween& Move(Transform& t, Vec3 end, float duration) {
    return Make(t, &GetPosition, &SetPosition, end, duration);
}
Tween& MoveX(Transform& t, float end, float d) {
    return MakeAxis<0, Transform, Vec3, GetPosition, SetPosition>(t, end, d);
}
Tween& MoveY(Transform& t, float end, float d) {
    return MakeAxis<1, Transform, Vec3, GetPosition, SetPosition>(t, end, d);
}
Tween& MoveZ(Transform& t, float end, float d) {
    return MakeAxis<2, Transform, Vec3, GetPosition, SetPosition>(t, end, d);
}

Tween& LocalMove(Transform& t, Vec3 end, float duration) {
    return Make(t, &GetLocalPosition, &SetLocalPosition, end, duration);
}
Tween& LocalMoveX(Transform& t, float end, float d) {
    return MakeAxis<0, Transform, Vec3, GetLocalPosition, SetLocalPosition>(t, end, d);
}
Tween& LocalMoveY(Transform& t, float end, float d) {
    return MakeAxis<1, Transform, Vec3, GetLocalPosition, SetLocalPosition>(t, end, d);
}
Tween& LocalMoveZ(Transform& t, float end, float d) {
    return MakeAxis<2, Transform, Vec3, GetLocalPosition, SetLocalPosition>(t, end, d);
}

// Beyond 360 the angles are tweened as plain numbers, so going from 0 to 350 passes through 175.
// The other mode converts the end to a quaternion first, which drops whole turns: 350 is the same
// orientation as -10, and 720 the same as 0.
Tween& Rotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360) return Make(t, &GetEuler, &SetEuler, endEuler, duration);
    return Make(t, &GetRotation, &SetRotation, Quat::Euler(endEuler), duration);
}

Tween& LocalRotate(Transform& t, Vec3 endEuler, float duration, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360) return Make(t, &GetLocalEuler, &SetLocalEuler, endEuler, duration);
    return Make(t, &GetLocalRotation, &SetLocalRotation, Quat::Euler(endEuler), duration);
}

Tween& Scale(Transform& t, Vec3 end, float duration) {
    return Make(t, &GetScale, &SetScale, end, duration);
}
Tween& Scale(Transform& t, float end, float duration) {
    return Scale(t, Vec3{end, end, end}, duration);
}

Tween& AnchorPos(RectTransform& r, Vec2 end, float duration) {
    return Make(r, &GetAnchored, &SetAnchored, end, duration);
}
Tween& AnchorPosX(RectTransform& r, float end, float d) {
    return MakeAxis<0, RectTransform, Vec2, GetAnchored, SetAnchored>(r, end, d);
}
Tween& AnchorPosY(RectTransform& r, float end, float d) {
    return MakeAxis<1, RectTransform, Vec2, GetAnchored, SetAnchored>(r, end, d);
}
Tween& AnchorPos3D(RectTransform& r, Vec3 end, float duration) {
    return Make(r, &GetAnchored3D, &SetAnchored3D, end, duration);
}
Tween& SizeDelta(RectTransform& r, Vec2 end, float duration) {
    return Make(r, &GetSizeDelta, &SetSizeDelta, end, duration);
}

Tween& ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool snapping,
                     bool fadeOut) {
    // The zero end value is a placeholder; the motion comes from the offsets given to WithPoints,
    // relative to the value at the start.
    auto& tween = Make(t, &GetLocalPosition, &SetLocalPosition, Vec3{}, duration);
    return WithPoints<Vec3, Transform>(tween, detail::ShakePoints(duration, strength, vibrato, randomness, fadeOut),
                                       snapping);
}
// Duration and strength are both floats here, so swapping them still compiles. A nonzero strength
// also shakes z, which makes the directions three-dimensional.
Tween& ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                     bool fadeOut) {
    return ShakePosition(t, duration, Vec3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut);
}

Tween& ShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    // Shakes Euler angles rather than the quaternion, so strength is in degrees per axis and
    // offsets can be added as numbers.
    auto& tween = Make(t, &GetLocalEuler, &SetLocalEuler, Vec3{}, duration);
    return WithPoints<Vec3, Transform>(tween, detail::ShakePoints(duration, strength, vibrato, randomness, fadeOut),
                                       false);
}
Tween& ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeRotation(t, duration, Vec3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween& ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    auto& tween = Make(t, &GetScale, &SetScale, Vec3{}, duration);
    return WithPoints<Vec3, Transform>(tween, detail::ShakePoints(duration, strength, vibrato, randomness, fadeOut),
                                       false);
}
Tween& ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeScale(t, duration, Vec3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween& ShakeAnchorPos(RectTransform& r, float duration, Vec2 strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
    // The points are computed as Vec3 even for this Vec2 property, hence the widened strength.
    auto& tween = Make(r, &GetAnchored, &SetAnchored, Vec2{}, duration);
    return WithPoints<Vec2, RectTransform>(
        tween, detail::ShakePoints(duration, Vec3(strength), vibrato, randomness, fadeOut), snapping);
}
Tween& ShakeAnchorPos(RectTransform& r, float duration, float strength, int vibrato, float randomness, bool snapping,
                      bool fadeOut) {
    return ShakeAnchorPos(r, duration, Vec2{strength, strength}, vibrato, randomness, snapping, fadeOut);
}

// Unlike the shakes, punches take the vector before the duration, and PunchPoints follows the same
// order.
Tween& PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity, bool snapping) {
    auto& tween = Make(t, &GetLocalPosition, &SetLocalPosition, Vec3{}, duration);
    return WithPoints<Vec3, Transform>(tween, detail::PunchPoints(punch, duration, vibrato, elasticity), snapping);
}
Tween& PunchRotation(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    auto& tween = Make(t, &GetLocalEuler, &SetLocalEuler, Vec3{}, duration);
    return WithPoints<Vec3, Transform>(tween, detail::PunchPoints(punch, duration, vibrato, elasticity), false);
}
Tween& PunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    auto& tween = Make(t, &GetScale, &SetScale, Vec3{}, duration);
    return WithPoints<Vec3, Transform>(tween, detail::PunchPoints(punch, duration, vibrato, elasticity), false);
}
Tween& PunchAnchorPos(RectTransform& r, Vec2 punch, float duration, int vibrato, float elasticity, bool snapping) {
    auto& tween = Make(r, &GetAnchored, &SetAnchored, Vec2{}, duration);
    return WithPoints<Vec2, RectTransform>(tween, detail::PunchPoints(Vec3(punch), duration, vibrato, elasticity),
                                           snapping);
}

// Here `end` is the real destination. The ease is left alone, so unlike shakes and punches a jump
// is not made linear.
Tween& Jump(Transform& t, Vec3 end, float jumpPower, int numJumps, float duration, bool snapping) {
    auto& tween = Make(t, &GetPosition, &SetPosition, end, duration);
    tween.SetJump(jumpPower, numJumps, snapping);
    return tween;
}
Tween& LocalJump(Transform& t, Vec3 end, float jumpPower, int numJumps, float duration, bool snapping) {
    auto& tween = Make(t, &GetLocalPosition, &SetLocalPosition, end, duration);
    tween.SetJump(jumpPower, numJumps, snapping);
    return tween;
}
Tween& AnchorJump(RectTransform& r, Vec2 end, float jumpPower, int numJumps, float duration, bool snapping) {
    auto& tween = Make(r, &GetAnchored, &SetAnchored, end, duration);
    tween.SetJump(jumpPower, numJumps, snapping);
    return tween;
}

} // namespace engine::Tweens
