#include "engine/app/FixedStep.h"

namespace engine {

void FixedStep::Advance(double scaledSeconds) {
    if (scaledSeconds <= 0) return;
    s_accumulated += scaledSeconds;
    int steps = 0;
    // A little slack keeps 1/60 s frames from drifting a step late through rounding.
    while (s_accumulated + 1e-9 >= kStep && steps < kMaxStepsPerFrame) {
        s_accumulated -= kStep;
        ++steps;
        ++s_steps;
        onStep.Invoke();
    }
    if (steps == kMaxStepsPerFrame && s_accumulated > kStep) s_accumulated = 0;
}

void FixedStep::Reset() {
    s_accumulated = 0;
    s_steps = 0;
}

} // namespace engine
