#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/testing/AllocationCounter.h"
#include "game/BenchScene.h"
#include "investigation/relationship/RelationshipManager.h"
#include "story/calendar/CalendarManager.h"
#include "story/choice/GuidanceManager.h"

namespace {

using game::bench::GameScene;
using game::bench::ThreadCpuMs;

// Day 5's night with the relationship map open and its lesson waiting on the spread (hint 2), two
// fingers down and moving without spreading: the CPU time of the lesson's per-frame step (the finger
// distance, then the hint's check), its allocations over those steps, and the allocations of asking
// for a lesson already recorded.
void BM_GuidanceRelationshipStep(benchmark::State& state) {
    GameScene scene;
    game::CommandLine options;
    options.debugStart = true;
    options.debugDay = 5;
    options.debugStage = 4;
    if (!scene.Start(options)) return state.SkipWithError("the night did not start");
    game::ChatManager::Instance().CloseModule();
    game::CalendarManager::Instance().currentChapter = 1;
    game::GuidanceManager& guidance = game::GuidanceManager::Instance();
    game::RelationshipManager::Instance().OpenModule();
    for (int i = 0; i < 120; ++i)
        engine::Application::RunFrame();
    engine::Input::InjectMouseButton(0, true); // hint 1 passes
    engine::Application::RunFrame();
    engine::Input::InjectMouseButton(0, false);
    engine::Application::RunFrame();
    if (guidance.relationshipHint() != 2) return state.SkipWithError("the lesson is not on its second hint");
    engine::Input::InjectFinger(1, engine::Input::TouchPhase::Began, {400, 300});
    engine::Input::InjectFinger(2, engine::Input::TouchPhase::Began, {600, 300});
    engine::Application::RunFrame();
    engine::Input::InjectFinger(1, engine::Input::TouchPhase::Moved, {401, 300});
    engine::Application::RunFrame();

    std::vector<double> ms;
    ms.reserve(20000);
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = engine::testing::AllocationCount();
        for (int i = 0; i < 10000; ++i) {
            const double start = ThreadCpuMs();
            guidance.MeasureTouches();
            guidance.HintStep();
            ms.push_back(ThreadCpuMs() - start);
        }
        allocations += engine::testing::AllocationCount() - before;
    }
    const size_t before = engine::testing::AllocationCount();
    for (int i = 0; i < 1000; ++i)
        benchmark::DoNotOptimize(guidance.StartGuidance(game::GuidanceType::Relationship));
    const size_t recordedAllocations = engine::testing::AllocationCount() - before;

    std::sort(ms.begin(), ms.end());
    state.counters["step_median_ms"] = ms[ms.size() / 2];
    state.counters["step_max_ms"] = ms.back();
    state.counters["step_allocations"] = static_cast<double>(allocations);
    state.counters["recorded_allocations"] = static_cast<double>(recordedAllocations);
}
BENCHMARK(BM_GuidanceRelationshipStep)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
