#pragma once

namespace engine {

// Paces a windowed run to a target frame rate by absolute deadlines: frame n is due at start + n ÷ fps,
// so the sleeps of many frames never drift, however long each frame took.
// - SleepBefore(now) says how long to sleep before the next frame begins; 0 when it is due or late.
// - A frame late by less than one period is caught up: the next one is due on the old schedule, sooner.
// - A frame late by more than one period (a stall: a scene load, a dragged window) starts the schedule
//   again from now, so the frames after it are not rushed to make up for it.
// - Sleeps shorter than kMinimumSleep are skipped (the frame starts a little early; the schedule stays).
//   With vsync honoured and the target at the display's rate the swap itself waits for the frame, the
//   deadlines fall just behind it and the limiter almost never sleeps.
// - A target of 0 never sleeps (the display's vsync alone paces).
// Times are seconds of any steady clock; the class never reads one itself, so tests drive it.
class FrameLimiter {
public:
    static constexpr double kMinimumSleep = 0.0005;

    int targetFrameRate() const { return m_fps; }
    void targetFrameRate(int fps);

    [[nodiscard]] double SleepBefore(double now);
    // Forgets the schedule: the next frame starts a new one (after an idle wait on input).
    void Restart() { m_started = false; }

private:
    int m_fps = 60;
    bool m_started = false;
    double m_due = 0; // when the next frame is due
};

} // namespace engine
