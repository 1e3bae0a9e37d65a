#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/render/Renderer.h"

namespace engine::testing {

// Boots a headless application with a real GLES 3 context (the offscreen video driver on Mesa) and a
// small 480 × 270 screen, for tests that draw. Frames are fixed steps; nothing waits on the clock.
class VideoFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 270;

    void SetUp() override {
        AppConfig config;
        config.headless = true;
        config.video = true;
        config.audio = false;
        config.width = kWidth;
        config.height = kHeight;
        ASSERT_TRUE(Application::Init(config));
        ASSERT_TRUE(Renderer::ready());
    }
    void TearDown() override { Application::Shutdown(); }

    static void StepFrames(int n) {
        for (int i = 0; i < n; ++i)
            Application::RunFrame();
    }
    // Runs one frame and returns the screen as RGBA8, top row first.
    static std::vector<uint8_t> DrawAndRead() {
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        const auto token = Application::onFrameDrawn.Subscribe([&] { pixels = Renderer::ReadScreen(w, h); });
        Application::RunFrame();
        Application::onFrameDrawn.Unsubscribe(token);
        return pixels;
    }
    // The pixel at (x, y) from the top-left of a DrawAndRead result.
    static uint32_t PixelAt(const std::vector<uint8_t>& rgba, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
        if (i + 3 >= rgba.size()) return 0;
        return rgba[i] | (rgba[i + 1] << 8) | (rgba[i + 2] << 16) | (static_cast<uint32_t>(rgba[i + 3]) << 24);
    }
};

// Compares a frame with engine/testing/golden/<name>.png. Each channel may differ by `tolerance`, and up
// to `maxBadPixels` pixels may differ by more (rasteriser edge differences). With MISTLIGHT_UPDATE_GOLDENS=1
// in the environment the golden is rewritten instead. On a mismatch the frame is written next to the
// test binary as <name>.actual.png for inspection.
::testing::AssertionResult MatchesGolden(const std::string& name, const std::vector<uint8_t>& rgba, int width,
                                         int height, int tolerance = 8, int maxBadPixels = 40);

} // namespace engine::testing
