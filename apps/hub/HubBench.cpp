/*
 * Measures the CPU time of the second-floor hub, once for a frame at rest and once for the switch
 * up from the first floor. Both benchmarks start the scene through StartUpstairs, collect one
 * sample per iteration in milliseconds and hand the samples to Report.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "apps/hub/BackGroundManager.h"
#include "engine/app/Application.h"
#include "framework/ui/PopupManager.h"
#include "game/BenchScene.h"

namespace {

using game::bench::GameScene;
using game::bench::ThreadCpuMs;

// Day 5's night: the second-floor hub with every badge it has showing a count.
bool StartUpstairs(GameScene& scene) {
    game::CommandLine options;
    options.debugStart = true;
    options.debugDay = 5;
    options.debugStage = 4;
    if (!scene.Start(options)) return false;
    game::ChatManager::Instance().CloseModule();
    game::BackGroundManager& hub = game::BackGroundManager::Instance();
    hub.OpenModule();
    hub.currentFloor = 3;
    hub.LoadFloorPopup(3);
    for (auto kind : {game::PopupType::notebook, game::PopupType::relationship})
        game::PopupManager::Instance().SetPopupValue(kind, true, 3, false);
    // Runs 120 frames before measuring, so that work left over from opening the hub is less likely
    // to land in the samples.
    for (int i = 0; i < 120; ++i)
        engine::Application::RunFrame();
    return hub.moduleState() == game::ModuleState::Start;
}

void Report(benchmark::State& state, std::vector<double>& ms) {
    // Sorting puts the largest sample last and the median in the middle; with 300 samples it is
    // the one at index 150. The list must not be empty.
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
}

// A drawn frame of the second-floor hub at rest (update, layout and draw submission).
void BM_HubSecondFloorFrame(benchmark::State& state) {
    GameScene scene;
    if (!StartUpstairs(scene)) return state.SkipWithError("the hub did not open upstairs");
    std::vector<double> ms;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        engine::Application::RunFrame();
        ms.push_back(ThreadCpuMs() - start);
    }
    Report(state, ms);
}
BENCHMARK(BM_HubSecondFloorFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

// The floor switch upstairs: look, buttons and the pad ring rebuilt.
void BM_HubLoadSecondFloor(benchmark::State& state) {
    GameScene scene;
    if (!StartUpstairs(scene)) return state.SkipWithError("the hub did not open upstairs");
    game::BackGroundManager& hub = game::BackGroundManager::Instance();
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        // Going back to floor 1 is kept out of both timings, so each sample covers a real change
        // of floor and not a reload of the floor already shown.
        hub.LoadFloorPopup(1);
        state.ResumeTiming();
        const double start = ThreadCpuMs();
        hub.LoadFloorPopup(3);
        ms.push_back(ThreadCpuMs() - start);
    }
    Report(state, ms);
}
BENCHMARK(BM_HubLoadSecondFloor)->Iterations(100)->Unit(benchmark::kMillisecond);

} // namespace
