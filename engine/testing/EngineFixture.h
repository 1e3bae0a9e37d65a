#pragma once
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Time.h"

namespace engine::testing {

// Boots a logic-only application (no window, no sound) with fixed 1/60 s frames.
// Tests step frames or seconds; nothing waits on the wall clock.
// A fixture that draws turns appConfig.video on (and sets a screen size) before SetUp runs.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Application::Init(appConfig)); }
    void TearDown() override { Application::Shutdown(); }

    static AppConfig LogicOnly() {
        AppConfig config;
        config.headless = true;
        config.video = false;
        config.audio = false;
        return config;
    }

    AppConfig appConfig = LogicOnly();

    static void StepFrames(int n) {
        for (int i = 0; i < n; ++i)
            Application::RunFrame();
    }
    // Steps whole frames until at least `seconds` of unscaled time have passed.
    static void StepSeconds(double seconds) {
        const double end = Time::unscaledTimeAsDouble() + seconds - 1e-9;
        while (Time::unscaledTimeAsDouble() < end)
            Application::RunFrame();
    }
};

} // namespace engine::testing
