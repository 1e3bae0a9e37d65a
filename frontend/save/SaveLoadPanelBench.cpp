#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/testing/AllocationCounter.h"
#include "frontend/save/SaveManager.h"
#include "frontend/save/UISaveLoad.h"
#include "frontend/settings/GameSettingManager.h"
#include "game/BenchScene.h"

namespace {

using game::bench::GameScene;
using game::bench::ThreadCpuMs;

void Report(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
}

// Slots 0 … 4 filled with a captured thumbnail, the menu open over day 4's chat.
game::UISaveLoad* PanelOverFiveSaves(GameScene& scene) {
    if (!scene.Start()) return nullptr;
    for (int slot = 0; slot < 5; ++slot)
        if (!game::SaveManager::Instance().Save(std::to_string(slot), true)) return nullptr;
    GameScene::OpenMenu();
    return game::UISaveLoad::Instance.Get();
}

// Opening on a page of five filled slots: five records read from the cache, five thumbnails decoded.
void BM_OpenPanelOnFiveFilledSlots(benchmark::State& state) {
    GameScene scene;
    game::UISaveLoad* panel = PanelOverFiveSaves(scene);
    if (!panel) return state.SkipWithError("no game scene with five saves");
    std::vector<double> ms;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        panel->OpenUIBase(game::SaveLoadType::load);
        engine::Application::RunFrame();
        ms.push_back(ThreadCpuMs() - start);
        state.PauseTiming();
        for (int i = 0; i < 40; ++i)
            engine::Application::RunFrame();
        panel->CloseUIBase();
        engine::Application::RunFrame();
        state.ResumeTiming();
    }
    Report(state, ms);
}
BENCHMARK(BM_OpenPanelOnFiveFilledSlots)->Iterations(30)->Unit(benchmark::kMillisecond);

// An animated page change from page 1 to 2 and back, frame by frame: the slide, the cards rising and
// filling one after another. Allocations are counted over the frames after each press, the fills included.
void BM_PageChangeBusiestFrame(benchmark::State& state) {
    GameScene scene;
    game::UISaveLoad* panel = PanelOverFiveSaves(scene);
    if (!panel) return state.SkipWithError("no game scene with five saves");
    panel->OpenUIBase(game::SaveLoadType::load);
    for (int i = 0; i < 60; ++i)
        engine::Application::RunFrame();
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(state.max_iterations) * 240); // the figures' own storage is not the game's
    size_t allocations = 0;
    for (auto _ : state) {
        for (int page : {2, 1}) {
            panel->BTN_ShowPage(page);
            const size_t before = engine::testing::AllocationCount();
            for (int i = 0; i < 120; ++i) {
                const double start = ThreadCpuMs();
                engine::Application::RunFrame();
                ms.push_back(ThreadCpuMs() - start);
            }
            allocations += engine::testing::AllocationCount() - before;
        }
    }
    state.counters["allocations_per_change"] = static_cast<double>(allocations) / (2.0 * state.iterations());
    Report(state, ms);
}
BENCHMARK(BM_PageChangeBusiestFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

// Steady frames of the open panel in delete mode: the wobble of the named cards runs every frame.
void BM_DeleteWobbleSteadyFrame(benchmark::State& state) {
    GameScene scene;
    game::UISaveLoad* panel = PanelOverFiveSaves(scene);
    if (!panel) return state.SkipWithError("no game scene with five saves");
    panel->OpenUIBase(game::SaveLoadType::load);
    panel->BTN_SetState(static_cast<int>(game::SaveLoadType::Delete));
    for (int i = 0; i < 120; ++i)
        engine::Application::RunFrame();
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(state.max_iterations)); // the figures' own storage is not the game's
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = engine::testing::AllocationCount();
        const double start = ThreadCpuMs();
        engine::Application::RunFrame();
        ms.push_back(ThreadCpuMs() - start);
        allocations += engine::testing::AllocationCount() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    Report(state, ms);
}
BENCHMARK(BM_DeleteWobbleSteadyFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace
