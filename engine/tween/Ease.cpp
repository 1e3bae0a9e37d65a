/*
 * Turns the linear progress of a tween into eased progress, one formula per curve. EaseValue
 * clamps t first, so the helpers work on values from 0 to 1, and then picks the curve. Apart from
 * the sine curve, the in-out forms join two half-size copies of an in curve through InOut. Nothing
 * is stored between calls, so the result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kBackOvershoot = 1.70158f; // about a 10% overshoot
// InOut halves the height of its curve, so the in-out form needs a larger constant to keep the
// same dip: 1.70158 dips by about 0.1, while 2.5949 dips by about 0.2, which halves to 0.1 again.
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f; // one loop's share of the duration
constexpr float kElasticPeriodInOut = 0.3f * 1.5f;

float OutBounce(float t) {
    // Four parabolic arcs of falling height; 2.75 and 7.5625 place them so the curve ends at 1.
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    // Each later arc is shifted to its own lowest point. This one is down at 0.75 when t is 1.5 /
    // 2.75 and back at 1 when t is 2 / 2.75; at t = 0.5 it gives 0.015625 + 0.75 = 0.765625.
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InElastic(float t, float period) {
    // The wave has not died out at t = 0, where the formula would give about -0.0005, so both ends
    // are returned exactly.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = period / 4.0f; // amplitude 1: the wave starts at its zero crossing
    t -= 1.0f;
    return -(std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period));
}

float OutElastic(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period) + 1.0f;
}

// The in-out forms run the in curve over the first half and its mirror over the second.
template <typename InCurve> float InOut(float t, InCurve in) {
    // The halves meet at 0.5 only if `in` gives 1 at 1. For a square at t = 0.75 the second half
    // gives 1 - 0.25 * 0.5 = 0.875.
    return t < 0.5f ? in(t * 2.0f) * 0.5f : 1.0f - in((1.0f - t) * 2.0f) * 0.5f;
}

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

float OutPower(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}

} // namespace

float EaseValue(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
        return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
        return Power(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOut(t, [](float x) { return Power(x, 2); });
    case Ease::InCubic:
        return Power(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOut(t, [](float x) { return Power(x, 3); });
    case Ease::InQuart:
        return Power(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOut(t, [](float x) { return Power(x, 4); });
    case Ease::InQuint:
        return Power(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOut(t, [](float x) { return Power(x, 5); });
    // The exponential curves are cut to exactly 0 and 1 at the ends (2^-10 would leave a jump).
    case Ease::InExpo:
        return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f || t >= 1.0f) return t;
        return InOut(t, [](float x) { return std::pow(2.0f, 10.0f * (x - 1.0f)); });
    case Ease::InCirc:
        // The clamp above keeps the value under the root from going negative.
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return InOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });
    case Ease::InBack:
        return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
    }
    case Ease::InOutBack:
        return InOut(t, [](float x) { return x * x * ((kBackOvershootInOut + 1.0f) * x - kBackOvershootInOut); });
    case Ease::InElastic:
        return InElastic(t, kElasticPeriod);
    case Ease::OutElastic:
        return OutElastic(t, kElasticPeriod);
    case Ease::InOutElastic:
        return InOut(t, [](float x) { return InElastic(x, kElasticPeriodInOut); });
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
    }
    // Reached only for a value that is no enumerator, which then eases linearly.
    return t;
}

} // namespace engine
