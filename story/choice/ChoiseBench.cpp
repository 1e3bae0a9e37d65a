/*
 * Times the choice screens, the skill-check counter and the observation staging by running the
 * game's own managers on an offscreen screen and reading the thread's CPU clock around each frame.
 * A single benchmark function sets up the managers, puts two characters on the stage and then runs
 * its phases in turn: plain openings, steady frames without and with drawing, the key staging, the
 * counter and the observation. The phases share one set of managers, so each closes what it opened
 * before the next starts. The samples are reduced to medians, percentiles and totals and reported
 * as counters, after which the managers are cleared.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/TempFolder.h"
#include "framework/data/ResourceManager.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/ui/UIManager.h"
#include "game/BenchData.h"
#include "game/GameComponents.h"
#include "game/GameScenes.h"
#include "stage/camera/CameraManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/presenter/UIChatExpression.h"
#include "story/characters/CharacterManager.h"
#include "story/choice/ChoiseManager.h"
#include "story/choice/ObserveManager.h"

namespace {

// Counts only the CPU time of the calling thread, so waiting and work on other threads stay out of
// the figures. 2 s and 500000 ns read as 2000.5 ms.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Numbers the lines from 11 upward, so the id lists passed to GetChoise must start at 11 too: four
// texts get the ids 11 to 14. An id outside the table would give a logged error and a row without
// text.
std::map<int, std::shared_ptr<game::data::ChatBase>> Options(const std::vector<std::string>& texts) {
    std::map<int, std::shared_ptr<game::data::ChatBase>> table;
    for (size_t k = 0; k < texts.size(); ++k) {
        auto line = std::make_shared<game::data::ChatBase>();
        line->set_id(11 + static_cast<int>(k));
        line->set_content(texts[k]);
        line->set_chattype("Normal");
        table.emplace(line->id(), line);
    }
    return table;
}

// Sorts a copy, so the caller's samples keep their order. An even count gives the upper of the two
// middle samples: with 4 samples it is index 2. No samples give 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
// With few samples this is close to the maximum: 50 samples give index 49, the slowest one, while
// 270 give index 267.
double P99(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

// The choice screens on a 1280×720 offscreen screen with the shipped templates: the CPU time of
// opening a four-option plain choice (and of its first frame), the drawn frames of the key choice's
// staging (characters fading, the panel gliding, the camera moving) and of the skill check's spinning
// counter, and the allocations of steady frames with a plain choice open.
void BM_ChoiseScreens(benchmark::State& state) {
    game::bench::OffscreenData data;
    if (!data.Open()) {
        state.SkipWithError("no video");
        return;
    }

    game::RegisterGameComponents();
    game::GameManager::Clear();
    game::UIManager::Renew();
    game::ResourceManager::Renew();
    game::MonoCenter::CreatMonoCenter();
    // The observation's camera callbacks return early unless play is running, so without this its
    // screen would never open.
    game::GameManager::Instance().gameState = true;
    game::BuildCameraRig();
    // With a camera manager present, the key and observation stagings wait for the camera before
    // their rows or screen are ready, instead of finishing at once.
    game::CameraManager::Instance().Init(game::ModuleType::NULL_);
    game::CharacterManager::Instance().Init(game::ModuleType::NULL_);
    game::ChoiseManager& choices = game::ChoiseManager::Instance();
    choices.Init(game::ModuleType::Choise);
    game::ChatManager::Instance().Init(game::ModuleType::Chat);
    game::UIChatExpression* stage = game::ChatManager::Instance().uichatExpression.Get();
    // Without the stage the calls below would dereference null; without the plain screen GetChoise
    // would only log an error, and the openings would time nothing.
    if (!stage || !choices.uiChatNormalChoise.Get()) {
        state.SkipWithError("the stage or the choice screens are missing");
        return;
    }
    stage->OpenUIBase();
    // Characters on the stage give the key staging something to fade.
    stage->CharaExpMoveIn("4-1", -1, 1, 0, 0);
    stage->CharaExpMoveIn("2-1", -1, 3, 0, 0);
    for (int i = 0; i < 10; ++i)
        engine::Application::RunFrame();

    const auto plain = Options({"给他看许念的短信。", "先不说，只说是来采风。", "问他灯塔的事。", "什么也不说。"});
    const std::vector<int> ids = {11, 12, 13, 14};
    std::vector<double> opens, firstFrames;
    for (auto _ : state) {
        // The outer loop runs once, so both vectors end with 50 samples.
        for (int round = 0; round < 50; ++round) {
            const double start = ThreadCpuMs();
            // The empty fourth argument means no option was taken before, so no row gets the taken
            // mark.
            choices.GetChoise(game::ChoiseType::ChatNormal, plain, ids, {}, 81);
            const double opened = ThreadCpuMs();
            engine::Application::RunFrame();
            firstFrames.push_back(ThreadCpuMs() - opened);
            opens.push_back(opened - start);
            // Needed in each round: GetChoise returns early while the plain screen is active, so
            // the next round would otherwise time a call that does nothing.
            choices.CloseChoise(game::ChoiseType::ChatNormal);
            engine::Application::RunFrame();
        }
    }

    // Steady frames of an open choice, then drawn.
    choices.GetChoise(game::ChoiseType::ChatNormal, plain, ids, {}, 81);
    // These frames let the opening pass, so that the count below covers an open screen at rest.
    for (int i = 0; i < 30; ++i)
        engine::Application::RunFrame();
    // The counter is a running total, so each figure is the difference of two readings.
    size_t before = engine::testing::AllocationCount();
    for (int i = 0; i < 100; ++i)
        engine::Application::RunFrame();
    const size_t idleAllocations = engine::testing::AllocationCount() - before;
    // The handler itself does nothing. It is held so that frames are drawn from here on; the
    // steady count above was taken without it.
    const auto drawn = engine::Application::onFrameDrawn.Subscribe([] {});
    for (int i = 0; i < 10; ++i)
        engine::Application::RunFrame();
    std::vector<double> drawnIdle;
    drawnIdle.reserve(100); // the figures' own storage is not the game's
    before = engine::testing::AllocationCount();
    for (int i = 0; i < 100; ++i) {
        const double start = ThreadCpuMs();
        engine::Application::RunFrame();
        drawnIdle.push_back(ThreadCpuMs() - start);
    }
    const size_t drawnAllocations = engine::testing::AllocationCount() - before;
    choices.CloseChoise(game::ChoiseType::ChatNormal);

    // The key staging, drawn: from the offer until the rows take clicks, three times.
    const auto key = Options({"灯$那晚的灯是谁点的？$追问", "父亲$你父亲是个什么样的人？$缓和"});
    std::vector<double> staging;
    for (int round = 0; round < 3; ++round) {
        choices.GetChoise(game::ChoiseType::ChatKey, key, {11, 12}, {}, 83);
        // 45 frames in each of three rounds give 135 samples, whose 99th percentile is index 133,
        // the second slowest.
        for (int i = 0; i < 45; ++i) {
            const double start = ThreadCpuMs();
            engine::Application::RunFrame();
            staging.push_back(ThreadCpuMs() - start);
        }
        choices.CloseChoise(game::ChoiseType::ChatKey);
        // Closing without an answer starts the fades and the camera's way back; these untimed
        // frames let them run before the next offer.
        for (int i = 0; i < 40; ++i)
            engine::Application::RunFrame();
    }

    // The skill check's counters, drawn.
    std::vector<double> spinning;
    for (int round = 0; round < 3; ++round) {
        choices.ChoiseJudgeRandom(0, 44, 1, 2, 3);
        for (int i = 0; i < 45; ++i) {
            const double start = ThreadCpuMs();
            engine::Application::RunFrame();
            spinning.push_back(ThreadCpuMs() - start);
        }
        // The check screen belongs to no choice kind, so CloseChoise can't reach it and it is
        // closed directly.
        if (game::UIChoiseJudge* judge = choices.uichoiseJudge.Get()) judge->CloseUIBase();
        engine::Application::RunFrame();
    }

    // The observation choice of 程栩, drawn: the camera moving, then four lines growing and the targets
    // popping in; the allocations of the frames after the screen opened (lines growing, targets popping,
    // then still), in the second and third rounds and, apart, in the first.
    game::ObserveManager& observe = game::ObserveManager::Instance();
    observe.Init(game::ModuleType::NULL_);
    std::vector<double> observing;
    // The push_back below runs between the two allocation readings, so the room for all 270
    // samples is reserved first; otherwise the vector's own growth would be counted as the game's.
    observing.reserve(3 * 90);
    size_t growingAllocations = 0, firstRoundAllocations = 0;
    int growingFrames = 0;
    // With no record for this id the phase is skipped and its figures are reported as 0.
    if (const game::data::ChatObserveID* record = observe.Record(2)) {
        observe.ObserveOpen(2);
        std::map<int, std::shared_ptr<game::data::ChatBase>> lines;
        for (const auto& [id, line] : observe.chatobserveContent)
            lines.emplace(id, line);
        const std::vector<int> options(record->observechoiseids().begin(), record->observechoiseids().end());
        game::UIChoise* screen = choices.uiObserveChoise.Get();
        for (int round = 0; round < 3 && screen; ++round) {
            choices.GetChoise(game::ChoiseType::Observe, lines, options, {}, 83);
            for (int i = 0; i < 90; ++i) {
                // Read before the frame runs, so the frame in which the camera's callback opens
                // the screen still counts as not open.
                const bool open = screen->isactive;
                const double start = ThreadCpuMs();
                const size_t allocations = engine::testing::AllocationCount();
                engine::Application::RunFrame();
                observing.push_back(ThreadCpuMs() - start);
                // The frame that opens the screen fills it; the growth runs in the frames after it.
                // The first round also sizes what is made once (the pad's filter, the batcher's lists).
                if (open && round > 0) {
                    growingAllocations += engine::testing::AllocationCount() - allocations;
                    ++growingFrames;
                } else if (open) {
                    firstRoundAllocations += engine::testing::AllocationCount() - allocations;
                }
            }
            // Does nothing unless the screen is up. The frames after it carry the camera back and
            // bring the chat's canvases on again before the next round.
            choices.QutiteObserve();
            for (int i = 0; i < 60; ++i)
                engine::Application::RunFrame();
        }
    }
    engine::Application::onFrameDrawn.Unsubscribe(drawn);

    state.counters["observe_median_ms"] = Median(observing);
    state.counters["observe_p99_ms"] = P99(observing);
    // The allocation figures beside this one are totals, not averages; divide the one for the
    // later rounds by this count to get allocations per frame.
    state.counters["observe_open_frames"] = growingFrames;
    state.counters["observe_open_allocations"] = static_cast<double>(growingAllocations);
    state.counters["observe_first_open_allocations"] = static_cast<double>(firstRoundAllocations);
    state.counters["plain_open_median_ms"] = Median(opens);
    state.counters["plain_open_p99_ms"] = P99(opens);
    state.counters["plain_first_frame_median_ms"] = Median(firstFrames);
    state.counters["steady_allocations_100_frames"] = static_cast<double>(idleAllocations);
    state.counters["drawn_steady_median_ms"] = Median(drawnIdle);
    state.counters["drawn_steady_allocations_100_frames"] = static_cast<double>(drawnAllocations);
    state.counters["key_staging_median_ms"] = Median(staging);
    state.counters["key_staging_p99_ms"] = P99(staging);
    // The staging loops run unconditionally, so the vector is never empty here and the iterator
    // can be dereferenced.
    state.counters["key_staging_max_ms"] = *std::max_element(staging.begin(), staging.end());
    state.counters["judge_spin_median_ms"] = Median(spinning);
    state.counters["judge_spin_p99_ms"] = P99(spinning);

    // The singletons are cleared while the application is still up; its shutdown comes last.
    game::ChatManager::Clear();
    game::ChoiseManager::Clear();
    game::ObserveManager::Clear();
    game::CharacterManager::Clear();
    game::CameraManager::Clear();
    game::GameManager::Clear();
    game::UIManager::Clear();
    game::ResourceManager::Clear();
    engine::Application::Shutdown();
}
// One iteration is enough, as the function repeats its own rounds. The time the library prints
// spans all 50 openings with their frames and closings; the cost of a single opening is in the
// counters.
BENCHMARK(BM_ChoiseScreens)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
