#pragma once
#include <cstdint>

#include "engine/core/Event.h"

namespace engine {

// The fixed physics step: 50 steps a second of scaled time, run each frame before the behaviours'
// Update, as many as the frame's scaled time covers (none while the time scale is 0; at most
// kMaxStepsPerFrame, the rest dropped, so a long stall does not spin). Subscribers of onStep run once per
// step in subscription order; Step() is the step's length in seconds.
class FixedStep {
public:
    static constexpr double kStep = 0.02;
    static constexpr int kMaxStepsPerFrame = 8;

    static inline Event<> onStep;
    static float Step() { return static_cast<float>(kStep); }
    static int64_t stepCount() { return s_steps; }

    // Engine frame hook: runs the steps that `scaledSeconds` of new time bring.
    static void Advance(double scaledSeconds);
    static void Reset();

private:
    static inline double s_accumulated = 0;
    static inline int64_t s_steps = 0;
};

} // namespace engine
