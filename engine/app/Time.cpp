/*
 * Turns each frame's real step into clock advances: a 2 s stall at scale 0.5 adds 1/3 s unscaled
 * and 1/6 s scaled.
 */
#include "engine/app/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double unscaledSeconds) {
    s_unscaledDelta = std::clamp(unscaledSeconds, 0.0, kMaximumDelta);
    s_delta = s_unscaledDelta * s_timeScale;
    s_unscaledTime += s_unscaledDelta;
    s_time += s_delta;
    ++s_frameCount;
}

void Time::Reset() {
    s_delta = s_unscaledDelta = s_time = s_unscaledTime = 0;
    s_frameCount = 0;
    s_timeScale = 1;
}

} // namespace engine
