/*
 * Measures what the settings menu and page cost inside a started game scene: the page swap,
 * opening the menu, a thumbnail capture, a resolution change and a resting menu. Each benchmark
 * builds its own GameScene, takes a ThreadCpuMs difference around the work as one sample, and
 * hands the samples to Report, which adds the median and maximum as counters beside the library's
 * own timing. Setup and warm-up frames run before the measured loop, and a scene that fails to
 * start skips the benchmark.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Redraw.h"
#include "engine/render/RenderTexture.h"
#include "frontend/settings/GameSettingManager.h"
#include "game/BenchScene.h"

namespace {

using game::bench::GameScene;
using game::bench::ThreadCpuMs;

// Sorts the caller's samples in place, so their order in time is lost. At least one sample is
// needed, as back() and the middle index read the vector unchecked. With 50 samples the median is
// ms[25], the upper of the two middle ones.
void Report(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
}

// The settings page from the swap on: the slide, the page's particles and the typing preview.
void BM_SettingsPageBusiestFrame(benchmark::State& state) {
    GameScene scene;
    if (!scene.Start()) return state.SkipWithError("the game scene did not start");
    GameScene::OpenMenu();
    // Once before the measurement: the page's glyphs and meshes are made on its first showing.
    game::GameSettingManager::Instance().uiGameSetting->BTN_OpenSetting();
    for (int i = 0; i < 120; ++i)
        engine::Application::RunFrame();
    // Leaves the page again and lets 60 frames pass, so that the measured opening starts from the
    // menu.
    game::GameSettingManager::Instance().uiGameSetting->BTN_QuiteSetting();
    for (int i = 0; i < 60; ++i)
        engine::Application::RunFrame();
    std::vector<double> ms;
    for (auto _ : state) {
        // Samples from an earlier iteration are dropped, so the report covers the 120 frames of
        // the last opening.
        ms.clear();
        game::GameSettingManager::Instance().uiGameSetting->BTN_OpenSetting();
        for (int i = 0; i < 120; ++i) {
            const double start = ThreadCpuMs();
            engine::Application::RunFrame();
            // One sample per frame, so max_ms is the busiest single frame and not the cost of the
            // whole swap.
            ms.push_back(ThreadCpuMs() - start);
        }
    }
    Report(state, ms);
}
BENCHMARK(BM_SettingsPageBusiestFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// OpenModule and the frame that first draws the menu.
void BM_OpenModuleToFirstFrame(benchmark::State& state) {
    GameScene scene;
    if (!scene.Start()) return state.SkipWithError("the game scene did not start");
    game::GameSettingManager& settings = game::GameSettingManager::Instance();
    std::vector<double> ms;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        settings.OpenModule();
        engine::Application::RunFrame();
        ms.push_back(ThreadCpuMs() - start);
        // The sample is already taken; pausing keeps the settling frames and the closing out of
        // the library's time as well. The module must be closed here so that the next iteration
        // opens it afresh.
        state.PauseTiming();
        for (int i = 0; i < 20; ++i)
            engine::Application::RunFrame();
        settings.CloseModule();
        engine::Application::RunFrame();
        state.ResumeTiming();
    }
    Report(state, ms);
}
BENCHMARK(BM_OpenModuleToFirstFrame)->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_CaptureScreenThumbnail(benchmark::State& state) {
    GameScene scene;
    if (!scene.Start()) return state.SkipWithError("the game scene did not start");
    std::vector<double> ms;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        std::shared_ptr<engine::RenderTexture> shot = game::GameSettingManager::Instance().CaptureScreen({192, 108});
        ms.push_back(ThreadCpuMs() - start);
        if (!shot) return state.SkipWithError("no capture");
    }
    Report(state, ms);
}
BENCHMARK(BM_CaptureScreenThumbnail)->Iterations(50)->Unit(benchmark::kMillisecond);

// A resolution change refits every registered viewer (the game scene registers them all).
void BM_ResolutionChangeRefit(benchmark::State& state) {
    GameScene scene;
    if (!scene.Start()) return state.SkipWithError("the game scene did not start");
    game::GameSettingManager& settings = game::GameSettingManager::Instance();
    std::vector<double> ms;
    bool low = false;
    for (auto _ : state) {
        // Flips before each call, giving 0.8, 1.0, 0.8 and so on, so that two iterations in a row
        // never set the same factor.
        low = !low;
        const double start = ThreadCpuMs();
        settings.resolution(low ? 0.8f : 1.0f);
        ms.push_back(ThreadCpuMs() - start);
    }
    state.counters["viewers"] = static_cast<double>(settings.allViewers.size());
    Report(state, ms);
}
BENCHMARK(BM_ResolutionChangeRefit)->Iterations(50)->Unit(benchmark::kMillisecond);

// The menu resting over day 4's chat: nothing moves, so a frame should cost next to nothing.
void BM_UnchangedFrameMenuOverChat(benchmark::State& state) {
    GameScene scene;
    if (!scene.Start()) return state.SkipWithError("the game scene did not start");
    GameScene::OpenMenu();
    scene.DrawOnlyChanges();
    for (int i = 0; i < 120; ++i)
        engine::Application::RunFrame();
    // Taken after the 120 settling frames; the comparison after the loop then proves that the
    // samples come from frames in which nothing changed.
    const uint64_t version = engine::Redraw::version();
    std::vector<double> ms;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        engine::Application::RunFrame();
        ms.push_back(ThreadCpuMs() - start);
    }
    if (engine::Redraw::version() != version) state.SkipWithError("something kept changing under the menu");
    Report(state, ms);
}
BENCHMARK(BM_UnchangedFrameMenuOverChat)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace
