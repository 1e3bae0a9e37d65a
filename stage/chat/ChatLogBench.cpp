/*
 * Measures the chat log and the hub's conversation cards inside a started game scene. Each
 * benchmark sets up its scene, takes its own ThreadCpuMs samples around the work of interest and
 * hands them to Report, which publishes them as counters. The log benchmarks share FullLog, so
 * they begin with the same 100 entries. A scene that cannot start, or a screen that is missing,
 * skips the benchmark with an error instead of measuring nothing.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "apps/hub/BackGroundManager.h"
#include "engine/app/Application.h"
#include "engine/render/Renderer.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/ui/Scrollbar.h"
#include "game/BenchScene.h"
#include "stage/chat/ChatManager.h"
#include "stage/chat/UIChatLogView.h"
#include "story/calendar/CalendarManager.h"

namespace {

using game::bench::GameScene;
using game::bench::ThreadCpuMs;

// Sorts the caller's samples in place, so their order in time is lost afterwards. There must be at
// least one sample, since both counters read an element. With 30 samples the median is element 15,
// the upper of the two middle ones.
void Report(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
}

// Day 4's first chat with a log of 100 entries of two lines each, and the log closed.
game::UIChatLogView* FullLog(GameScene& scene) {
    if (!scene.Start()) return nullptr;
    game::UIChatLogView* log = game::ChatManager::Instance().uichatlog.Get();
    if (!log) return nullptr;
    const std::string text(60, 'x');
    // Every third entry, from 0 to 99, has no speaker, so 34 entries are without a name and 66
    // have one. The index in front makes each text different.
    for (int i = 0; i < 100; ++i)
        log->AddLog(i % 3 ? "周砚" : "", std::to_string(i) + " 雾里传来脚步声。一个穿警服的男人举着手电走近。" + text);
    // Lets the work the new entries cause settle, so that it does not fall into the first sample.
    for (int i = 0; i < 10; ++i)
        engine::Application::RunFrame();
    return log;
}

// Opening the log: its layout and the first drawn frame of the scroll view.
void BM_ChatLogOpen(benchmark::State& state) {
    GameScene scene;
    game::UIChatLogView* log = FullLog(scene);
    if (!log) return state.SkipWithError("no chat log");
    std::vector<double> ms;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        log->OpenUIBase();
        engine::Application::RunFrame();
        ms.push_back(ThreadCpuMs() - start);
        // Closing the log again is kept out of the library's own timing, and out of the samples,
        // which were taken above. The 12 frames let the opening run on before the log is closed.
        state.PauseTiming();
        for (int i = 0; i < 12; ++i)
            engine::Application::RunFrame();
        log->CloseUIBase();
        engine::Application::RunFrame();
        state.ResumeTiming();
    }
    Report(state, ms);
}
BENCHMARK(BM_ChatLogOpen)->Iterations(30)->Unit(benchmark::kMillisecond);

// A drawn frame of the open log while it scrolls, the allocations of those frames, and what the last one
// submits (entries scrolled out of the view are not).
void BM_ChatLogScrollFrame(benchmark::State& state) {
    GameScene scene;
    game::UIChatLogView* log = FullLog(scene);
    if (!log) return state.SkipWithError("no chat log");
    log->OpenUIBase();
    for (int i = 0; i < 30; ++i)
        engine::Application::RunFrame();
    engine::Scrollbar* bar = log->scrollbarV.Get();
    if (!bar) return state.SkipWithError("no scrollbar");
    std::vector<double> ms;
    // Room for more than the 300 iterations registered below, so that push_back does not allocate
    // while allocations are being counted.
    ms.reserve(400);
    float value = 0;
    const size_t before = engine::testing::AllocationCount();
    for (auto _ : state) {
        // Steps of 0.005 take about 200 frames from one end to the other; then the value starts
        // again at 0. The 300 iterations thus cover one whole pass and about half of a second.
        value = value >= 1 ? 0 : value + 0.005f;
        const double start = ThreadCpuMs();
        bar->value(value);
        engine::Application::RunFrame();
        ms.push_back(ThreadCpuMs() - start);
    }
    const size_t allocations = engine::testing::AllocationCount() - before;
    Report(state, ms);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(ms.size());
    state.counters["vertices"] = engine::Renderer::lastFrameStats().vertices;
    state.counters["drawCalls"] = engine::Renderer::lastFrameStats().drawCalls;
}
BENCHMARK(BM_ChatLogScrollFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

// A new entry once 100 objects exist: one is reused, none is made.
void BM_ChatLogAddReused(benchmark::State& state) {
    GameScene scene;
    game::UIChatLogView* log = FullLog(scene);
    if (!log) return state.SkipWithError("no chat log");
    // Taken after FullLog has filled the log, so the difference at the end counts only objects
    // made by the measured calls; 0 means that each call reused one.
    const size_t made = log->itemsMade();
    // The texts are built ahead, so that composing them is not part of a sample. The index wraps,
    // so more than 200 iterations would repeat texts rather than run past the end.
    std::vector<std::string> texts;
    for (int i = 0; i < 200; ++i)
        texts.push_back("新的一句 " + std::to_string(i));
    std::vector<double> ms;
    size_t next = 0;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        log->AddLog("陆遥", texts[next++ % texts.size()]);
        ms.push_back(ThreadCpuMs() - start);
    }
    Report(state, ms);
    state.counters["objects_made"] = static_cast<double>(log->itemsMade() - made);
}
BENCHMARK(BM_ChatLogAddReused)->Iterations(200)->Unit(benchmark::kMillisecond);

// Dealing the hub's conversation badge three cards.
void BM_ChatPopupThreeCards(benchmark::State& state) {
    GameScene scene;
    if (!scene.Start()) return state.SkipWithError("the game did not start");
    game::UIBackGround* hub = game::BackGroundManager::Instance().uiBackGround.Get();
    game::UIChatPopup* cards = hub ? hub->floor1chatPopup.Get() : nullptr;
    if (!cards) return state.SkipWithError("no conversation badge");
    auto event = std::make_shared<game::data::CalendarsEvents>();
    event->set_id(9);
    event->set_trigger(true);
    event->set_chatname("Day3Stage2");
    for (int start : {10, 20, 30})
        event->add_chatstartnum(start);
    for (const char* picture : {"2-1", "3-1", "6-1"})
        event->add_chatstartcharapopup(picture);
    std::vector<double> ms;
    for (auto _ : state) {
        // Cleared before the clock starts, so that each iteration deals the cards from the same
        // state and not on top of the previous deal.
        game::CalendarManager::Instance().chatpopupsData = nullptr;
        const double start = ThreadCpuMs();
        cards->InitCurrentChat(event);
        ms.push_back(ThreadCpuMs() - start);
        state.PauseTiming();
        engine::Application::RunFrame(); // the old cards go
        state.ResumeTiming();
    }
    Report(state, ms);
}
BENCHMARK(BM_ChatPopupThreeCards)->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace
