#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/TempFolder.h"
#include "framework/modules/GameManager.h"
#include "frontend/lobby/StartLobby.h"
#include "frontend/settings/GameSettingManager.h"
#include "game/CommandLine.h"
#include "game/GameScenes.h"
#include "stage/chat/ChatManager.h"

namespace {

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The game scene of a new game started at day 4's first chat, headless at 1280×720, with every frame
// drawn (a listener on onFrameDrawn asks for the draw, as a window would).
class GameScene {
public:
    bool Start() {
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
        (void)game::CopyGameData();
        game::CommandLine options;
        options.headless = true;
        game::RegisterGameScenes(options);
        game::BuildGameScene(options);
        m_draw = engine::Application::onFrameDrawn.Subscribe([] {});
        // The new-game note fades in; a key confirms it and day 4's first line types.
        for (int i = 0; i < 300; ++i)
            engine::Application::RunFrame();
        engine::Input::InjectKey(SDLK_SPACE, true);
        engine::Application::RunFrame();
        engine::Input::InjectKey(SDLK_SPACE, false);
        for (int i = 0; i < 1200 && !Typed(); ++i)
            engine::Application::RunFrame();
        return Typed();
    }
    ~GameScene() {
        if (m_draw) engine::Application::onFrameDrawn.Unsubscribe(m_draw);
        game::ResetGameSingletons();
        engine::Application::Shutdown();
    }
    static bool Typed() {
        const game::ChatManager* chat = game::ChatManager::HasInstance() ? &game::ChatManager::Instance() : nullptr;
        const game::UIChat* box = chat ? chat->uichat.Get() : nullptr;
        return box && box->isFinishedCurrentChat;
    }
    // From now on a frame draws only when something that draws changed, as in a window.
    void DrawOnlyChanges() {
        engine::Application::onFrameDrawn.Unsubscribe(m_draw);
        m_draw = 0;
    }
    static void OpenMenu() {
        game::GameSettingManager::Instance().OpenModule();
        for (int i = 0; i < 60; ++i)
            engine::Application::RunFrame();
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

// The settings page from the swap on: the slide, the page's particles and the typing preview.
void BM_SettingsPageBusiestFrame(benchmark::State& state) {
    GameScene scene;
    if (!scene.Start()) return state.SkipWithError("the game scene did not start");
    GameScene::OpenMenu();
    // Once before the measurement: the page's glyphs and meshes are made on its first showing.
    game::GameSettingManager::Instance().uiGameSetting->BTN_OpenSetting();
    for (int i = 0; i < 120; ++i)
        engine::Application::RunFrame();
    game::GameSettingManager::Instance().uiGameSetting->BTN_QuiteSetting();
    for (int i = 0; i < 60; ++i)
        engine::Application::RunFrame();
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        game::GameSettingManager::Instance().uiGameSetting->BTN_OpenSetting();
        for (int i = 0; i < 120; ++i) {
            const double start = ThreadCpuMs();
            engine::Application::RunFrame();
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
