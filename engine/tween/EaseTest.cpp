/*
 * Checks EaseValue against a table with one row per curve, at the start, the middle and the end,
 * then checks how the in-out halves join and how progress outside 0 to 1 is treated. The table is
 * written out by hand, so a new curve is tested here only once it has a row.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    float half; // the value at t = 0.5
};

// Values at the midpoint, worked out by hand from each curve's formula.
constexpr EaseCase kEases[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 0.2928932f},
    {Ease::OutSine, "OutSine", 0.7071068f},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InQuint, "InQuint", 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InCirc, "InCirc", 0.1339746f},
    {Ease::OutCirc, "OutCirc", 0.8660254f},
    {Ease::InOutCirc, "InOutCirc", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InElastic, "InElastic", -0.015625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.5f},
    {Ease::InBounce, "InBounce", 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndMatchesItsMidpoint) {
    for (const EaseCase& c : kEases) {
        // Names the curve in a failure message, since all rows share the same three checks.
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(EaseValue(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_NEAR(EaseValue(c.ease, 1.0f), 1.0f, 1e-6f);
    }
}

TEST(EaseTest, InOutCurvesJoinTheirHalvesAndProgressOutsideTheRangeIsClamped) {
    // The first half of an in-out curve is its in curve squeezed into half the time and height.
    EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.25f), EaseValue(Ease::InQuad, 0.5f) * 0.5f, 1e-6f);
    // Both sides come to 0.8828125: 1 - 0.234375 * 0.5 on the left and 0.5 + 0.765625 * 0.5 on the
    // right.
    EXPECT_NEAR(EaseValue(Ease::InOutBounce, 0.75f), 0.5f + EaseValue(Ease::OutBounce, 0.5f) * 0.5f, 1e-6f);
    // Without the clamp, u would be -2 and the result about -13.8.
    EXPECT_EQ(EaseValue(Ease::OutBack, -1.0f), 0.0f);
    // Clamped to 1, this takes the early return of InElastic, so the comparison needs no
    // tolerance.
    EXPECT_EQ(EaseValue(Ease::InElastic, 2.0f), 1.0f);
}

} // namespace
} // namespace engine
