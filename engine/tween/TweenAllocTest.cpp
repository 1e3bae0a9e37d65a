// Steady-state frames of the tween and routine phases must not touch the heap.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTestSupport.h"

namespace engine {
namespace {

Routine WaitLong() {
    co_await WaitSeconds(1000.0);
}

Routine EveryFrame(int& counter) {
    for (;;) {
        co_await WaitFrames(1);
        ++counter;
    }
}

class TweenAllocTest : public testing::TweenFixture {};

TEST_F(TweenAllocTest, SteadyFramesOfTweensAndRoutinesAllocateNothing) {
    const size_t probe = testing::AllocationCount();
    auto counted = std::make_unique<int>(1); // the counter sees allocations at all
    ASSERT_GT(testing::AllocationCount(), probe);
    SceneObject& root = SceneObject::Create("Root");
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 250; ++i)
        objects.push_back(&SceneObject::Create("O" + std::to_string(i), &root));
    std::vector<float> values(250, 0.0f);
    std::string shown;
    shown.reserve(256); // the text's own storage: a widget keeps its buffer the same way

    // 1,000 endless tweens of every kind the game uses.
    for (int i = 0; i < 250; ++i) {
        Transform& t = objects[static_cast<size_t>(i)]->transform();
        Tweens::LocalMove(t, {10, 0, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo);
        Tweens::LocalRotate(t, {0, 0, 90}, 0.7f).SetLoops(-1, LoopType::Restart);
        Tweens::ShakePosition(t, 0.4f, 3.0f, 30).SetLoops(-1).SetUpdate(true);
        float& v = values[static_cast<size_t>(i)];
        Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.3f).SetLoops(-1, LoopType::Incremental);
    }
    // Sequences with callbacks that loop several times in the counted frames.
    int ticks = 0;
    for (int i = 0; i < 10; ++i) {
        Sequence& seq = Tweens::NewSequence();
        seq.AppendCallback([&ticks] { ++ticks; })
            .Append(Tweens::Scale(objects[static_cast<size_t>(i)]->transform(), 2.0f, 0.1f))
            .AppendInterval(0.05f)
            .SetLoops(-1);
    }
    Tweens::ToText(
        root.transform(), nullptr, [&shown](const std::string& s) { shown = s; }, "<b>一二三四五六七八九十</b>", 3.0f)
        .SetLoops(-1);

    int resumed = 0;
    for (int i = 0; i < 500; ++i)
        Routines::Start(root, WaitLong());
    for (int i = 0; i < 500; ++i)
        Routines::Start(root, EveryFrame(resumed));

    auto frame = [] {
        Time::BeginFrame(1.0 / 60.0);
        Routines::Tick();
        Tweens::Tick();
    };
    for (int i = 0; i < 5; ++i)
        frame(); // first ticks fix timelines and fill reused buffers
    const size_t before = testing::AllocationCount();
    for (int i = 0; i < 100; ++i)
        frame();
    const size_t allocated = testing::AllocationCount() - before;

    EXPECT_EQ(allocated, 0u);
    EXPECT_EQ(Tweens::TotalActive(), 1011u);
    EXPECT_EQ(Routines::RunningCount(), 1000u);
    EXPECT_EQ(resumed, 500 * 105);
    EXPECT_GT(ticks, 10 * 6); // the sequences looped inside the counted frames
    EXPECT_FALSE(shown.empty());
}

} // namespace
} // namespace engine
