#pragma once
#include <SDL.h>

#include <ctime>
#include <string>

#include "engine/app/Application.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/TempFolder.h"
#include "framework/modules/GameManager.h"
#include "frontend/lobby/StartLobby.h"
#include "frontend/settings/GameSettingManager.h"
#include "game/CommandLine.h"
#include "game/GameScenes.h"
#include "stage/chat/ChatManager.h"

// The game scene for game_bench: the shipped content from the install data folder next to the
// benchmark, a writable folder of its own, headless at 1280×720.
namespace game::bench {

inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The game scene of a new game started at day 4's first chat, headless at 1280×720, with every frame
// drawn (a listener on onFrameDrawn asks for the draw, as a window would).
class GameScene {
public:
    // `options` may ask for a developer start; without one a new game confirms its note.
    bool Start(game::CommandLine options = {}) {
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
        options.headless = true;
        game::RegisterGameScenes(options);
        game::BuildGameScene(options);
        m_draw = engine::Application::onFrameDrawn.Subscribe([] {});
        // The new-game note fades in; a key confirms it and the first line types.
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

} // namespace game::bench
