/*
 * Drives the routine scheduler frame by frame and observes it through two traces: the strings the
 * coroutines append to a shared list, and the number of counted objects still alive. A typical
 * test creates a host, starts coroutines that run at once to their first wait, steps frames and
 * compares the order of the strings. Stopping only marks a routine and its frame is destroyed in a
 * later routine phase, so a drop in the live count is checked after another step. Several
 * coroutines take references, so what they refer to has to outlive their last use of it.
 */
#include "engine/routine/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Time.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// Counts live instances, to see that a routine's locals die with it.
struct Counted {
    static inline int live = 0;
    Counted() { ++live; }
    // Coroutine parameters are copied into the frame. Declaring this copy constructor also
    // suppresses the implicit move, so such a copy is counted too.
    Counted(const Counted&) { ++live; }
    ~Counted() { --live; }
};

class RoutineTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        calls.clear();
        // The counter is static and outlasts a test: one that ends with routines still waiting
        // leaves it above zero. Frames left over from an earlier test must be gone by now, or
        // their destructors would take it below zero.
        Counted::live = 0;
    }
    Calls calls;
};

Routine Steps(Calls& calls, std::string name, int frames) {
    calls.push_back(name + ".begin");
    // With frames <= 0 the wait is ready at once, so both strings are added inside the call and
    // Start receives a finished routine.
    co_await WaitFrames(frames);
    calls.push_back(name + ".end");
}

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWait) {
    SceneObject& host = SceneObject::Create("Host");
    RoutineHandle h = Routines::Start(host, Steps(calls, "R", 2));
    EXPECT_EQ(calls, (Calls{"R.begin"}));
    EXPECT_TRUE(Routines::IsRunning(h));
    StepFrames(1);
    EXPECT_EQ(calls, (Calls{"R.begin"}));
    StepFrames(1);
    EXPECT_EQ(calls, (Calls{"R.begin", "R.end"}));
    EXPECT_FALSE(Routines::IsRunning(h));
    // A routine that never waits has finished by the time it is handed over.
    EXPECT_FALSE(Routines::IsRunning(Routines::Start(host, Steps(calls, "Z", 0))));
}

Routine WaitBoth(Calls& calls, bool realtime) {
    co_await WaitSeconds(0.5, realtime);
    calls.push_back(realtime ? "real" : "scaled");
}

TEST_F(RoutineTest, ScaledWaitsStopWithTheTimeScaleAndRealtimeWaitsDoNot) {
    SceneObject& host = SceneObject::Create("Host");
    Time::timeScale(0.0f);
    Routines::Start(host, WaitBoth(calls, false));
    Routines::Start(host, WaitBoth(calls, true));
    // The counts fit a step of 1/60 s: 29 steps give about 0.483 s and the 30th reaches 0.5 s. The
    // scaled target is also now + 0.5, but scaled time stands still, so 60 more steps bring it no
    // closer.
    StepFrames(29);
    EXPECT_TRUE(calls.empty());
    StepFrames(1);
    EXPECT_EQ(calls, (Calls{"real"}));
    StepFrames(60);
    EXPECT_EQ(calls, (Calls{"real"}));
    Time::timeScale(1.0f);
    StepFrames(30);
    EXPECT_EQ(calls, (Calls{"real", "scaled"}));
}

Routine Until(Calls& calls, const bool& flag) {
    // The lambda reads the caller's variable through the reference, so a change made between
    // frames is seen at the next check.
    co_await WaitUntil([&flag] { return flag; });
    calls.push_back("passed");
}

TEST_F(RoutineTest, WaitUntilResumesInTheFirstRoutinePhaseItsPredicateHolds) {
    SceneObject& host = SceneObject::Create("Host");
    bool flag = false;
    Routines::Start(host, Until(calls, flag));
    StepFrames(5);
    EXPECT_TRUE(calls.empty());
    flag = true;
    StepFrames(1);
    EXPECT_EQ(calls, (Calls{"passed"}));
    Routines::Start(host, Until(calls, flag)); // already true: no wait at all
    EXPECT_EQ(calls, (Calls{"passed", "passed"}));
}

Routine Child(Calls& calls) {
    Counted local;
    calls.push_back("child.begin");
    co_await WaitFrames(2);
    calls.push_back("child.end");
}

Routine Parent(Calls& calls) {
    calls.push_back("parent.begin");
    // The call runs Child up to its own wait before Parent suspends, which puts child.begin ahead
    // of any frame step. The temporary Routine lives in Parent's frame and owns the child's frame
    // until this statement ends.
    co_await Child(calls);
    calls.push_back("parent.after");
    co_await WaitFrames(1);
    calls.push_back("parent.end");
}

TEST_F(RoutineTest, ANestedRoutineResumesItsParentWhenItEnds) {
    SceneObject& host = SceneObject::Create("Host");
    Routines::Start(host, Parent(calls));
    EXPECT_EQ(calls, (Calls{"parent.begin", "child.begin"}));
    // The second step resumes the child, whose end passes control straight to the parent in the
    // same phase. The parent's one-frame wait therefore begins in frame 2 and ends in frame 3.
    StepFrames(2);
    EXPECT_EQ(calls, (Calls{"parent.begin", "child.begin", "child.end", "parent.after"}));
    EXPECT_EQ(Counted::live, 0);
    StepFrames(1);
    EXPECT_EQ(calls.back(), "parent.end");
}

Routine Forever(Calls& calls, std::string name, Counted counted) {
    (void)counted;
    Counted local;
    for (;;) {
        co_await WaitFrames(1);
        calls.push_back(name);
    }
}

TEST_F(RoutineTest, StopByHandleAndStopAllEndRoutinesAndFreeTheirLocals) {
    SceneObject& a = SceneObject::Create("A");
    SceneObject& b = SceneObject::Create("B");
    RoutineHandle a1 = Routines::Start(a, Forever(calls, "a1", Counted{}));
    Routines::Start(a, Forever(calls, "a2", Counted{}));
    Routines::Start(b, Forever(calls, "b", Counted{}));
    EXPECT_EQ(Counted::live, 6); // a parameter and a local each
    StepFrames(1);
    EXPECT_EQ(calls, (Calls{"a1", "a2", "b"}));
    Routines::Stop(a1);
    Routines::Stop(a1); // twice is harmless
    EXPECT_FALSE(Routines::IsRunning(a1));
    // The stopped entry is skipped and its frame freed at the end of this phase, so the count
    // falls by its two objects, from 6 to 4.
    StepFrames(1);
    EXPECT_EQ(Counted::live, 4);
    Routines::StopAll(a);
    StepFrames(1);
    EXPECT_EQ(calls, (Calls{"a1", "a2", "b", "a2", "b", "b"}));
    EXPECT_EQ(Counted::live, 2);
    EXPECT_EQ(Routines::RunningCount(a), 0u);
    EXPECT_EQ(Routines::RunningCount(b), 1u);
}

// The handle is a reference because the body runs to its first wait before Start has returned an
// id. A copy would keep id 0, which matches no entry, and Stop would do nothing.
Routine StopsItself(Calls& calls, const RoutineHandle& self) {
    Counted local;
    co_await WaitFrames(1);
    Routines::Stop(self);
    calls.push_back("after stop"); // the routine runs on to its next wait
    co_await WaitFrames(1);
    calls.push_back("never");
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    SceneObject& host = SceneObject::Create("Host");
    RoutineHandle self;
    self = Routines::Start(host, StopsItself(calls, self));
    // The first step resumes the routine, which marks its own entry and suspends again. Its frame
    // is freed once that phase's walk is over, so the second wait never completes.
    StepFrames(3);
    EXPECT_EQ(calls, (Calls{"after stop"}));
    EXPECT_EQ(Counted::live, 0);
}

TEST_F(RoutineTest, RoutinesEndWithTheirHostAndItsLocalsAreDestroyed) {
    SceneObject& host = SceneObject::Create("Host");
    Routines::Start(host, Forever(calls, "r", Counted{}));
    Routines::Start(host, Parent(calls)); // waiting inside a nested routine
    EXPECT_EQ(Counted::live, 3);
    StepFrames(1);
    host.Destroy();
    StepFrames(1); // the host goes at the end of this frame
    // The baseline is taken after the frame in which the host goes, since routines may still
    // resume during it. The next phase finds the host gone and frees both frames.
    const size_t seen = calls.size();
    StepFrames(1);
    EXPECT_EQ(calls.size(), seen); // never resumed again
    EXPECT_EQ(Counted::live, 0);
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(RoutineTest, StopOnDisableEndsOnlyTheRoutinesThatAskForIt) {
    SceneObject& host = SceneObject::Create("Host");
    Routines::Start(host, Forever(calls, "stops", Counted{}), true);
    Routines::Start(host, Forever(calls, "keeps", Counted{}));
    host.SetActive(false);
    // The first phase sees the inactive host and ends the first routine before resuming it.
    // Activating the host later does not bring it back; the two objects left belong to the other
    // routine.
    StepFrames(2);
    EXPECT_EQ(calls, (Calls{"keeps", "keeps"}));
    host.SetActive(true);
    StepFrames(1);
    EXPECT_EQ(calls.back(), "keeps");
    EXPECT_EQ(Counted::live, 2);
}

Routine Starter(Calls& calls, SceneObject& host) {
    co_await WaitFrames(1);
    calls.push_back("outer");
    // The new entry lies beyond the length the running phase took at its start, so this phase does
    // not visit it.
    Routines::Start(host, Steps(calls, "inner", 1));
    calls.push_back("outer.after");
}

TEST_F(RoutineTest, ARoutineStartedDuringAnotherRunsAtOnceAndResumesNextFrame) {
    SceneObject& host = SceneObject::Create("Host");
    Routines::Start(host, Starter(calls, host));
    StepFrames(1);
    EXPECT_EQ(calls, (Calls{"outer", "inner.begin", "outer.after"}));
    StepFrames(1);
    EXPECT_EQ(calls.back(), "inner.end");
}

// A local whose destructor starts routines, as an object torn down with a routine may do.
struct StartsOnDestroy {
    SceneObject* host;
    Calls* calls;
    ~StartsOnDestroy() {
        // This many additions can make the entry list reallocate while it is being walked, which
        // would leave a reference or iterator held across the frame's destruction dangling.
        for (int i = 0; i < 64; ++i)
            Routines::Start(*host, Steps(*calls, "late", 1));
    }
};

Routine WithNoisyLocal(Calls& calls, SceneObject& other) {
    StartsOnDestroy local{&other, &calls};
    // Far longer than the test runs, so the local is destroyed by freeing the suspended frame, not
    // by the body reaching its end.
    co_await WaitFrames(1000);
}

TEST_F(RoutineTest, RoutinesStartedWhileAStoppedRoutineIsFreedAreKept) {
    SceneObject& host = SceneObject::Create("Host");
    SceneObject& other = SceneObject::Create("Other");
    RoutineHandle h = Routines::Start(host, WithNoisyLocal(calls, other));
    Routines::Stop(h);
    StepFrames(1); // frees the frame: its local starts 64 routines while the list is being swept
    EXPECT_EQ(Routines::RunningCount(other), 64u);
    StepFrames(1);
    EXPECT_EQ(Routines::RunningCount(other), 0u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "late.end"), 64);
}

class Invoker : public Behaviour {};

TEST_F(RoutineTest, InvokeCallsARegisteredMethodAfterScaledTimeUnlessItsBehaviourIsGone) {
    SceneObject& obj = SceneObject::Create("Obj");
    Invoker& kept = obj.AddComponent<Invoker>();
    Invoker& dropped = obj.AddComponent<Invoker>();
    kept.RegisterMethod("Fire", [this] { calls.push_back("kept"); });
    dropped.RegisterMethod("Fire", [this] { calls.push_back("dropped"); });
    EXPECT_TRUE(kept.Invoke("Fire", 0.5f));
    EXPECT_TRUE(dropped.Invoke("Fire", 0.5f));
    Log::SetEcho(false);
    EXPECT_FALSE(kept.Invoke("Missing", 0.1f));
    Log::SetEcho(true);
    // The host stays alive, so the pending routine still wakes; its null reference to the
    // behaviour is what keeps the method from being called.
    dropped.Destroy();
    StepFrames(29);
    EXPECT_TRUE(calls.empty());
    StepFrames(1);
    EXPECT_EQ(calls, (Calls{"kept"}));
}

} // namespace
} // namespace engine
