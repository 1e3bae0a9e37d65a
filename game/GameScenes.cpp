#include "game/GameScenes.h"

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace game {

int RunGame(const CommandLine& options) {
    engine::Paths::SetInstallDir(options.assetsDir.empty() ? engine::Paths::DefaultInstallDir() : options.assetsDir);
    engine::Paths::SetWritableDir(options.dataDir.empty() ? engine::Paths::DefaultWritableDir() : options.dataDir);
    if (!engine::Paths::EnsureDirectory(engine::Paths::writableDir())) {
        std::fprintf(stderr, "mistlight: cannot use the data folder '%s'\n", engine::Paths::writableDir().c_str());
        return 1;
    }
    engine::AppConfig config;
    config.headless = options.headless;
    config.width = options.width;
    config.height = options.height;
    if (!engine::Application::Init(config)) {
        std::fprintf(stderr, "mistlight: could not start the engine (see the log above)\n");
        return 1;
    }
    if (options.headless) engine::Log::Info("mistlight: running headless");
    // FIXME: the splash, lobby and game scenes are empty until the framework builds them.
    engine::SceneManager::Register(0, "Splash", [](engine::Scene&) {});
    engine::SceneManager::Register(1, "Lobby", [](engine::Scene&) {});
    engine::SceneManager::Register(2, "Game", [](engine::Scene&) {});
    engine::SceneManager::LoadScene(2);
    engine::Application::Run(options.frames);
    // The scene has not changed since the last frame was drawn, so drawing it again gives that frame,
    // read back before any present could discard it.
    bool screenshotFailed = false;
    if (!options.screenshot.empty()) {
        engine::Renderer::DrawFrame();
        screenshotFailed = !engine::Renderer::SaveScreenshot(options.screenshot);
    }
    engine::Application::Shutdown();
    if (screenshotFailed) return 1;
    return 0;
}

} // namespace game
