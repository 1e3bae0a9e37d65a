/*
 * Measures how long the forum takes to load a list, build a thread and scroll it, and how long one
 * ray pick among book colliders takes. The forum benchmarks start a game scene, write generated
 * tables, open the forum through OpenForum and then time single calls or frames with ThreadCpuMs.
 * Their samples go to Report, which adds median and maximum to the benchmark's own figures. The
 * pick benchmark needs only the scene and relies on the library's timer alone.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "apps/bookshelf/BookShelfManager.h"
#include "apps/forum/BBSManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Paths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/ui/Scrollbar.h"
#include "framework/data/CustomDataManager.h"
#include "framework/data/DataTestSupport.h"
#include "game/BenchScene.h"

namespace {

using game::bench::GameScene;
using game::bench::ThreadCpuMs;

void WriteData(const std::string& name, const std::string& bytes) {
    // The records are raw protobuf bytes, so the stream is binary to keep newline bytes unchanged.
    // The temporary stream closes at the end of the statement, which puts the data on disk before
    // a caller loads it. The Data folder must exist, as ofstream does not create folders.
    std::ofstream(engine::Paths::writableDir() + "/Data/" + name + ".dat", std::ios::binary) << bytes;
}

// Lists "BenchA" and "BenchB" of `rows` reply threads each over one table of `posts` chained posts.
void WriteForum(int rows, int posts) {
    std::vector<std::string> records;
    // Ids start at 1 and have no gaps because WalkSegments begins at key 1 and adds one for each
    // post.
    for (int i = 1; i <= posts; ++i) {
        game::data::BBSFormData post;
        post.set_id(i);
        post.set_title("雾中人");
        post.set_content(
            std::string("前天夜里十一点多，我在北堤上看见灯塔顶上亮了。不是渔船的灯，是塔顶那一圈玻璃里面在亮。") +
            std::to_string(i));
        post.set_nextid(i == posts ? -1 : i + 1);
        // Only the last post ends the segment, and its two options make it a reply point whose
        // next segments start at post 1 or 2.
        if (i == posts) {
            post.add_selectids(1);
            post.add_selectids(2);
            post.add_nextstagechatids(1);
            post.add_nextstagechatids(2);
        }
        records.push_back(post.SerializeAsString());
    }
    WriteData("BenchPosts", game::testing::ListBytes(records));
    for (const char* name : {"BenchA", "BenchB"}) {
        std::vector<std::string> list;
        for (int i = 1; i <= rows; ++i) {
            game::data::BBSList row;
            row.set_id(i);
            row.set_title("灯塔又亮了" + std::to_string(i));
            row.set_writer("雾中人");
            row.set_posttime("1998-10-19 23:41");
            row.set_bbsdataname("BenchPosts");
            row.set_needreply(1);
            // Index 5 is the last letter of the name, so BenchA threads have stage 1 and BenchB
            // threads stage 2. With 40 posts, WalkSegments gives 40 for BenchA; for BenchB with
            // choice 0 it goes from post 40 back to 1 and gives 80.
            row.set_showstage(name[5] == 'A' ? 1 : 2);
            list.push_back(row.SerializeAsString());
        }
        WriteData(name, game::testing::ListBytes(list));
    }
}

void Report(benchmark::State& state, std::vector<double>& ms) {
    // Sorts the caller's samples in place and needs at least one. For an even number the median is
    // the upper of the two middle values: with 50 samples, index 25, the 26th smallest.
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
}

bool OpenForum(GameScene& scene) {
    if (!scene.Start()) return false;
    // The tables are written before the forum opens and before any benchmark asks for a list by
    // name. The 60 frames afterwards let the opening settle outside the measurement.
    WriteForum(30, 40);
    game::ChatManager::Instance().CloseModule();
    game::BBSManager::Instance().OpenModule();
    for (int i = 0; i < 60; ++i)
        engine::Application::RunFrame();
    return true;
}

// A 30-row list replacing another: default replies for every thread, then the rows.
void BM_ForumLoadList30(benchmark::State& state) {
    GameScene scene;
    if (!OpenForum(scene)) return state.SkipWithError("the game did not start");
    game::BBSManager& forum = game::BBSManager::Instance();
    std::vector<double> ms;
    bool a = true;
    for (auto _ : state) {
        state.PauseTiming();
        // Every iteration starts without histories, so the work of creating them is part of each
        // sample and not just of the first.
        forum.bbshistoryDic.Clear();
        engine::Application::RunFrame(); // the last rows go
        state.ResumeTiming();
        const double start = ThreadCpuMs();
        // The two lists alternate, so each load replaces the rows of a different list.
        forum.LoadBBSList(a ? "BenchA" : "BenchB");
        ms.push_back(ThreadCpuMs() - start);
        a = !a;
    }
    Report(state, ms);
}
BENCHMARK(BM_ForumLoadList30)->Iterations(50)->Unit(benchmark::kMillisecond);

// A thread of 40 posts built from its row.
void BM_ForumBuildThread40(benchmark::State& state) {
    GameScene scene;
    if (!OpenForum(scene)) return state.SkipWithError("the game did not start");
    game::BBSManager& forum = game::BBSManager::Instance();
    forum.LoadBBSList("BenchA");
    const auto row = forum.uibbs->bbslistDic->GetValue(1);
    std::vector<double> ms;
    for (auto _ : state) {
        // The frames that clear away the previous thread run with the timer paused and outside the
        // ThreadCpuMs readings, so a sample holds only the call that builds the new one.
        state.PauseTiming();
        for (int i = 0; i < 40; ++i) // the animation ends and the last floors go
            engine::Application::RunFrame();
        state.ResumeTiming();
        const double start = ThreadCpuMs();
        forum.ShowBBSDetial(row, "灯塔又亮了");
        ms.push_back(ThreadCpuMs() - start);
    }
    Report(state, ms);
}
BENCHMARK(BM_ForumBuildThread40)->Iterations(30)->Unit(benchmark::kMillisecond);

// The thread of 40 posts scrolling a little every frame (Arg 1; Arg 0 holds it still, the screen's own
// cost): update, layout and draw submission, the allocations of those frames, and what the frame
// submits (posts scrolled out of the page are not).
void BM_ForumThreadScrollFrame(benchmark::State& state) {
    GameScene scene;
    if (!OpenForum(scene)) return state.SkipWithError("the game did not start");
    game::BBSManager& forum = game::BBSManager::Instance();
    forum.LoadBBSList("BenchA");
    forum.ShowBBSDetial(forum.uibbs->bbslistDic->GetValue(1), "灯塔又亮了");
    engine::Scrollbar* bar = forum.uibbsdetial->vscorll.Get();
    if (!bar) return state.SkipWithError("no scrollbar");
    float value = 1.0f;
    const auto scroll = [&] {
        // With Arg 0 the value is reset to 0.5 and then lowered to 0.498 in every frame, so the
        // bar gets the same value each time and the page stands still.
        if (state.range(0) == 0) value = 0.5f;
        // A step of 0.002 takes about 500 frames from the top (1) to the bottom (0), then the page
        // jumps back to the top. The 600 warm-up frames therefore cover a full pass.
        value = value <= 0.0f ? 1.0f : value - 0.002f;
        bar->value(value);
        engine::Application::RunFrame();
    };
    for (int i = 0; i < 600; ++i) // the animation, then a whole pass down the page: caches and atlas warm
        scroll();
    std::vector<double> ms;
    // The space is reserved because push_back below runs between the two allocation counts; a
    // growing vector would be counted as an allocation of the frame.
    ms.reserve(state.max_iterations);
    size_t allocations = 0;
    for (auto _ : state) {
        const size_t before = engine::testing::AllocationCount();
        const double start = ThreadCpuMs();
        scroll();
        ms.push_back(ThreadCpuMs() - start);
        allocations += engine::testing::AllocationCount() - before;
    }
    Report(state, ms);
    // This is the sum over all measured frames, not a figure per frame, whereas vertices and draw
    // calls come from the last frame only.
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["vertices"] = engine::Renderer::lastFrameStats().vertices;
    state.counters["drawCalls"] = engine::Renderer::lastFrameStats().drawCalls;
}
BENCHMARK(BM_ForumThreadScrollFrame)->Arg(1)->Arg(0)->Iterations(300)->Unit(benchmark::kMillisecond);

// One pick: the stage camera's ray against 30 book colliders.
void BM_ShelfPick30(benchmark::State& state) {
    GameScene scene;
    if (!scene.Start()) return state.SkipWithError("the game did not start");
    engine::SceneObject& root = engine::SceneObject::Create("BenchShelf");
    for (int i = 0; i < 30; ++i) {
        engine::SceneObject& book = engine::SceneObject::Create("Book" + std::to_string(i), &root);
        // The books stand in a row from x = −300 to 280. They are 20 apart and 15 wide, so a gap
        // of 5 keeps neighbouring colliders from overlapping.
        book.transform().localPosition({-300.0f + 20.0f * static_cast<float>(i), 0.0f, 500.0f});
        book.AddComponent<engine::BoxCollider>().size({15.0f, 80.0f, 20.0f});
    }
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return state.SkipWithError("no camera");
    const engine::Ray ray = cam->ScreenPointToRay(engine::Application::screenSize() * 0.5f);
    // DoNotOptimize keeps the compiler from dropping a ray cast whose result is not used.
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Physics::Raycast(ray));
}
BENCHMARK(BM_ShelfPick30)->Iterations(10000)->Unit(benchmark::kMicrosecond);

} // namespace
