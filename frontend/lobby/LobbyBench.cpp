#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/TempFolder.h"
#include "framework/modules/GameManager.h"
#include "frontend/lobby/SplashAnimation.h"
#include "frontend/lobby/StartLobby.h"
#include "frontend/save/SaveManager.h"
#include "game/BenchScene.h"
#include "game/CommandLine.h"
#include "game/GameScenes.h"
#include "game/PlayConditions.h"

namespace {

using game::bench::ThreadCpuMs;

constexpr double kFrameMs = 1000.0 / 60.0;

// The shipped splash and lobby, headless at 1280×720, on a writable folder of their own. Every frame
// draws unless DrawOnlyChanges is called.
class FrontEnd {
public:
    bool Init() {
        engine::AppConfig config;
        config.headless = true;
        config.audio = false;
        config.width = 1280;
        config.height = 720;
        if (!engine::Application::Init(config)) return false;
        engine::Log::SetEcho(false);
        char* base = SDL_GetBasePath();
        engine::Paths::SetInstallDir(std::string(base ? base : "./") + "data");
        SDL_free(base);
        engine::Paths::SetWritableDir(m_writable.path());
        engine::Resources::ClearCache();
        engine::Preferences::ResetShared();
        game::StartLobby::ScreenOriResolution = {0, 0};
        game::RegisterGameScenes(game::CommandLine{});
        m_draw = engine::Application::onFrameDrawn.Subscribe([] {});
        return true;
    }
    ~FrontEnd() {
        if (m_draw) engine::Application::onFrameDrawn.Unsubscribe(m_draw);
        game::ResetGameSingletons();
        engine::Application::Shutdown();
    }
    void DrawOnlyChanges() {
        engine::Application::onFrameDrawn.Unsubscribe(m_draw);
        m_draw = 0;
    }
    // The lobby built and settled (its intro played, the pointer still).
    static bool OpenLobby() {
        (void)game::CopyGameData();
        engine::SceneManager::LoadScene(1);
        for (int i = 0; i < 4 * 60; ++i) // past the intro and the start of pad navigation
            engine::Application::RunFrame();
        return game::StartLobby::Instance.Get() != nullptr;
    }

private:
    engine::testing::TempFolder m_writable;
    engine::Event<>::Token m_draw = 0;
};

void Report(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
}

// From the moment the last card has faded out to the lobby's first frame: the data copy (a few files a
// frame), the release of the lobby loaded behind the splash, and its creation. At 60 frames a second
// the player waits frames × 16.7 ms, or the CPU time when that is longer.
void BM_LastCardToLobby(benchmark::State& state) {
    FrontEnd app;
    if (!app.Init()) return state.SkipWithError("no engine");
    engine::SceneManager::LoadScene(0);
    engine::Application::RunFrame();
    const engine::SceneObject* root = game::FindScenePath("SplashCanvas/UISplash");
    const game::SplashAnimation* splash = root ? root->GetComponent<game::SplashAnimation>() : nullptr;
    if (!splash) return state.SkipWithError("no splash");
    const engine::Ref<game::SplashAnimation> driver(const_cast<game::SplashAnimation*>(splash));
    int frames = 0;
    double cpu = 0;
    for (auto _ : state) {
        // The cards play; their frames do not count.
        for (int i = 0; i < 2000 && driver && static_cast<size_t>(driver->currentSplashNum) < driver->splashs.size();
             ++i)
            engine::Application::RunFrame();
        for (int i = 0; i < 2000 && !game::StartLobby::Instance; ++i) {
            const double start = ThreadCpuMs();
            engine::Application::RunFrame();
            cpu += ThreadCpuMs() - start;
            ++frames;
        }
        const double start = ThreadCpuMs();
        engine::Application::RunFrame(); // the lobby's first frame that takes input
        cpu += ThreadCpuMs() - start;
        ++frames;
    }
    if (!game::StartLobby::Instance) return state.SkipWithError("the lobby never came");
    state.counters["frames"] = frames;
    state.counters["cpu_ms"] = cpu;
    state.counters["wait_ms"] = std::max(cpu, frames * kFrameMs);
}
BENCHMARK(BM_LastCardToLobby)->Iterations(1)->Unit(benchmark::kMillisecond);

// The lobby's creation with 45 saved slots: the slot list, every header, the sound module and the
// scene built from its template, up to its first frame.
void BM_LobbyCreation(benchmark::State& state) {
    FrontEnd app;
    if (!app.Init()) return state.SkipWithError("no engine");
    (void)game::CopyGameData();
    for (int slot = 0; slot < 45; ++slot)
        if (!game::SaveManager::Instance().Save(std::to_string(slot), false)) return state.SkipWithError("no save");
    std::vector<double> ms;
    for (auto _ : state) {
        game::SaveManager::Clear(); // a fresh run: nothing cached
        const double start = ThreadCpuMs();
        engine::SceneManager::LoadScene(1);
        engine::Application::RunFrame(); // the load happens at the end of this frame (the last lobby goes first)
        engine::Application::RunFrame(); // the lobby's first frame
        ms.push_back(ThreadCpuMs() - start);
    }
    Report(state, ms);
}
BENCHMARK(BM_LobbyCreation)->Iterations(20)->Unit(benchmark::kMillisecond);

// The settled lobby, drawn every frame, with the pointer moving a pixel each frame (so the idle
// pictures stay away): the drifting fog, the parallax and the idle check.
void BM_LobbySteadyFrame(benchmark::State& state) {
    FrontEnd app;
    if (!app.Init() || !FrontEnd::OpenLobby()) return state.SkipWithError("no lobby");
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(state.max_iterations));
    size_t allocations = 0;
    float x = 400.0f;
    for (auto _ : state) {
        x = x == 400.0f ? 401.0f : 400.0f;
        engine::Input::InjectMouseMove({x, 300.0f}); // the injection queues an event: not counted
        const size_t before = engine::testing::AllocationCount();
        const double start = ThreadCpuMs();
        engine::Application::RunFrame();
        ms.push_back(ThreadCpuMs() - start);
        allocations += engine::testing::AllocationCount() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    Report(state, ms);
}
BENCHMARK(BM_LobbySteadyFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The lobby left alone until the idle picture covers it: nothing changes any more, so a frame should
// cost next to nothing.
void BM_LobbyIdleUnchangedFrame(benchmark::State& state) {
    FrontEnd app;
    if (!app.Init() || !FrontEnd::OpenLobby()) return state.SkipWithError("no lobby");
    app.DrawOnlyChanges();
    for (int i = 0; i < 8 * 60; ++i) // past 11 s in all: the idle time stops growing
        engine::Application::RunFrame();
    const uint64_t version = engine::Redraw::version();
    std::vector<double> ms;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        engine::Application::RunFrame();
        ms.push_back(ThreadCpuMs() - start);
    }
    if (engine::Redraw::version() != version) state.SkipWithError("something kept changing under the idle picture");
    Report(state, ms);
}
BENCHMARK(BM_LobbyIdleUnchangedFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace
