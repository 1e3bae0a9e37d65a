#pragma once
#include <cstdint>

namespace engine {

// Frame time. The application advances it once per frame, before anything else runs.
// - deltaTime() is the scaled step (unscaledDeltaTime() × timeScale()); time() sums it.
// - timeScale 0 pauses scaled time; unscaled time always runs.
// - Headless runs step a fixed 1/60 s, so every run of a test sees the same times.
class Time {
public:
    static float deltaTime() { return static_cast<float>(s_delta); }
    static float unscaledDeltaTime() { return static_cast<float>(s_unscaledDelta); }
    static float time() { return static_cast<float>(s_time); }
    static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
    static double timeAsDouble() { return s_time; }
    static double unscaledTimeAsDouble() { return s_unscaledTime; }
    static int64_t frameCount() { return s_frameCount; }
    static float timeScale() { return s_timeScale; }
    static void timeScale(float value) { s_timeScale = value < 0 ? 0 : value; }
    // The largest step one frame may take (a stall in a windowed run is not replayed as one big jump).
    static constexpr double kMaximumDelta = 1.0 / 3.0;

    // Application internals: start the next frame with a real step of `unscaledSeconds`.
    static void BeginFrame(double unscaledSeconds);
    static void Reset();

private:
    static inline double s_delta = 0;
    static inline double s_unscaledDelta = 0;
    static inline double s_time = 0;
    static inline double s_unscaledTime = 0;
    static inline int64_t s_frameCount = 0;
    static inline float s_timeScale = 1;
};

} // namespace engine
