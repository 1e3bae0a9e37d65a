#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/app/Application.h"
#include "engine/testing/AllocationCounter.h"
#include "frontend/endings/UIGameOver1.h"
#include "game/BenchScene.h"
#include "stage/dialog/DialogManager.h"
#include "stage/dialog/UIHoverMask.h"
#include "story/script/CallManager.h"

namespace {

using game::bench::GameScene;
using game::bench::ThreadCpuMs;

void Report(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
}

int Flips(const game::UIGameOver1& screen) {
    return screen.FlipCount(game::UIGameOver1::kDay) + screen.FlipCount(game::UIGameOver1::kWeek) +
           screen.FlipCount(game::UIGameOver1::kMonth);
}

// The bad ending's first 6.5 s, every frame drawn: the three dials flipping, the clock shaking, mask1
// clearing, part 1 moving away and mask2 darkening over it, then part 2. Allocations are counted apart
// for the frames in which no dial starts a flip.
void BM_BadEndingFrames(benchmark::State& state) {
    GameScene scene;
    if (!scene.Start()) return state.SkipWithError("no game scene");
    game::CallManager::Instance().GameOver("1");
    for (int i = 0; i < 10; ++i)
        engine::Application::RunFrame();
    game::UIHoverMask* mask = game::DialogManager::Instance().uimask.Get();
    game::UIGameOver1* screen = mask ? mask->gameoverLose1.Get() : nullptr;
    if (!screen || !mask->gameOverLose.Get()->activeInHierarchy()) return state.SkipWithError("no ending screen");
    std::vector<double> ms;
    double busiestBeforePart2 = 0; // the frames of part 1: dials, shake, mask fades and the move
    size_t quietFrames = 0, quietAllocations = 0, allocations = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < 390; ++frame) {
            const int flipsBefore = Flips(*screen);
            const bool part1 = screen->part1.Get() && screen->part1.Get()->owner().activeInHierarchy();
            const size_t before = engine::testing::AllocationCount();
            const double start = ThreadCpuMs();
            engine::Application::RunFrame();
            ms.push_back(ThreadCpuMs() - start);
            if (part1 && frame > 0) busiestBeforePart2 = std::max(busiestBeforePart2, ms.back());
            const size_t made = engine::testing::AllocationCount() - before;
            allocations += made;
            if (Flips(*screen) == flipsBefore) {
                ++quietFrames;
                quietAllocations += made;
            }
        }
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    state.counters["quiet_allocations"] = static_cast<double>(quietAllocations);
    state.counters["part1_max_ms"] = busiestBeforePart2;
    Report(state, ms);
}
BENCHMARK(BM_BadEndingFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// The credits' first 12 s, every frame drawn: the title fade, the slideshow drifting under its cover and
// the 60-line staff roll scrolling.
void BM_CreditsFrames(benchmark::State& state) {
    GameScene scene;
    if (!scene.Start()) return state.SkipWithError("no game scene");
    game::CallManager::Instance().GameOver("Good1");
    for (int i = 0; i < 10; ++i)
        engine::Application::RunFrame();
    game::UIHoverMask* mask = game::DialogManager::Instance().uimask.Get();
    if (!mask || !mask->gameOverWin.Get()->activeInHierarchy()) return state.SkipWithError("no credits");
    std::vector<double> ms;
    size_t allocations = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < 720; ++frame) {
            const size_t before = engine::testing::AllocationCount();
            const double start = ThreadCpuMs();
            engine::Application::RunFrame();
            ms.push_back(ThreadCpuMs() - start);
            allocations += engine::testing::AllocationCount() - before;
        }
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    Report(state, ms);
}
BENCHMARK(BM_CreditsFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
