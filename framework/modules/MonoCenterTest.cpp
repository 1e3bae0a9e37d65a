/*
 * Checks which callbacks the hub runs in a frame and what is left after its shutdown. Both tests
 * record calls in local variables and step the frames by hand.
 */
#include "framework/modules/MonoCenter.h"

#include <gtest/gtest.h>

#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"

namespace game {
namespace {

class MonoCenterTest : public engine::testing::EngineFixture {};

TEST_F(MonoCenterTest, FirstUpdateConsumesTheFrameOnlyWhenItSaysSo) {
    MonoCenter& hub = MonoCenter::CreatMonoCenter();
    std::vector<std::string> calls;
    hub.UpdateEvents += [&] { calls.push_back("input"); };
    hub.UpdateEvents += [&] { calls.push_back("dialog"); };
    bool consume = true;
    // Sets the flag on each call, since Update lowers it; consume is captured by reference, so
    // changing it below takes effect without a new callback.
    hub.FirstUpdateEvents = [&] {
        calls.push_back("first");
        hub.firstState = consume;
    };
    StepFrames(2); // Start runs in the first frame, Update from then on
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
    calls.clear();
    consume = false;
    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "input", "dialog"}));
}

TEST_F(MonoCenterTest, ShutDownStopsEverythingButRoutinesGoOnUntilTheSceneEnds) {
    MonoCenter& hub = MonoCenter::CreatMonoCenter();
    int updates = 0, firsts = 0, ticks = 0;
    hub.UpdateEvents += [&] { ++updates; };
    hub.FirstUpdateEvents = [&] { ++firsts; };
    // The counter comes in as a parameter because a coroutine keeps its parameters, but not the
    // captures of a lambda that is gone.
    auto tick = [](int* n) -> engine::Routine {
        while (true) {
            ++*n;
            co_await engine::WaitFrames(1);
        }
    };
    engine::Routines::Start(hub.owner(), tick(&ticks));
    StepFrames(2);
    hub.ShutDown();
    EXPECT_EQ(MonoCenter::Instance.Get(), nullptr);
    // Taken after the shutdown, so the three frames that follow are counted alone.
    const int updatesBefore = updates, firstsBefore = firsts, ticksBefore = ticks;
    StepFrames(3);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(firsts, firstsBefore);
    EXPECT_EQ(ticks, ticksBefore + 3);
    EXPECT_TRUE(hub.UpdateEvents.empty());
}

} // namespace
} // namespace game
