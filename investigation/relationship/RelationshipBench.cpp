/*
 * Measures the CPU cost of the relationship map in three benchmarks: dragging the open board,
 * casting the pad's rays, and building and opening the board. Each one calls StartMap, pads the
 * board with FillBoard, times its own spans with ThreadCpuMs, publishes the results as counters
 * and finishes with StopMap. The managers are reached through process-wide instances, so what one
 * benchmark sets up has to be cleared before the next one starts. The temporary folder is a local
 * of the benchmark and therefore outlives StopMap.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/ResourceManager.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/ui/UIManager.h"
#include "game/GameComponents.h"
#include "investigation/relationship/ButtonsManagerRelationship.h"
#include "investigation/relationship/RelationshipManager.h"
#include "investigation/relationship/UIRelationship.h"
#include "story/calendar/CalendarManager.h"
#include "story/characters/CharacterManager.h"

namespace {

// A target to fill up to, not a limit: a board that already carries more nodes keeps them all, and
// FillBoard returns the larger count.
constexpr int kNodes = 100;

// Counts only the calling thread's CPU time, so sleeping or waiting adds nothing and work on other
// threads is not seen. Only differences between two calls have meaning: 1 s and 500,000 ns read as
// 1000.5 ms.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The game's start-up for the map: a 1280×720 offscreen screen, the shipped data, the map's module.
// Returns the CPU milliseconds of the module's Init (the board's instantiation), or a negative number.
double StartMap(engine::testing::TempFolder& writable) {
    engine::AppConfig config;
    config.headless = true;
    config.audio = false;
    config.width = 1280;
    config.height = 720;
    // Nothing else has been set up at this point, so callers that get the negative value return
    // without calling StopMap.
    if (!engine::Application::Init(config)) return -1;
    engine::Log::SetEcho(false);
    // SDL hands over ownership of this string, hence the SDL_free after it is copied. The path
    // ends with a separator, so "data" can be appended directly; a null result falls back to the
    // working directory.
    char* base = SDL_GetBasePath();
    const std::string install = std::string(base ? base : "./") + "data";
    SDL_free(base);
    engine::Paths::SetInstallDir(install);
    engine::Paths::SetWritableDir(writable.path());
    // This overload throws when the copy fails, so a missing install folder ends the run here and
    // not in a later, less obvious place.
    std::filesystem::copy(install + "/Data", writable / "Data", std::filesystem::copy_options::recursive);
    game::RegisterGameComponents();
    game::GameManager::Clear();
    game::UIManager::Renew();
    game::ResourceManager::Renew();
    game::MonoCenter::CreatMonoCenter();
    game::CalendarManager::Instance().currentChapter = 1;
    game::CharacterManager::Instance().Init(game::ModuleType::NULL_);
    game::RelationshipManager::Clear();
    // The clock starts after the character and calendar set-up, so the returned time covers the
    // map's own Init alone.
    const double start = ThreadCpuMs();
    game::RelationshipManager::Instance().Init(game::ModuleType::Relationship);
    return ThreadCpuMs() - start;
}

// The map goes first and the application last, so the managers are cleared while the engine is
// still running.
void StopMap() {
    game::RelationshipManager::Clear();
    game::CharacterManager::Clear();
    game::CalendarManager::Clear();
    game::GameManager::Clear();
    game::UIManager::Clear();
    game::ResourceManager::Clear();
    engine::Application::Shutdown();
}

// Every node the board carries, shown, and photos with a name and a hit box added on a grid until the
// board shows kNodes nodes.
int FillBoard(game::UIRelationship& board) {
    // Counts nodes and links alike, since the children of all four roots go towards kNodes.
    int shown = 0;
    for (engine::Transform* root :
         {board.charactersRoot.Get(), board.eventsRoot.Get(), board.p2pLinkRoot.Get(), board.e2pLinkRoot.Get()}) {
        if (!root) continue;
        for (size_t i = 0; i < root->owner().childCount(); ++i, ++shown)
            root->owner().GetChild(i)->SetActive(true);
    }
    engine::SceneObject* model = board.charactersRoot.Get()->owner().FindChild("1");
    const engine::Image* photo = model ? model->GetComponent<engine::Image>() : nullptr;
    // Here i numbers the added photos while shown runs on from the carried nodes: with 30 carried,
    // Extra0 to Extra69 are added. BM_RelationshipRays looks up Extra40, so the board may carry at
    // most 59 nodes of its own.
    for (int i = 0; shown < kNodes; ++i, ++shown) {
        engine::SceneObject& node =
            engine::SceneObject::CreateUI("Extra" + std::to_string(i), &board.charactersRoot.Get()->owner());
        auto* rect = node.GetComponent<engine::RectTransform>();
        rect->sizeDelta({160.0f, 200.0f});
        rect->anchoredPosition({-1800.0f + 200.0f * static_cast<float>(i % 18), -900.0f + 260.0f * (i / 18.0f)});
        engine::Image& image = node.AddComponent<engine::Image>();
        if (photo) image.sprite(photo->sprite());
        // The hit box covers 80% of the photo's 160 by 200 in each direction, which leaves gaps
        // between neighbours that a ray can pass through.
        node.AddComponent<engine::BoxCollider>().size({128.0f, 160.0f, 20.0f});
        engine::SceneObject& name = engine::SceneObject::CreateUI("Name", &node);
        name.GetComponent<engine::RectTransform>()->sizeDelta({360.0f, 70.0f});
        engine::Text& text = name.AddComponent<engine::Text>();
        text.fontSize(54);
        text.text("雾港");
    }
    return shown;
}

// The board with 100 nodes at the overview, the pointer dragging it back and forth for 600 frames:
// main-thread CPU per frame (update and draw submission), and the allocations of those frames.
void BM_RelationshipDragFrame(benchmark::State& state) {
    engine::testing::TempFolder writable;
    if (StartMap(writable) < 0) {
        state.SkipWithError("no video");
        return;
    }
    game::RelationshipManager& map = game::RelationshipManager::Instance();
    game::UIRelationship& board = *map.uiRelationship.Get();
    const int nodes = FillBoard(board);
    map.OpenModule();
    for (int i = 0; i < 120; ++i) // the fly-in, and warm caches, atlas and batches
        engine::Application::RunFrame();
    int drew = 0;
    const auto token = engine::Application::onFrameDrawn.Subscribe([&] { ++drew; }); // headless frames draw
    const engine::Vec2 centre = engine::Application::screenSize() * 0.5f;
    // The pointer is placed before the button goes down, so the drag starts at the centre. The
    // button then stays down through the warm-up and both measured passes.
    engine::Input::InjectMouseMove(centre);
    engine::Input::InjectMouseButton(0, true);
    engine::Application::RunFrame();
    for (int i = 0; i < 60; ++i) {
        engine::Input::InjectMouseMove(centre + engine::Vec2{static_cast<float>(i % 40) - 20.0f, 0.0f});
        engine::Application::RunFrame();
    }

    // One pass draws every frame (on this machine's GL, which may rasterise in software on the CPU);
    // one lays out and runs the logic only, as a frame does when nothing reads it.
    std::vector<double> drawn, logic;
    // Reserving here, with clear() keeping the capacity, means that recording a sample never
    // allocates inside a span whose allocations are being counted.
    drawn.reserve(600);
    logic.reserve(600);
    size_t allocations = 0, logicAllocations = 0;
    const auto drag = [&](std::vector<double>& frames) {
        frames.clear();
        for (int i = 0; i < 600; ++i) {
            // Back and forth within the overview's bounds, one step a frame.
            const float x = static_cast<float>((i / 40) % 2 == 0 ? i % 40 : 40 - i % 40) * 2.0f - 40.0f;
            // The offset is a triangle wave without a jump at the turns: x runs from -40 at i = 0
            // to 38 at i = 39, is 40 at i = 40, and falls back to -38 at i = 79. Moving the
            // pointer stays outside the timed span.
            engine::Input::InjectMouseMove(centre + engine::Vec2{x, x * 0.5f});
            const double start = ThreadCpuMs();
            engine::Application::RunFrame();
            frames.push_back(ThreadCpuMs() - start);
        }
    };
    // The body works for one iteration only: it removes the draw listener halfway, so a second
    // round would have no drawn pass to measure.
    for (auto _ : state) {
        const size_t before = engine::testing::AllocationCount();
        drag(drawn);
        // This is the total over all 600 frames, not a per-frame figure.
        allocations = engine::testing::AllocationCount() - before;
        // With the listener gone, the same drag is repeated without drawing, and the two passes
        // can be compared frame for frame.
        engine::Application::onFrameDrawn.Unsubscribe(token);
        const size_t logicBefore = engine::testing::AllocationCount();
        drag(logic);
        logicAllocations = engine::testing::AllocationCount() - logicBefore;
    }
    engine::Input::InjectMouseButton(0, false);
    engine::Application::RunFrame();
    // Sorting turns the percentiles into plain indexes: with 600 samples the median is element 300
    // and the 99th percentile element 594.
    std::sort(drawn.begin(), drawn.end());
    std::sort(logic.begin(), logic.end());
    state.counters["median_ms"] = drawn[drawn.size() / 2];
    state.counters["p99_ms"] = drawn[drawn.size() * 99 / 100];
    state.counters["logic_median_ms"] = logic[logic.size() / 2];
    state.counters["logic_p99_ms"] = logic[logic.size() * 99 / 100];
    state.counters["nodes"] = nodes;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["logic_allocations"] = static_cast<double>(logicAllocations);
    state.counters["frames_drawn"] = drew;
    StopMap();
}
// The single iteration is fixed because the body does its own repeats; the unit applies to the
// library's own time columns, not to the counters.
BENCHMARK(BM_RelationshipDragFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// The pad's hover ray from the camera through the pointer, and the directional jump's five-ray fan,
// against the 100 nodes' box colliders at the close view.
void BM_RelationshipRays(benchmark::State& state) {
    engine::testing::TempFolder writable;
    if (StartMap(writable) < 0) {
        state.SkipWithError("no video");
        return;
    }
    game::RelationshipManager& map = game::RelationshipManager::Instance();
    game::UIRelationship& board = *map.uiRelationship.Get();
    FillBoard(board);
    map.OpenModule();
    for (int i = 0; i < 120; ++i)
        engine::Application::RunFrame();
    const engine::Vec3 from = board.cameraTransform()->position();
    const engine::Vec3 at = board.charactersRoot.Get()->owner().FindChild("Extra40")->transform().position();
    // Aimed at the centre of a photo known to exist, so the ray has a target among the colliders.
    const engine::Ray hover{from, (at - from).Normalized()};
    // Starts 5 units off the photo's position along z and runs along x, across the board and not
    // into it.
    const engine::Ray fan{at + engine::Vec3{0.0f, 0.0f, -5.0f}, engine::Vec3{1.0f, 0.0f, 0.0f}};
    auto* pad = board.owner().GetComponent<game::ButtonsManagerRelationship>();
    // With 1000 repeats the milliseconds of a whole loop equal the microseconds of one cast: 2.5
    // ms in total is 2.5 us each.
    constexpr int kRepeats = 1000;
    double hoverUs = 0, fanUs = 0;
    // Reporting this sum keeps the cast results in use, so the loops cannot be dropped as dead
    // code. Without a pad component the fan adds no hits and fan_us times an empty loop.
    int hits = 0;
    for (auto _ : state) {
        double start = ThreadCpuMs();
        for (int i = 0; i < kRepeats; ++i)
            hits += engine::Physics::Raycast(hover, game::ButtonsManagerRelationship::kHoverLength).has_value();
        hoverUs = (ThreadCpuMs() - start) * 1000.0 / kRepeats;
        start = ThreadCpuMs();
        for (int i = 0; i < kRepeats; ++i)
            hits += pad && pad->RayCast(fan, pad->jumpLength, nullptr).has_value();
        fanUs = (ThreadCpuMs() - start) * 1000.0 / kRepeats;
    }
    // Taken from the engine's list of all box colliders, so it need not equal the node count.
    state.counters["colliders"] = static_cast<double>(engine::BoxCollider::all().size());
    state.counters["hover_us"] = hoverUs;
    state.counters["fan_us"] = fanUs;
    state.counters["hits"] = hits;
    StopMap();
}
BENCHMARK(BM_RelationshipRays)->Iterations(1)->Unit(benchmark::kMillisecond);

// Init's instantiation of the board, and opening the board (OpenUIBase), in CPU milliseconds.
void BM_RelationshipInitAndOpen(benchmark::State& state) {
    engine::testing::TempFolder writable;
    const double init = StartMap(writable);
    if (init < 0) {
        state.SkipWithError("no video");
        return;
    }
    game::UIRelationship& board = *game::RelationshipManager::Instance().uiRelationship.Get();
    FillBoard(board);
    double open = 0;
    for (auto _ : state) {
        // Activation and the closing call stay outside the clock, so open_ms holds OpenUIBase
        // alone.
        board.owner().SetActive(true);
        const double start = ThreadCpuMs();
        board.OpenUIBase();
        open = ThreadCpuMs() - start;
        board.CloseUIBase();
    }
    state.counters["init_ms"] = init;
    state.counters["open_ms"] = open;
    StopMap();
}
BENCHMARK(BM_RelationshipInitAndOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
