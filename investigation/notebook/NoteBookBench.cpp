#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/storage/FileLayer.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/TempFolder.h"
#include "framework/data/DataManager.h"
#include "framework/data/ResourceManager.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/ui/UIManager.h"
#include "game/GameComponents.h"
#include "investigation/notebook/NoteBookManager.h"
#include "investigation/notebook/UINoteBookViewerTween.h"

namespace {

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The notebook module on a 1280×720 offscreen screen over tables of its own: `cluesPerChapter` clues
// and `questionsPerChapter` questions in each of the six chapters, numbered as the story numbers them.
class NoteBookBench {
public:
    NoteBookBench(int cluesPerChapter, int questionsPerChapter) {
        engine::AppConfig config;
        config.headless = true;
        config.audio = false;
        config.width = 1280;
        config.height = 720;
        m_ok = engine::Application::Init(config);
        if (!m_ok) return;
        engine::Log::SetEcho(false);
        char* base = SDL_GetBasePath();
        const std::string install = std::string(base ? base : "./") + "data";
        SDL_free(base);
        engine::Paths::SetInstallDir(install);
        engine::Paths::SetWritableDir(m_writable.path());
        std::filesystem::copy(install + "/Data", m_writable / "Data",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        WriteTables(cluesPerChapter, questionsPerChapter);
        game::RegisterGameComponents();
        game::GameManager::Clear();
        game::UIManager::Renew();
        game::ResourceManager::Renew();
        game::MonoCenter::CreatMonoCenter();
        game::NoteBookManager::Instance().Init(game::ModuleType::NoteBook);
        // A subscriber of the drawn frame makes the headless run draw every frame, as a window does.
        m_drawn = engine::Application::onFrameDrawn.Subscribe([] {});
        engine::Application::RunFrame();
    }
    ~NoteBookBench() {
        if (!m_ok) return;
        engine::Application::onFrameDrawn.Unsubscribe(m_drawn);
        game::NoteBookManager::Clear();
        game::GameManager::Clear();
        game::UIManager::Clear();
        game::ResourceManager::Clear();
        game::DataManager<game::data::NoteClue>::Release();
        game::DataManager<game::data::NoteQuestion>::Release();
        engine::Application::Shutdown();
    }
    bool ok() const { return m_ok; }

    // Files every clue and question the way the script does, and shows chapter 1.
    void UnlockAll() {
        game::NoteBookManager& notebook = game::NoteBookManager::Instance();
        for (int id : m_clues)
            notebook.notebookClue.Get()->AddClue(id);
        for (int id : m_questions)
            notebook.notebookQuestion.Get()->AddQuestion(id);
        notebook.UnlockChapterNoteBook(1);
    }
    game::NoteBookSaveData SaveRecord() const {
        game::NoteBookSaveData save;
        for (int id : m_clues)
            save.unlockCluesList.push_back({id, true, false});
        for (int id : m_questions) {
            auto data = std::make_shared<game::NoteQuestionData>();
            data->questionID = id;
            save.unlockedQuestionList.push_back(data);
        }
        return save;
    }
    void RunUntilClosed() {
        for (int i = 0; i < 60 && game::NoteBookManager::Instance().moduleState() != game::ModuleState::Shutdown; ++i)
            engine::Application::RunFrame();
    }

private:
    void WriteTables(int cluesPerChapter, int questionsPerChapter) {
        game::data::NoteClueList clues;
        game::data::NoteQuestionList questions;
        for (int chapter = 1; chapter <= 6; ++chapter) {
            for (int k = 1; k <= cluesPerChapter; ++k) {
                game::data::NoteClue* clue = clues.add_items();
                clue->set_id(chapter * 100 + k);
                clue->set_part(chapter);
                clue->set_content("第" + std::to_string(chapter) + "章的线索" + std::to_string(k));
                clue->set_detialcontent("雾里传来脚步声。一个穿警服的男人举着手电走近，光柱在浓雾里只照出一小团昏黄。");
                m_clues.push_back(clue->id());
            }
            for (int k = 0; k < questionsPerChapter; ++k) {
                game::data::NoteQuestion* question = questions.add_items();
                question->set_id(game::FirstQuestionOfChapter(chapter) + k);
                question->set_part(chapter);
                question->set_content("灯为什么又亮了？");
                question->set_detialcontent("灯塔停用了二十年。三个晚上，灯又亮了。点灯的是鬼，还是人？");
                question->set_checkedcontent("点灯的是人。");
                for (int c = 1; c <= 3; ++c)
                    question->add_clues(chapter * 100 + c);
                m_questions.push_back(question->id());
            }
        }
        (void)engine::FileLayer::Posix().Write(m_writable / "Data/NoteClue.dat", clues.SerializeAsString());
        (void)engine::FileLayer::Posix().Write(m_writable / "Data/NoteQuestion.dat", questions.SerializeAsString());
    }

    bool m_ok = false;
    uint64_t m_drawn = 0;
    engine::testing::TempFolder m_writable;
    std::vector<int> m_clues;
    std::vector<int> m_questions;
};

// Opening the notebook on the clue view with 60 clues and 20 questions filed (chapter 1's share shown):
// the open call and the frame that first draws it.
void BM_NoteBookOpen(benchmark::State& state) {
    NoteBookBench bench(10, 4);
    if (!bench.ok()) {
        state.SkipWithError("no video");
        return;
    }
    bench.UnlockAll();
    game::NoteBookManager& notebook = game::NoteBookManager::Instance();
    std::vector<double> opens;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        notebook.ShowNoteBook("Clue");
        engine::Application::RunFrame();
        opens.push_back(ThreadCpuMs() - start);
        state.PauseTiming();
        notebook.CloseModule();
        bench.RunUntilClosed();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = Median(opens);
}
BENCHMARK(BM_NoteBookOpen)->Iterations(20)->Unit(benchmark::kMillisecond);

// A clue list page turn and a question page turn on the open notebook.
void BM_NoteBookPageTurn(benchmark::State& state) {
    NoteBookBench bench(10, 4);
    if (!bench.ok()) {
        state.SkipWithError("no video");
        return;
    }
    bench.UnlockAll();
    game::NoteBookManager& notebook = game::NoteBookManager::Instance();
    notebook.ShowNoteBook("Clue");
    for (int i = 0; i < 30; ++i)
        engine::Application::RunFrame();
    game::UINoteBookClue& clues = *notebook.notebookClue.Get();
    game::UINoteBookQuestion& page = *notebook.notebookQuestion.Get();
    std::vector<double> clueTurns;
    std::vector<double> questionTurns;
    for (auto _ : state) {
        double start = ThreadCpuMs();
        clues.ShowPage(clues.lastPage == 1 ? 2 : 1);
        clueTurns.push_back(ThreadCpuMs() - start);
        start = ThreadCpuMs();
        if (page.currentPage > 1)
            page.PageUp();
        else
            page.PageDown();
        questionTurns.push_back(ThreadCpuMs() - start);
    }
    state.counters["clue_median_ms"] = Median(clueTurns);
    state.counters["question_median_ms"] = Median(questionTurns);
}
BENCHMARK(BM_NoteBookPageTurn)->Iterations(200)->Unit(benchmark::kMicrosecond);

// Rebuilding the notebook from a save of 102 clues and 30 questions, in chapter 6 (earlier chapters'
// open questions are solved on the way). One load per fresh module.
void BM_NoteBookLoad(benchmark::State& state) {
    std::vector<double> loads;
    for (auto _ : state) {
        state.PauseTiming();
        NoteBookBench bench(17, 5);
        if (!bench.ok()) {
            state.SkipWithError("no video");
            return;
        }
        game::NoteBookManager& notebook = game::NoteBookManager::Instance();
        notebook.UnlockChapterNoteBook(6);
        const game::NoteBookSaveData save = bench.SaveRecord();
        state.ResumeTiming();
        const double start = ThreadCpuMs();
        notebook.LoadNoteBook(save);
        loads.push_back(ThreadCpuMs() - start);
    }
    state.counters["median_ms"] = Median(loads);
}
BENCHMARK(BM_NoteBookLoad)->Iterations(5)->Unit(benchmark::kMillisecond);

// The open notebook resting on the clue view with the pointer still: CPU per frame, update and drawing
// submission together, and the allocations of 300 steady frames.
void BM_NoteBookSteadyFrame(benchmark::State& state) {
    NoteBookBench bench(10, 4);
    if (!bench.ok()) {
        state.SkipWithError("no video");
        return;
    }
    bench.UnlockAll();
    game::NoteBookManager::Instance().ShowNoteBook("Clue");
    for (int i = 0; i < 120; ++i)
        engine::Application::RunFrame(); // the camera flip and the badge are over; caches are warm
    std::vector<double> frames;
    frames.reserve(300);
    size_t allocations = 0;
    for (auto _ : state) {
        frames.clear();
        const size_t before = engine::testing::AllocationCount();
        for (int i = 0; i < 300; ++i) {
            const double start = ThreadCpuMs();
            engine::Application::RunFrame();
            frames.push_back(ThreadCpuMs() - start);
        }
        allocations = engine::testing::AllocationCount() - before;
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_NoteBookSteadyFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// The result overlay of a right answer over the open notebook, from the press to the end of its
// timeline (8 s): the busiest frame and the median, update and drawing submission together; then the
// allocations of 120 frames of the finished overlay waiting for its dismissal (the watch at rest).
void BM_NoteBookResultOverlay(benchmark::State& state) {
    NoteBookBench bench(10, 4);
    if (!bench.ok()) {
        state.SkipWithError("no video");
        return;
    }
    bench.UnlockAll();
    game::NoteBookManager& notebook = game::NoteBookManager::Instance();
    notebook.ShowNoteBook("Question");
    for (int i = 0; i < 60; ++i)
        engine::Application::RunFrame();
    std::vector<double> frames;
    frames.reserve(480);
    size_t allocations = 0;
    for (auto _ : state) {
        frames.clear();
        notebook.ShowResult(1, true, "灯为什么又亮了？", "第1章的线索1");
        for (int i = 0; i < 480; ++i) {
            const double start = ThreadCpuMs();
            engine::Application::RunFrame();
            frames.push_back(ThreadCpuMs() - start);
        }
        const size_t before = engine::testing::AllocationCount();
        for (int i = 0; i < 120; ++i)
            engine::Application::RunFrame();
        allocations = engine::testing::AllocationCount() - before;
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
    state.counters["max_ms"] = sorted.back();
    state.counters["rest_allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_NoteBookResultOverlay)->Iterations(1)->Unit(benchmark::kMillisecond);

// Chapter 5's automatic answer on the posting view: the frames from the first clue's flight to the third
// one's landing (1.0 s to 7.1 s after the posting line), update and drawing submission together.
void BM_NoteBookAutoAnswerFlight(benchmark::State& state) {
    NoteBookBench bench(10, 4);
    if (!bench.ok()) {
        state.SkipWithError("no video");
        return;
    }
    bench.UnlockAll();
    game::NoteBookManager& notebook = game::NoteBookManager::Instance();
    notebook.UnlockChapterNoteBook(5);
    std::vector<double> frames;
    frames.reserve(370);
    for (auto _ : state) {
        frames.clear();
        notebook.notebookQuestion.Get()->ShowPost(51, 70, 60, {61, 62, 63, 80}, 504);
        for (int i = 0; i < 60; ++i)
            engine::Application::RunFrame();
        for (int i = 0; i < 366; ++i) {
            const double start = ThreadCpuMs();
            engine::Application::RunFrame();
            frames.push_back(ThreadCpuMs() - start);
        }
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
    state.counters["max_ms"] = sorted.back();
}
BENCHMARK(BM_NoteBookAutoAnswerFlight)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
