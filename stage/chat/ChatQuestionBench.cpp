/*
 * Measures what the chat question screen costs, in a benchmark that runs once and takes its own
 * samples. It writes small clue and question tables to a temporary folder, sets up the game
 * modules, unlocks the clues and questions, then times openings, idle frames, drawn frames and
 * page turns by the thread's CPU clock. The order of the phases matters: the idle, drawn and
 * paging phases work on the screen that the last ShowPost leaves open. Results go out as medians,
 * one maximum and plain counts in the benchmark's counters.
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
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/storage/FileLayer.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/TempFolder.h"
#include "framework/data/ResourceManager.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/ui/UIManager.h"
#include "game/BenchData.h"
#include "game/GameComponents.h"
#include "investigation/notebook/NoteBookManager.h"
#include "stage/chat/ChatManager.h"
#include "story/calendar/CalendarManager.h"

namespace {

// Counts CPU time of the calling thread only, so sleeping and work on other threads do not show. A
// reading of 2 s and 500000 ns gives 2000.5; callers use only the difference of two readings.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void WriteTables(const engine::testing::TempFolder& writable, int questions) {
    game::data::NoteClueList clues;
    for (int id = 101; id <= 103; ++id) {
        game::data::NoteClue* clue = clues.add_items();
        clue->set_id(id);
        clue->set_part(1);
        clue->set_content("门把手上的泥" + std::to_string(id));
    }
    game::data::NoteQuestionList list;
    for (int id = 1; id <= questions; ++id) {
        game::data::NoteQuestion* question = list.add_items();
        question->set_id(id);
        question->set_part(1);
        question->set_content("灯塔为什么在第" + std::to_string(id) + "个晚上亮了？");
        // Each question lists the same three clue ids, 101 to 103, which the benchmark later
        // unlocks and posts into the boxes.
        for (int clue = 101; clue <= 103; ++clue)
            question->add_clues(clue);
    }
    (void)engine::FileLayer::Posix().Write(writable / "Data/NoteClue.dat", clues.SerializeAsString());
    (void)engine::FileLayer::Posix().Write(writable / "Data/NoteQuestion.dat", list.SerializeAsString());
}

// The chat question screen opened on 30 unlocked questions, each with three posted clues, drawn to a
// 1280×720 offscreen screen: the main thread's CPU time of the opening (the question buttons and the
// clue boxes built), of the frame after it (layout), of idle frames (logic alone, and drawn) and of
// paging frames with the screen open, and the allocations of idle frames.
void BM_ChatQuestionOpen(benchmark::State& state) {
    constexpr int kQuestions = 30;
    // Declared first so that its destructor runs last, after the managers are cleared and the
    // application is shut down. The writable folder is a reference into it.
    game::bench::OffscreenData data;
    if (!data.Open()) {
        // The benchmark library accepts a return before the state loop only once SkipWithError has
        // been called.
        state.SkipWithError("no video");
        return;
    }
    const engine::testing::TempFolder& writable = data.writable();
    WriteTables(writable, kQuestions);

    game::RegisterGameComponents();
    game::GameManager::Clear();
    game::UIManager::Renew();
    game::ResourceManager::Renew();
    game::MonoCenter::CreatMonoCenter();
    game::ChatManager::Instance().Init(game::ModuleType::Chat);
    game::NoteBookManager& notebook = game::NoteBookManager::Instance();
    notebook.Init(game::ModuleType::NoteBook);
    game::CalendarManager::Instance().currentChapter = 1;
    game::UINoteBookQuestion* page = notebook.notebookQuestion.Get();
    game::UINoteBookClue* clues = notebook.notebookClue.Get();
    game::UIChatQuestion* screen = game::ChatManager::Instance().uichatQuestion.Get();
    if (!page || !clues || !screen) {
        state.SkipWithError("the notebook or the chat question screen is missing");
        return;
    }
    for (int id = 101; id <= 103; ++id)
        clues->AddClue(id);
    for (int id = 1; id <= kQuestions; ++id)
        page->AddQuestion(id);
    // FindClue's result is dereferenced unchecked, so the clues must have been added above and
    // each box index must map to one of them: box 0 takes 101 and box 2 takes 103.
    for (auto& [id, item] : page->unlockQuestions[0])
        for (size_t i = 0; i < item->clueboxData.size(); ++i)
            item->clueboxData[i] = clues->FindClue(101 + static_cast<int>(i))->clue;

    std::vector<double> opens, firstFrames;
    opens.reserve(50);
    firstFrames.reserve(50);
    for (auto _ : state) {
        // The fifty rounds sit inside one iteration, so the library's own time covers them all
        // together, closing included. The cost of a single opening is found in the counters.
        for (int round = 0; round < 50; ++round) {
            const double start = ThreadCpuMs();
            screen->ShowPost(kQuestions / 2, false, 10, 20, 30);
            // One reading ends the opening and starts the first frame, so no work is counted in
            // both.
            const double opened = ThreadCpuMs();
            engine::Application::RunFrame();
            firstFrames.push_back(ThreadCpuMs() - opened);
            opens.push_back(opened - start);
            screen->CloseUIBase();
            // This frame lies outside both timings, which keeps the work after a close out of the
            // next opening's figure.
            engine::Application::RunFrame();
        }
    }
    screen->ShowPost(kQuestions / 2, false, 10, 20, 30);
    // Thirty unmeasured frames let the work of the opening settle before idle frames are sampled.
    for (int i = 0; i < 30; ++i)
        engine::Application::RunFrame();
    std::vector<double> idle, paging, drawnFrames;
    // Reserved up front so that push_back does not grow the vectors inside the counted loops,
    // where the growth would pass for allocations of idle frames.
    idle.reserve(100);
    paging.reserve(20);
    drawnFrames.reserve(100);
    const uint64_t version = engine::Redraw::version();
    size_t before = engine::testing::AllocationCount();
    for (int i = 0; i < 100; ++i) {
        const double start = ThreadCpuMs();
        engine::Application::RunFrame();
        idle.push_back(ThreadCpuMs() - start);
    }
    const size_t idleAllocations = engine::testing::AllocationCount() - before;
    const uint64_t idleRedraws = engine::Redraw::version() - version;
    // Headless frames draw only for a reader: with one listening, every frame draws (software GL here).
    const auto drawn = engine::Application::onFrameDrawn.Subscribe([] {});
    // Ten unmeasured frames let one-off work of the first drawn frames pass; the allocation count
    // is read afresh after them.
    for (int i = 0; i < 10; ++i)
        engine::Application::RunFrame();
    before = engine::testing::AllocationCount();
    for (int i = 0; i < 100; ++i) {
        const double start = ThreadCpuMs();
        engine::Application::RunFrame();
        drawnFrames.push_back(ThreadCpuMs() - start);
    }
    const size_t drawnAllocations = engine::testing::AllocationCount() - before;
    // Dropping the subscription before the paging phase keeps its frames undrawn again, so the
    // paging figure leaves drawing out.
    engine::Application::onFrameDrawn.Unsubscribe(drawn);
    // The pages in turn: each redraws the title and the boxes.
    for (int i = 0; i < 20; ++i) {
        const double start = ThreadCpuMs();
        // Even rounds page down and odd rounds page up, so twenty rounds make ten pairs instead of
        // running towards one end of the list.
        if (i % 2)
            screen->PageUp();
        else
            screen->PageDown();
        engine::Application::RunFrame();
        paging.push_back(ThreadCpuMs() - start);
    }

    // Sorting makes the middle element the median and the last one the maximum. With 100 samples
    // the median is index 50, the upper of the two middle values.
    std::sort(opens.begin(), opens.end());
    std::sort(firstFrames.begin(), firstFrames.end());
    std::sort(idle.begin(), idle.end());
    std::sort(paging.begin(), paging.end());
    std::sort(drawnFrames.begin(), drawnFrames.end());
    state.counters["drawn_idle_frame_median_ms"] = drawnFrames[drawnFrames.size() / 2];
    state.counters["drawn_idle_allocations_100_frames"] = static_cast<double>(drawnAllocations);
    state.counters["idle_frame_median_ms"] = idle[idle.size() / 2];
    state.counters["page_frame_median_ms"] = paging[paging.size() / 2];
    state.counters["open_median_ms"] = opens[opens.size() / 2];
    state.counters["open_max_ms"] = opens.back();
    state.counters["first_frame_median_ms"] = firstFrames[firstFrames.size() / 2];
    state.counters["idle_redraw_marks_100_frames"] = static_cast<double>(idleRedraws);
    state.counters["buttons"] = static_cast<double>(screen->questionButtons().size());
    state.counters["idle_allocations_100_frames"] = static_cast<double>(idleAllocations);

    // The raw page, clues and screen pointers came from these managers, so the last use of them
    // has to stay above this line.
    game::ChatManager::Clear();
    game::NoteBookManager::Clear();
    game::CalendarManager::Clear();
    game::GameManager::Clear();
    game::UIManager::Clear();
    game::ResourceManager::Clear();
    engine::Application::Shutdown();
}
// One iteration is enough because the body repeats its own rounds; the sample vectors are reserved
// for that count.
BENCHMARK(BM_ChatQuestionOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
