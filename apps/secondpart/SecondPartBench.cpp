#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "apps/secondpart/SecoundPartManager.h"
#include "apps/secondpart/UISecoundPart.h"
#include "engine/app/Application.h"
#include "engine/testing/AllocationCounter.h"
#include "framework/data/CustomDataManager.h"
#include "game/BenchScene.h"

namespace {

using game::bench::GameScene;
using game::bench::ThreadCpuMs;

void Report(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
}

game::SecoundPartManager& Part() {
    return game::SecoundPartManager::Instance();
}
game::UISecoundPart* Room() {
    return Part().uisecoundPart.Get();
}

// The shipped chat room of day 10's night.
std::shared_ptr<game::DataTable<game::data::SecondPart>> Transcript() {
    return game::CustomDataManager<game::data::SecondPart>::GetDataDictionary("ChatRoom1");
}

void RunFrames(int n) {
    for (int i = 0; i < n; ++i)
        engine::Application::RunFrame();
}

// The capture at 1024×576 into a texture, the frozen picture's sprite and the module's opening.
void BM_ShowSecoundPart(benchmark::State& state) {
    GameScene scene;
    if (!scene.Start()) return state.SkipWithError("the game scene did not start");
    std::vector<double> ms;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        Part().ShowSecoundPart();
        ms.push_back(ThreadCpuMs() - start);
        state.PauseTiming();
        RunFrames(2);
        Part().CloseModule();
        RunFrames(2);
        state.ResumeTiming();
    }
    Report(state, ms);
}
BENCHMARK(BM_ShowSecoundPart)->Iterations(20)->Unit(benchmark::kMillisecond);

// Every frame of the intro, from the capture to the first message.
void BM_IntroFrames(benchmark::State& state) {
    GameScene scene;
    if (!scene.Start()) return state.SkipWithError("the game scene did not start");
    std::vector<double> ms;
    for (auto _ : state) {
        Part().ShowSecoundPart();
        if (game::UISecoundPart* room = Room()) room->ShowSecoundPart(Transcript(), 1);
        for (int i = 0; i < 160; ++i) {
            const double start = ThreadCpuMs();
            engine::Application::RunFrame();
            ms.push_back(ThreadCpuMs() - start);
        }
    }
    Report(state, ms);
}
BENCHMARK(BM_IntroFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// Thirty bubbles, the lamp's animated picture among them, added one by one; then the room at rest.
void BM_TranscriptBubblesAndSteadyFrame(benchmark::State& state) {
    GameScene scene;
    if (!scene.Start()) return state.SkipWithError("the game scene did not start");
    std::shared_ptr<game::DataTable<game::data::SecondPart>> table = Transcript();
    if (!table || table->size() == 0) return state.SkipWithError("no ChatRoom1 table");
    Part().ShowSecoundPart();
    game::UISecoundPart* room = Room();
    if (!room) return state.SkipWithError("no transcript screen");
    room->ShowSecoundPart(table, 1);
    RunFrames(170);
    std::vector<double> add;
    for (int i = 0; i < 30; ++i) {
        room->currentID = i % static_cast<int>(table->size()) + 1;
        const double start = ThreadCpuMs();
        room->ADDMsgItem();
        add.push_back(ThreadCpuMs() - start);
        RunFrames(3);
    }
    RunFrames(120); // the last rise and settle, the scroll and the glyphs of every bubble
    std::vector<double> ms;
    ms.reserve(120); // the measurement's own list allocates nothing while it runs
    size_t allocations = 0;
    for (auto _ : state) {
        ms.clear();
        const size_t before = engine::testing::AllocationCount();
        for (int i = 0; i < 120; ++i) {
            const double start = ThreadCpuMs();
            engine::Application::RunFrame();
            ms.push_back(ThreadCpuMs() - start);
        }
        allocations = engine::testing::AllocationCount() - before;
    }
    Report(state, ms);
    // The same frames with the room closed: what the chat scene behind it costs on its own.
    room->CloseUIBase();
    RunFrames(10);
    std::vector<double> behind;
    for (int i = 0; i < 120; ++i) {
        const double start = ThreadCpuMs();
        engine::Application::RunFrame();
        behind.push_back(ThreadCpuMs() - start);
    }
    std::sort(behind.begin(), behind.end());
    state.counters["without_room_median_ms"] = behind[behind.size() / 2];
    std::sort(add.begin(), add.end());
    state.counters["add_median_ms"] = add[add.size() / 2];
    state.counters["add_max_ms"] = add.back();
    state.counters["bubbles"] = static_cast<double>(room->items.size());
    state.counters["allocations_120_frames"] = static_cast<double>(allocations);
}
BENCHMARK(BM_TranscriptBubblesAndSteadyFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
