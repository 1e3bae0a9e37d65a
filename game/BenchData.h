#pragma once
#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/testing/TempFolder.h"

namespace game::bench {

// A headless 1280×720 application for a benchmark, reading the install data folder next to the
// benchmark, with a writable folder of its own that starts as a copy of the data records (a benchmark
// may write tables of its own there). Open fails without video.
class OffscreenData {
public:
    bool Open() {
        engine::AppConfig config;
        config.headless = true;
        config.audio = false;
        config.width = 1280;
        config.height = 720;
        if (!engine::Application::Init(config)) return false;
        engine::Log::SetEcho(false);
        char* base = SDL_GetBasePath();
        const std::string install = std::string(base ? base : "./") + "data";
        SDL_free(base);
        engine::Paths::SetInstallDir(install);
        engine::Paths::SetWritableDir(m_writable.path());
        std::filesystem::copy(install + "/Data", m_writable / "Data", std::filesystem::copy_options::recursive);
        return true;
    }
    const engine::testing::TempFolder& writable() const { return m_writable; }

private:
    engine::testing::TempFolder m_writable;
};

} // namespace game::bench
