#include <benchmark/benchmark.h>

#include "devtools/Test_DebugManager.h"
#include "engine/app/Application.h"
#include "engine/ui/Canvas.h"

namespace game {
namespace {

// The overlay's own work in a frame (keys, the frame-rate window, both labels, their layout), on a
// headless engine without drawing: what it adds to every frame of a `--dev` run.
void BM_DebugOverlayUpdate(benchmark::State& state) {
    engine::AppConfig config;
    config.headless = true;
    config.video = false;
    config.audio = false;
    if (!engine::Application::Init(config)) {
        state.SkipWithError("no engine");
        return;
    }
    Test_DebugManager& overlay = Test_DebugManager::Create();
    for (auto _ : state) {
        overlay.Update();
        engine::Canvas::UpdateAllLayouts(engine::Application::screenSize());
    }
    engine::Application::Shutdown();
}
BENCHMARK(BM_DebugOverlayUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace game
