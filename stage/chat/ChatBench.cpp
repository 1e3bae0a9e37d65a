#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/storage/FileLayer.h"
#include "engine/testing/TempFolder.h"
#include "framework/data/CustomDataManager.h"
#include "framework/data/ResourceManager.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/ui/UIManager.h"
#include "game/BenchData.h"
#include "game/GameComponents.h"
#include "stage/chat/ChatManager.h"

namespace {

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The chat scene of a play: the stage with its background and two characters, and a line of 60
// characters typing for the whole measurement, drawn to a 1280×720 offscreen screen. Counts the main
// thread's CPU time per frame, update and drawing submission together.
void BM_ChatSceneTypingFrame(benchmark::State& state) {
    game::bench::OffscreenData data;
    if (!data.Open()) {
        state.SkipWithError("no video");
        return;
    }
    const engine::testing::TempFolder& writable = data.writable();

    game::data::ChatBaseList list;
    game::data::ChatBase* line = list.add_items();
    line->set_id(1);
    line->set_title("周砚");
    line->set_talker(2);
    line->set_content(
        "雾里传来脚步声。一个穿警服的男人举着手电走近，光柱在浓雾里只照出一小团昏黄。他停下来看了看我，又看"
        "了看远处的海。鹰嘴礁的灯又亮了。");
    line->set_speed(4.0f); // 60 characters over 12 s: typing lasts the whole measurement
    line->set_nextid(-1);
    line->set_chattype("Normal");
    (void)engine::FileLayer::Posix().Write(writable / "Data/Bench.dat", list.SerializeAsString());

    game::RegisterGameComponents();
    game::GameManager::Clear();
    game::UIManager::Renew();
    game::ResourceManager::Renew();
    game::MonoCenter::CreatMonoCenter();
    game::ChatManager& chat = game::ChatManager::Instance();
    chat.Init(game::ModuleType::Chat);
    chat.StartChat(game::ChatType::Conversation, "Bench", 1);
    if (game::UIChatExpression* stage = chat.uichatExpression.Get()) {
        stage->ChatBGChange(1);
        stage->CharaExpMoveIn("2-1", 0, 1, 0, 0);
        stage->CharaExpMoveIn("3-1", 0, 3, 0, 0);
        stage->SetHighLight(2);
    }
    // Headless frames draw only for a reader of the frame: this one makes every frame draw.
    const auto drawing = engine::Application::onFrameDrawn.Subscribe([] {});
    for (int i = 0; i < 60; ++i)
        engine::Application::RunFrame(); // warm caches, atlas and batches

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
    const bool typing = chat.uichat.Get() && !chat.uichat.Get()->isFinishedCurrentChat;
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters["characters"] = chat.uichatExpression.Get() ? chat.uichatExpression.Get()->CharacterCount() : 0;
    if (!typing) state.SkipWithError("the line finished typing before the measurement ended");
    engine::Application::onFrameDrawn.Unsubscribe(drawing);

    game::ChatManager::Clear();
    game::GameManager::Clear();
    game::UIManager::Clear();
    game::ResourceManager::Clear();
    engine::Application::Shutdown();
}
BENCHMARK(BM_ChatSceneTypingFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
