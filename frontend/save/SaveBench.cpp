#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/TempFolder.h"
#include "framework/modules/GameManager.h"
#include "frontend/save/SaveManager.h"
#include "game/BenchScene.h"
#include "investigation/relationship/RelationshipManager.h"
#include "story/calendar/CalendarManager.h"
#include "story/script/FlagStateManager.h"

namespace {

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The shipped data and a day-4 state: the calendar on day 4, every flag of the table, a few map nodes.
bool StartSaves(engine::testing::TempFolder& writable) {
    engine::Log::SetEcho(false);
    char* base = SDL_GetBasePath();
    const std::string install = std::string(base ? base : "./") + "data";
    SDL_free(base);
    engine::Paths::SetInstallDir(install);
    engine::Paths::SetWritableDir(writable.path());
    std::filesystem::copy(install + "/Data", writable / "Data", std::filesystem::copy_options::recursive);
    engine::Preferences::ResetShared();
    game::SaveManager::Clear();
    game::CalendarManager::Instance().calendarData->currentDay = 4;
    game::FlagStateManager::Instance().LoadFlagState();
    game::RelationshipManager::UnlockTable& map = *game::RelationshipManager::Instance().unlockRelationshipItems;
    for (int id : {1, 2, 4})
        map[game::RelationshipItemType::Character].SetValue(id, "");
    map[game::RelationshipItemType::LinkP2P].SetValue(1, "旧识");
    return true;
}

void StopSaves() {
    game::SaveManager::Clear();
    game::CalendarManager::Clear();
    game::FlagStateManager::Clear();
    game::RelationshipManager::Clear();
    engine::Preferences::ResetShared();
}

// One save of the day-4 state: CPU time of collecting, encoding and storing, and the wall time with
// the disk's sync waits, apart.
void BM_SaveDay4(benchmark::State& state) {
    engine::testing::TempFolder writable;
    StartSaves(writable);
    game::SaveManager& saves = game::SaveManager::Instance();
    saves.LoadList();
    double cpu = 0, wall = 0;
    int n = 0;
    for (auto _ : state) {
        const double c = ThreadCpuMs(), w = WallMs();
        benchmark::DoNotOptimize(saves.Save(std::to_string(1 + n % 44), true));
        cpu += ThreadCpuMs() - c;
        wall += WallMs() - w;
        ++n;
    }
    state.counters["cpu_ms"] = cpu / n;
    state.counters["wall_ms_with_sync"] = wall / n;
    state.counters["record_bytes"] = static_cast<double>(saves.saveData ? saves.saveData->ByteSizeLong() : 0);
    StopSaves();
}
BENCHMARK(BM_SaveDay4)->Iterations(20)->Unit(benchmark::kMillisecond);

// The lobby's first look at 45 filled slots, each with a 192×108 thumbnail: LoadList, then LoadData
// of every slot, read from disk.
void BM_LoadListAndFortyFiveSlots(benchmark::State& state) {
    engine::testing::TempFolder writable;
    StartSaves(writable);
    game::SaveManager& saves = game::SaveManager::Instance();
    saves.LoadList();
    std::vector<uint8_t> pixels(192 * 108 * 4);
    uint32_t noise = 2463534242u; // xorshift: nothing a PNG could fold
    for (uint8_t& p : pixels) {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        p = static_cast<uint8_t>(noise);
    }
    const std::string thumbnail = engine::Renderer::EncodePNG(pixels, 192, 108).value_or("");
    for (int slot = 0; slot < 45; ++slot) {
        game::save::GameSaveData record = *(saves.Save(std::to_string(slot), false), saves.saveData);
        record.set_texture(thumbnail);
        (void)saves.store().Put(std::to_string(slot), record);
    }
    double cpu = 0;
    int filled = 0;
    for (auto _ : state) {
        game::SaveManager::Clear();
        game::SaveManager& fresh = game::SaveManager::Instance();
        const double c = ThreadCpuMs();
        fresh.LoadList();
        filled = 0;
        for (int slot = 0; slot < 45; ++slot)
            filled += fresh.LoadData(std::to_string(slot)) != nullptr;
        cpu = ThreadCpuMs() - c;
    }
    state.counters["cpu_ms"] = cpu;
    state.counters["filled"] = filled;
    state.counters["thumbnail_bytes"] = static_cast<double>(thumbnail.size());
    StopSaves();
}
BENCHMARK(BM_LoadListAndFortyFiveSlots)->Iterations(1)->Unit(benchmark::kMillisecond);

// A save of day 4's first chat loaded into a fresh game scene (built as a load builds it, before its
// first day): CPU time of the restore. The first load of a run also meets the tables and templates for
// the first time; the later ones show the restore itself.
void BM_LoadIntoFreshGameScene(benchmark::State& state) {
    game::bench::GameScene scene;
    if (!scene.Start()) return state.SkipWithError("the game did not start");
    const std::string slot = "1";
    if (!game::SaveManager::Instance().Save(slot, false)) return state.SkipWithError("the save was not stored");
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        game::ResetGameSingletons();
        game::CommandLine options;
        options.headless = true;
        game::RegisterGameScenes(options);
        game::BuildGameScene(options);
        for (int i = 0; i < 5; ++i)
            engine::Application::RunFrame();
        game::SaveManager& saves = game::SaveManager::Instance();
        saves.currentDataName = slot;
        state.ResumeTiming();
        const double start = ThreadCpuMs();
        const bool loaded = saves.Load();
        ms.push_back(ThreadCpuMs() - start);
        if (!loaded) return state.SkipWithError("the save did not load");
    }
    state.counters["first_ms"] = ms.front();
    std::vector<double> later(ms.begin() + 1, ms.end());
    std::sort(later.begin(), later.end());
    if (!later.empty()) state.counters["later_median_ms"] = later[later.size() / 2];
    if (!later.empty()) state.counters["later_max_ms"] = later.back();
}
BENCHMARK(BM_LoadIntoFreshGameScene)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
