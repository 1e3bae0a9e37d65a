#include "engine/app/FrameLimiter.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double kPeriod = 1.0 / 60.0;

// Each step: the time a frame ended, and the sleep the limiter asks for before the next.
struct Step {
    double ended;
    double sleep;
};

TEST(FrameLimiterTest, SleepsToEachDeadlineCatchesUpSmallDelaysAndRestartsAfterAStall) {
    const double t0 = 100.0;
    const Step steps[] = {
        {t0, 0},                                           // the first frame starts the schedule
        {t0 + 0.004, kPeriod - 0.004},                     // due at t0 + P
        {t0 + 2 * kPeriod + 0.010, 0},                     // 10 ms late: no sleep...
        {t0 + 3 * kPeriod - 0.002, 0.002},                 // ...and the next is due on the old schedule
        {t0 + 4 * kPeriod - 0.0001, 0},                    // a sleep below the minimum is skipped
        {t0 + 5 * kPeriod + 0.5, 0},                       // a stall: a new schedule from here
        {t0 + 5 * kPeriod + 0.5 + 0.005, kPeriod - 0.005}, // not rushed to make up for the stall
    };
    FrameLimiter limiter;
    for (const Step& s : steps)
        EXPECT_NEAR(limiter.SleepBefore(s.ended), s.sleep, 1e-9) << "frame ended at " << s.ended - t0;
}

TEST(FrameLimiterTest, ManyFramesOfUnevenCostDoNotDrift) {
    FrameLimiter limiter;
    limiter.targetFrameRate(45);
    double now = 3.0;
    const double start = now;
    for (int frame = 0; frame < 4500; ++frame) {
        now += limiter.SleepBefore(now); // the frame begins
        now += frame % 3 == 0 ? 0.015 : 0.002;
    }
    now += limiter.SleepBefore(now);
    EXPECT_NEAR(now - start, 4500.0 / 45.0, 1e-6); // 100 s to the microsecond, after 4500 sleeps
}

TEST(FrameLimiterTest, ZeroLeavesPacingToVsync) {
    FrameLimiter limiter;
    limiter.targetFrameRate(0);
    EXPECT_EQ(limiter.SleepBefore(1.0), 0);
    EXPECT_EQ(limiter.SleepBefore(1.001), 0);
    limiter.targetFrameRate(-5);
    EXPECT_EQ(limiter.targetFrameRate(), 0);
}

} // namespace
} // namespace engine
