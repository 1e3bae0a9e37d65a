#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "devtools/DebugLogOutPut.h"
#include "engine/core/Log.h"

namespace game {
namespace {

// One error entry: the engine log's dispatch, the format, the write and the flush (each a new text, so
// none is dropped as a repeat).
void BM_ErrorLogEntry(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mistlight_errorlog_bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Log::SetEcho(false);
    DebugLogOutPut::Install(folder.string(), [] { return 1.5; });
    std::string text = "SaveManager: save '7' is missing; it is not loaded 000000";
    int n = 0;
    for (auto _ : state) {
        if (DebugLogOutPut::entries() >= DebugLogOutPut::kMaxEntries - 1) {
            state.PauseTiming();
            DebugLogOutPut::Uninstall();
            DebugLogOutPut::Install(folder.string(), [] { return 1.5; });
            state.ResumeTiming();
        }
        text.replace(text.size() - 6, 6, std::to_string(100000 + (n++ % 900000)));
        engine::Log::Error(text);
    }
    DebugLogOutPut::Uninstall();
    engine::Log::SetEcho(true);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ErrorLogEntry)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace game
