#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileLayer.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/TempFolder.h"
#include "framework/data/PoolManager.h"
#include "framework/data/ResourceManager.h"
#include "framework/modules/EngineManager.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/ui/UIManager.h"
#include "game/GameComponents.h"
#include "game/GameScenes.h"
#include "stage/camera/CameraManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/dialog/DialogManager.h"

namespace {

double WallMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The shipped install folder beside the benchmark, a writable copy of its data, the camera rig, a
// background pool and the chat module with a line of 60 characters that types for 12 s.
bool BootStage(engine::testing::TempFolder& writable, int width = 1280, int height = 720) {
    engine::AppConfig config;
    config.headless = true;
    config.audio = false;
    config.width = width;
    config.height = height;
    if (!engine::Application::Init(config)) return false;
    engine::Log::SetEcho(false);
    char* base = SDL_GetBasePath();
    const std::string install = std::string(base ? base : "./") + "data";
    SDL_free(base);
    engine::Paths::SetInstallDir(install);
    engine::Paths::SetWritableDir(writable.path());
    std::filesystem::copy(install + "/Data", writable / "Data", std::filesystem::copy_options::recursive);
    game::data::ChatBaseList list;
    game::data::ChatBase* line = list.add_items();
    line->set_id(1);
    line->set_title("周砚");
    line->set_talker(2);
    line->set_content(
        "雾里传来脚步声。一个穿警服的男人举着手电走近，光柱在浓雾里只照出一小团昏黄。他停下来看了看我，又看"
        "了看远处的海。鹰嘴礁的灯又亮了。");
    line->set_speed(4.0f);
    line->set_nextid(-1);
    line->set_chattype("Normal");
    (void)engine::FileLayer::Posix().Write(writable / "Data/Bench.dat", list.SerializeAsString());

    game::RegisterGameComponents();
    game::GameManager::Clear();
    game::UIManager::Renew();
    game::ResourceManager::Renew();
    game::MonoCenter::CreatMonoCenter();
    game::BuildCameraRig();
    engine::SceneObject& root = engine::SceneObject::Create("EngineManager");
    root.SetActive(false);
    game::EngineManager* engineManager = &root.AddComponent<game::EngineManager>();
    game::EngineManager::Instance = engine::Ref<game::EngineManager>(engineManager);
    engine::SceneObject& poolsObj = engine::SceneObject::Create("Pools");
    game::PoolManager* pools = &poolsObj.AddComponent<game::PoolManager>();
    engineManager->backGroundPools = engine::Ref<game::PoolManager>(pools);
    engineManager->backGroundPool = pools->ActivePool(1);
    game::GameManager::Instance().gameState = true;
    game::CameraManager::Instance().Init(game::ModuleType::NULL_);
    game::ChatManager& chat = game::ChatManager::Instance();
    chat.Init(game::ModuleType::Chat);
    chat.StartChat(game::ChatType::Conversation, "Bench", 1);
    return chat.uichatExpression.Get() != nullptr;
}

void ShutDownStage() {
    game::DialogManager::Clear();
    game::ChatManager::Clear();
    game::CameraManager::Clear();
    game::EngineManager::Instance.Reset();
    game::GameManager::Clear();
    game::UIManager::Clear();
    game::ResourceManager::Clear();
    engine::Application::Shutdown();
}

// The stage's busiest frame: a cross-fade between two templates with fog particles, three characters
// sliding in, the camera wiggling and a line typing, drawn to a 1280×720 offscreen screen. Counts the
// main thread's CPU time per frame, update and drawing submission together, over 600 frames.
void BM_StageCrossFadeFrame(benchmark::State& state) {
    engine::testing::TempFolder writable;
    if (!BootStage(writable)) {
        state.SkipWithError("no video or no stage");
        return;
    }
    game::UIChatExpression& stage = *game::ChatManager::Instance().uichatExpression.Get();
    // Headless frames draw only for a reader of the frame: this one makes every frame draw.
    const auto drawing = engine::Application::onFrameDrawn.Subscribe([] {});
    stage.ChatBGChange(10);
    for (int i = 0; i < 60; ++i)
        engine::Application::RunFrame(); // warm caches, atlas and batches
    stage.ChatBGChangeCrossFade(11, 12000);
    stage.CharaExpMoveIn("2-1", 90, 3, 0, 36000);
    stage.CharaExpMoveIn("3-1", 270, 1, 0, 36000);
    stage.CharaExpMoveIn("4-1", 0, 2, 1, 36000);
    game::CameraManager::Instance().CameraMove("wiggle", "3-2");
    engine::Application::RunFrame();

    std::vector<double> frames;
    frames.reserve(600);
    for (auto _ : state) {
        frames.clear();
        for (int i = 0; i < 600; ++i) {
            const double start = ThreadCpuMs();
            engine::Application::RunFrame();
            frames.push_back(ThreadCpuMs() - start);
        }
    }
    const bool fading = stage.incomingBackground() == 11;
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters["drawCalls"] = engine::Renderer::lastFrameStats().drawCalls;
    if (!fading) state.SkipWithError("the cross-fade ended before the measurement did");
    engine::Application::onFrameDrawn.Unsubscribe(drawing);
    ShutDownStage();
}
BENCHMARK(BM_StageCrossFadeFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// A background change once both backgrounds are in the pool: the call alone, without its frame.
void BM_StageBackgroundChangeFromPool(benchmark::State& state) {
    engine::testing::TempFolder writable;
    if (!BootStage(writable)) {
        state.SkipWithError("no video or no stage");
        return;
    }
    game::UIChatExpression& stage = *game::ChatManager::Instance().uichatExpression.Get();
    for (int id : {10, 11, 10, 11}) {
        stage.ChatBGChange(id);
        engine::Application::RunFrame();
    }
    std::vector<double> changes;
    int id = 10;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        stage.ChatBGChange(id);
        changes.push_back(ThreadCpuMs() - start);
        id = id == 10 ? 11 : 10;
        state.PauseTiming();
        engine::Application::RunFrame();
        state.ResumeTiming();
    }
    std::sort(changes.begin(), changes.end());
    state.counters["median_ms"] = changes[changes.size() / 2];
    state.counters["max_ms"] = changes.back();
    ShutDownStage();
}
BENCHMARK(BM_StageBackgroundChangeFromPool)->Iterations(200)->Unit(benchmark::kMillisecond);

// The filters' busiest frame at 1920×1080: a layer-1 blur of 8 over the chat box (the hover screen, so it
// reads the stage and the box), a layer-3 mask, two characters and a line typing. median_ms counts the
// main thread's CPU per frame (frame building and draw submission); driver_ms the whole frame until the
// software rasterizer has finished it (glFinish), wall clock.
void BM_StageFilterFrame(benchmark::State& state) {
    engine::testing::TempFolder writable;
    if (!BootStage(writable, 1920, 1080)) {
        state.SkipWithError("no video or no stage");
        return;
    }
    game::DialogManager::Instance().Init(game::ModuleType::Dialog);
    game::UIChatExpression& stage = *game::ChatManager::Instance().uichatExpression.Get();
    const auto drawing = engine::Application::onFrameDrawn.Subscribe([] {});
    stage.ChatBGChange(14);
    stage.CharaExpMoveIn("2-1", -1, 1, 0, 0);
    stage.CharaExpMoveIn("3-1", -1, 3, 1, 0);
    if (state.range(0)) stage.SetFilter(1, "Blur", "8-0");
    stage.SetFilter(3, "Mask", "00000066-0");
    for (int i = 0; i < 60; ++i)
        engine::Application::RunFrame();
    game::ChatManager::Instance().StartChat(game::ChatType::Conversation, "Bench", 1);
    engine::Application::RunFrame();
    std::vector<double> cpu, whole;
    cpu.reserve(300);
    whole.reserve(300);
    for (auto _ : state) {
        for (int i = 0; i < 300; ++i) {
            const double wall = WallMs();
            const double start = ThreadCpuMs();
            engine::Application::RunFrame();
            cpu.push_back(ThreadCpuMs() - start);
            glFinish();
            whole.push_back(WallMs() - wall);
        }
    }
    const engine::SceneObject* blur = stage.FilterObject(1, "Blur");
    if (state.range(0) && (!blur || !blur->activeInHierarchy())) state.SkipWithError("the blur is not shown");
    std::sort(cpu.begin(), cpu.end());
    std::sort(whole.begin(), whole.end());
    state.counters["median_ms"] = cpu[cpu.size() / 2];
    state.counters["p99_ms"] = cpu[cpu.size() * 99 / 100];
    state.counters["driver_ms"] = whole[whole.size() / 2];
    engine::Application::onFrameDrawn.Unsubscribe(drawing);
    ShutDownStage();
}
// Argument 1 with the blur, 0 without it (the same frame, for what the blur adds).
BENCHMARK(BM_StageFilterFrame)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

// A wormhole frame at 1920×1080: the swirl of the stage behind the hole, its particles, the endless punch
// shake and a line typing, from 1 s to 2.4 s into the transition (the hole growing). median_ms is the main
// thread's CPU per frame (frame building and draw submission).
void BM_StageWormholeFrame(benchmark::State& state) {
    engine::testing::TempFolder writable;
    if (!BootStage(writable, 1920, 1080)) {
        state.SkipWithError("no video or no stage");
        return;
    }
    game::DialogManager::Instance().Init(game::ModuleType::Dialog);
    game::UIChatExpression& stage = *game::ChatManager::Instance().uichatExpression.Get();
    const auto drawing = engine::Application::onFrameDrawn.Subscribe([] {});
    stage.ChatBGChange(16);
    for (int i = 0; i < 60; ++i)
        engine::Application::RunFrame();
    game::ChatManager::Instance().StartChat(game::ChatType::Conversation, "Bench", 1);
    stage.ChatBGChangeHole(17, -1);
    for (int i = 0; i < 60; ++i)
        engine::Application::RunFrame();
    std::vector<double> cpu;
    cpu.reserve(84);
    for (auto _ : state) {
        for (int i = 0; i < 84; ++i) {
            const double start = ThreadCpuMs();
            engine::Application::RunFrame();
            cpu.push_back(ThreadCpuMs() - start);
        }
    }
    if (stage.currentBackground() != 16) state.SkipWithError("the swap came before the measurement ended");
    std::sort(cpu.begin(), cpu.end());
    state.counters["median_ms"] = cpu[cpu.size() / 2];
    state.counters["p99_ms"] = cpu[cpu.size() * 99 / 100];
    engine::Application::onFrameDrawn.Unsubscribe(drawing);
    ShutDownStage();
}
BENCHMARK(BM_StageWormholeFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// The forum feed with its 16 rows while a post grows open (argument 1), and the same frame with no post
// coming (0): the allocations of a frame once the rows exist. What the growth adds is the difference.
void BM_StageForumFeedFrame(benchmark::State& state) {
    engine::testing::TempFolder writable;
    if (!BootStage(writable, 1920, 1080)) {
        state.SkipWithError("no video or no stage");
        return;
    }
    game::DialogManager::Instance().Init(game::ModuleType::Dialog);
    game::UIChatExpression& stage = *game::ChatManager::Instance().uichatExpression.Get();
    const auto drawing = engine::Application::onFrameDrawn.Subscribe([] {});
    stage.ChatBGChange(520);
    for (int i = 0; i < 30; ++i)
        engine::Application::RunFrame();
    if (state.range(0)) stage.ChatBGEventListener(1);
    for (int i = 0; i < 3; ++i)
        engine::Application::RunFrame(); // the first post starts growing
    size_t allocations = 0;
    int frames = 0;
    for (auto _ : state) {
        const size_t before = engine::testing::AllocationCount();
        engine::Application::RunFrame();
        allocations += engine::testing::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    engine::Application::onFrameDrawn.Unsubscribe(drawing);
    ShutDownStage();
}
BENCHMARK(BM_StageForumFeedFrame)->Arg(1)->Arg(0)->Iterations(10)->Unit(benchmark::kMicrosecond);

// A mask shown and reset again, over and over: the allocations beyond the two tweens each pair starts.
void BM_StageFilterChangeAndReset(benchmark::State& state) {
    engine::testing::TempFolder writable;
    if (!BootStage(writable)) {
        state.SkipWithError("no video or no stage");
        return;
    }
    game::UIChatExpression& stage = *game::ChatManager::Instance().uichatExpression.Get();
    const char* texts[] = {"000000FF-300", "00000088-300"};
    for (int i = 0; i < 4; ++i) { // the state map and the layer's map reach their size
        stage.SetFilter(3, "Mask", texts[i % 2]);
        stage.ResetFilter(3, 0.2f);
        engine::Application::RunFrame();
    }
    size_t allocations = 0;
    int pairs = 0;
    for (auto _ : state) {
        const size_t before = engine::testing::AllocationCount();
        stage.SetFilter(3, "Mask", texts[pairs % 2]);
        stage.ResetFilter(3, 0.2f);
        allocations += engine::testing::AllocationCount() - before;
        ++pairs;
        state.PauseTiming();
        engine::Application::RunFrame();
        state.ResumeTiming();
    }
    state.counters["allocs_per_pair"] = static_cast<double>(allocations) / pairs;
    ShutDownStage();
}
BENCHMARK(BM_StageFilterChangeAndReset)->Iterations(200)->Unit(benchmark::kMicrosecond);

// Building the stage's parts of a save (filters, both background slots, four characters).
void BM_StageSaveParts(benchmark::State& state) {
    engine::testing::TempFolder writable;
    if (!BootStage(writable)) {
        state.SkipWithError("no video or no stage");
        return;
    }
    game::UIChatExpression& stage = *game::ChatManager::Instance().uichatExpression.Get();
    stage.ChatBGChange(14);
    stage.ChatBGChangeCrossScroll(0.5f, 22.5f, 15, 0);
    for (const char* id : {"2-1", "3-1", "4-1", "1-2"})
        stage.CharaExpMoveIn(id, -1, id[0] - '0', 0, 0);
    stage.SetFilter(3, "Mask", "00000066-0");
    stage.SetFilter(2, "Blur", "8");
    for (int i = 0; i < 40; ++i)
        engine::Application::RunFrame();
    std::vector<double> builds;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        engine::OrderedMap<std::string, std::string> filters = stage.filtersState;
        engine::OrderedMap<int, std::string> backgrounds = stage.GetBackgrounds();
        std::vector<game::CharacterExpressionData> characters = stage.GetCharacterExpression();
        builds.push_back((ThreadCpuMs() - start) * 1000.0);
        benchmark::DoNotOptimize(filters);
        benchmark::DoNotOptimize(backgrounds);
        benchmark::DoNotOptimize(characters);
    }
    std::sort(builds.begin(), builds.end());
    state.counters["median_us"] = builds[builds.size() / 2];
    state.counters["max_us"] = builds.back();
    ShutDownStage();
}
BENCHMARK(BM_StageSaveParts)->Iterations(500)->Unit(benchmark::kMicrosecond);

} // namespace
