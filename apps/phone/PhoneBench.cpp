#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "apps/phone/PhoneManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Paths.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/ui/Text.h"
#include "framework/data/CustomDataManager.h"
#include "framework/data/DataTestSupport.h"
#include "game/BenchScene.h"
#include "story/characters/CharacterBase.h"
#include "story/characters/CharacterManager.h"

namespace {

using game::bench::GameScene;
using game::bench::ThreadCpuMs;

constexpr int kContact = 8; // 许念's number in the shipped story
constexpr int kRecords = 60;

game::PhoneManager& Phone() {
    return game::PhoneManager::Instance();
}

void RunFrames(int n) {
    for (int i = 0; i < n; ++i)
        engine::Application::RunFrame();
}

double Median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void Report(benchmark::State& state, const std::vector<double>& ms) {
    state.counters["median_ms"] = Median(ms);
    state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
}

game::data::ChatBase Line(int id, int talker, const std::string& content, int next) {
    game::data::ChatBase line;
    line.set_id(id);
    line.set_title(talker == 0 ? "陆遥" : "许念");
    line.set_talker(talker);
    line.set_content(content);
    line.set_speed(1.0f);
    line.set_nextid(next);
    line.set_chattype("Normal");
    return line;
}

void WriteTable(const std::string& name, const std::vector<game::data::ChatBase>& lines) {
    std::vector<std::string> records;
    for (const game::data::ChatBase& line : lines)
        records.push_back(line.SerializeAsString());
    std::ofstream(engine::Paths::writableDir() + "/Data/" + name + ".dat", std::ios::binary)
        << game::testing::ListBytes(records);
    game::CustomDataManager<game::data::ChatBase>::Release();
}

// A conversation of 60 records: contact and own lines of one to three wrapped lines, an instruction in
// some, a conversation end every 12, the lamp room's picture and the blinking lamp among the newest.
void WriteConversation() {
    std::vector<game::data::ChatBase> lines;
    for (int id = 1; id <= kRecords; ++id) {
        std::string content;
        if (id == kRecords - 3) {
            content = "Image_LampRoom";
        } else if (id == kRecords - 1) {
            content = "GIF_LampBlink";
        } else {
            content = "那盏灯又亮了，就在鹰嘴礁的方向。";
            for (int more = 0; more < id % 3; ++more)
                content += "你是不是也看见了？雾里有人在等船。";
            if (id % 5 == 0) content = "%-1,F,FlagSet,10,1%" + content;
        }
        lines.push_back(Line(id, id % 4 == 0 ? 0 : kContact, content, id % 12 == 0 || id == kRecords ? -1 : id + 1));
    }
    WriteTable("BenchPhone", lines);
}

// The game scene with the chat closed and the phone open on a 60-record thread of 许念's number,
// loaded as from a save (every record's instructions run before).
bool OpenPhone(GameScene& scene) {
    if (!scene.Start()) return false;
    WriteConversation();
    game::ChatManager::Instance().CloseModule();
    game::PhoneSaveData save;
    game::CharacterChatInfo thread;
    thread.characterID = kContact;
    thread.chatDataname = "BenchPhone";
    for (int id = 1; id <= kRecords; ++id)
        thread.msgIDRecord.push_back(id);
    thread.currentChatID = kRecords;
    thread.linesRun = kRecords;
    save.characterInforms.SetValue(kContact, thread);
    Phone().LoadData(save);
    Phone().OpenModule();
    RunFrames(60);
    return Phone().uiphonebook.Get() && Phone().uiphonebook.Get()->Row(kContact);
}

void OpenConversation() {
    if (game::UIPhoneBookItem* row = Phone().uiphonebook.Get()->Row(kContact)) row->ShowMessage();
}

void CloseConversation() {
    if (game::UIPhoneMsg* view = Phone().uiphonemsg.Get()) view->CloseUIBase();
    RunFrames(3); // the bubbles go at the end of the frame
}

// Opening the conversation: 19 bubbles with their text parses, a picture and a picture sequence.
void BM_PhoneOpen60RecordConversation(benchmark::State& state) {
    GameScene scene;
    if (!OpenPhone(scene)) return state.SkipWithError("the phone did not open");
    std::vector<double> ms;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        OpenConversation();
        ms.push_back(ThreadCpuMs() - start);
        state.PauseTiming();
        RunFrames(10);
        CloseConversation();
        state.ResumeTiming();
    }
    Report(state, ms);
    state.counters["bubbles"] = 19;
}
BENCHMARK(BM_PhoneOpen60RecordConversation)->Iterations(30)->Unit(benchmark::kMillisecond);

// The older-history button: the 19 records before the newest page.
void BM_PhoneOlderPage(benchmark::State& state) {
    GameScene scene;
    if (!OpenPhone(scene)) return state.SkipWithError("the phone did not open");
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        OpenConversation();
        RunFrames(10);
        game::UIPhoneMsg* view = Phone().uiphonemsg.Get();
        state.ResumeTiming();
        const double start = ThreadCpuMs();
        view->ShowOldMsg();
        ms.push_back(ThreadCpuMs() - start);
        state.PauseTiming();
        if (view->msgItems.size() < 30) state.SkipWithError("the older page added no bubbles");
        CloseConversation();
        state.ResumeTiming();
    }
    Report(state, ms);
}
BENCHMARK(BM_PhoneOlderPage)->Iterations(30)->Unit(benchmark::kMillisecond);

// Twenty threads running at once with the phone closed: the frames' extra cost over the same quiet
// scene without them. Each thread waits 1.2 s between its lines, so about one frame in four also
// delivers a line (row preview, unread badges); the median is the waiting timers, the mean adds the
// deliveries.
void BM_PhoneTwentyThreadTimers(benchmark::State& state) {
    GameScene scene;
    if (!OpenPhone(scene)) return state.SkipWithError("the phone did not open");
    Phone().CloseModule();
    std::vector<game::data::ChatBase> lines;
    for (int id = 1; id <= 400; ++id)
        lines.push_back(Line(id, 2, "灯塔那边有动静，你听见了吗？", id == 400 ? -1 : id + 1));
    WriteTable("BenchTimers", lines);
    std::vector<std::shared_ptr<game::CharacterBase>> contacts;
    for (int i = 0; i < 20; ++i) {
        auto record = std::make_shared<game::data::Characters>();
        record->set_id(200 + i);
        record->set_name("号码" + std::to_string(i));
        contacts.push_back(std::make_shared<game::CharacterBase>(record));
    }
    scene.DrawOnlyChanges();
    RunFrames(30);
    auto measure = [](int frames, std::vector<double>& ms) {
        ms.clear();
        for (int i = 0; i < frames; ++i) {
            const double start = ThreadCpuMs();
            engine::Application::RunFrame();
            ms.push_back(ThreadCpuMs() - start);
        }
    };
    std::vector<double> quiet, busy;
    for (auto _ : state) {
        measure(600, quiet);
        for (const std::shared_ptr<game::CharacterBase>& chara : contacts)
            Phone().CallMessage(chara, "BenchTimers", 1, false);
        measure(600, busy);
    }
    auto mean = [](const std::vector<double>& ms) {
        double sum = 0;
        for (double m : ms)
            sum += m;
        return sum / static_cast<double>(ms.size());
    };
    int running = 0;
    for (const std::shared_ptr<game::CharacterBase>& chara : contacts)
        running += Phone().TimerRunning(chara->characterID) ? 1 : 0;
    state.counters["timers_running"] = running;
    state.counters["quiet_median_us"] = Median(quiet) * 1000.0;
    state.counters["timers_median_us"] = (Median(busy) - Median(quiet)) * 1000.0;
    state.counters["timers_mean_us"] = (mean(busy) - mean(quiet)) * 1000.0;
    state.counters["busy_max_ms"] = *std::max_element(busy.begin(), busy.end());
}
BENCHMARK(BM_PhoneTwentyThreadTimers)->Iterations(1)->Unit(benchmark::kMillisecond);

// The open conversation's steady frame: the blinking lamp plays and a long reply types into the send
// bar (one character every few frames); update, layout and draw submission, and the allocations of
// those frames.
void BM_PhoneConversationSteadyFrame(benchmark::State& state) {
    GameScene scene;
    if (!OpenPhone(scene)) return state.SkipWithError("the phone did not open");
    OpenConversation();
    RunFrames(30);
    game::UIPhoneMsg* view = Phone().uiphonemsg.Get();
    game::UIPhoneBookItem* row = Phone().uiphonebook.Get()->Row(kContact);
    // The lamp alone first, before anything types.
    std::vector<double> still;
    still.reserve(120);
    const size_t stillBefore = engine::testing::AllocationCount();
    for (int i = 0; i < 120; ++i) {
        const double start = ThreadCpuMs();
        engine::Application::RunFrame();
        still.push_back(ThreadCpuMs() - start);
    }
    state.counters["gif_only_allocations_120_frames"] =
        static_cast<double>(engine::testing::AllocationCount() - stillBefore);
    state.counters["gif_only_median_ms"] = Median(still);
    std::string reply;
    for (int i = 0; i < 5; ++i)
        reply += "我知道了。明天一早我去码头找周砚，让他陪我去礁上看一看。";
    row->hasSendContent = false;
    view->SetSendBar(reply, true, row);
    RunFrames(30); // the first glyphs of the reply reach the atlas
    std::vector<double> ms;
    ms.reserve(200); // the measurement's own list allocates nothing while it runs
    size_t allocations = 0;
    for (auto _ : state) {
        ms.clear();
        const size_t before = engine::testing::AllocationCount();
        for (int i = 0; i < 200; ++i) {
            const double start = ThreadCpuMs();
            engine::Application::RunFrame();
            ms.push_back(ThreadCpuMs() - start);
        }
        allocations = engine::testing::AllocationCount() - before;
    }
    Report(state, ms);
    const engine::Text* typed = view->sendcontent.Get();
    state.counters["typed_characters"] = typed ? typed->visibleCharacters() : 0;
    state.counters["allocations_200_frames"] = static_cast<double>(allocations);
}
BENCHMARK(BM_PhoneConversationSteadyFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
