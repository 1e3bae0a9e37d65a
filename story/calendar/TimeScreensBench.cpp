#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "framework/data/CustomDataManager.h"
#include "framework/data/DataManager.h"
#include "framework/data/ResourceManager.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/ui/UIManager.h"
#include "game/BenchData.h"
#include "game/GameComponents.h"
#include "stage/chat/ChatManager.h"
#include "stage/dialog/DialogManager.h"
#include "stage/scenes/RotateSelf.h"
#include "story/calendar/CalendarManager.h"

namespace {

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The chat, dialog and calendar modules on the shipped data, drawn to a 1280×720 offscreen screen.
class Scene {
public:
    bool Start() {
        if (!m_data.Open()) return false;
        game::RegisterGameComponents();
        game::GameManager::Clear();
        game::UIManager::Renew();
        game::ResourceManager::Renew();
        game::MonoCenter::CreatMonoCenter();
        game::GameManager::Instance().gameState = true;
        game::ChatManager::Instance().Init(game::ModuleType::Chat);
        game::DialogManager::Instance().Init(game::ModuleType::Dialog);
        game::CalendarManager::Instance().Init(game::ModuleType::Calendar);
        // NOTE: a headless frame draws only when something reads it; this reader makes every frame draw.
        engine::Application::onFrameDrawn += [] {};
        for (int i = 0; i < 30; ++i)
            engine::Application::RunFrame();
        return true;
    }
    ~Scene() {
        game::CalendarManager::Clear();
        game::DialogManager::Clear();
        game::ChatManager::Clear();
        game::GameManager::Clear();
        game::UIManager::Clear();
        game::ResourceManager::Clear();
        engine::Application::Shutdown();
    }

private:
    game::bench::OffscreenData m_data;
};

// Runs frames while `playing` holds (at most 20 s), the CPU time of each frame in milliseconds.
std::vector<double> FramesWhile(const std::function<bool()>& playing) {
    std::vector<double> frames;
    frames.reserve(1200);
    for (int i = 0; i < 1200 && playing(); ++i) {
        const double start = ThreadCpuMs();
        engine::Application::RunFrame();
        frames.push_back(ThreadCpuMs() - start);
    }
    return frames;
}

void Report(benchmark::State& state, std::vector<double> frames) {
    if (frames.empty()) {
        state.SkipWithError("the screen did not play");
        return;
    }
    std::sort(frames.begin(), frames.end());
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters["max_ms"] = frames.back();
}

bool TimeScreenPlaying() {
    return game::DialogManager::Instance().TimeScreenPlaying();
}

// The fog night's rewind (code 97), every frame from the opening to the callback.
void BM_RewindFrames(benchmark::State& state) {
    Scene scene;
    if (!scene.Start()) {
        state.SkipWithError("no video");
        return;
    }
    std::vector<double> frames;
    for (auto _ : state) {
        game::DialogManager::Instance().ShowDayChange(97, [] {});
        frames = FramesWhile(TimeScreenPlaying);
    }
    game::RotateSelf::scale = 1.0f;
    Report(state, frames);
}
BENCHMARK(BM_RewindFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// The crushing change from day 6 into day 7, every frame of its 6.5 s.
void BM_CrushingFrames(benchmark::State& state) {
    Scene scene;
    if (!scene.Start()) {
        state.SkipWithError("no video");
        return;
    }
    game::CalendarManager::Instance().LoadDay(7, false, false, -1);
    std::vector<double> frames;
    for (auto _ : state) {
        game::DialogManager::Instance().ShowCrushingDayChange([] {});
        frames = FramesWhile(TimeScreenPlaying);
    }
    Report(state, frames);
}
BENCHMARK(BM_CrushingFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// One refill of the seven columns of the calendar screen.
void BM_UpdateCalendarsViewer(benchmark::State& state) {
    Scene scene;
    if (!scene.Start()) {
        state.SkipWithError("no video");
        return;
    }
    game::CalendarManager& calendar = game::CalendarManager::Instance();
    calendar.LoadDay(6, false, false, -1);
    for (auto _ : state)
        calendar.UpdateCalendarsViewer();
}
BENCHMARK(BM_UpdateCalendarsViewer)->Unit(benchmark::kMicrosecond);

// Entering day 4's first stage with the calendar, event and script tables not yet read.
void BM_LoadDayStageColdTables(benchmark::State& state) {
    Scene scene;
    if (!scene.Start()) {
        state.SkipWithError("no video");
        return;
    }
    game::CalendarManager& calendar = game::CalendarManager::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        game::DataManager<game::data::Calendars>::Release();
        game::DataManager<game::data::CalendarsEvents>::Release();
        game::CustomDataManager<game::data::ChatBase>::Release();
        state.ResumeTiming();
        calendar.LoadDay(4, true, false, -1);
    }
}
BENCHMARK(BM_LoadDayStageColdTables)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
