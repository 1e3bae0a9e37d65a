#include "engine/app/FrameLimiter.h"

namespace engine {

void FrameLimiter::targetFrameRate(int fps) {
    fps = fps < 0 ? 0 : fps;
    if (fps == m_fps) return;
    m_fps = fps;
    m_started = false;
}

double FrameLimiter::SleepBefore(double now) {
    if (m_fps <= 0) return 0;
    const double period = 1.0 / m_fps;
    if (!m_started || now - m_due > period) { // the first frame, or a stall: a new schedule from now
        m_started = true;
        m_due = now + period;
        return 0;
    }
    const double sleep = m_due - now;
    m_due += period;
    return sleep >= kMinimumSleep ? sleep : 0;
}

} // namespace engine
