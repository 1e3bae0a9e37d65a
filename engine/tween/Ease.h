#pragma once
#include <cstdint>

namespace engine {

// Easing curves: map the linear progress t in [0, 1] of a tween to the progress of its value.
// Every curve gives 0 at t = 0 and 1 at t = 1; Back and Elastic overshoot in between.
// The curves are the classic Penner set, written from their published formulas.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress for `t` (clamped to [0, 1]).
float EaseValue(Ease ease, float t);

} // namespace engine
