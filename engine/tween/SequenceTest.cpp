/*
 * Plays sequences frame by frame and compares the log of fired callbacks, and the values the
 * tweens leave behind, with what the timeline promises. Callbacks and tweens write their names
 * into the fixture's `calls`, so one comparison checks order, count and absence together. A frame
 * is 1/60 s, so 6 frames cover 0.1 s; at a time scale of 1000 one frame covers about 16.7 s and
 * passes a whole timeline at once. The cases cover pausing, completing, killing from inside a
 * callback, looping, nesting, refused additions and targets that die midway.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTestSupport.h"

namespace engine {
namespace {

using testing::Calls;

class SequenceTest : public testing::TweenFixture {
protected:
    // Records a callback together with the value it sees.
    std::function<void()> Sees(const std::string& name, const float& value) {
        // The value is read when the callback fires, so the float must outlive the sequence's
        // playing. The cast cuts off the fraction: a tween that stopped at 9.99 would show as 9
        // and fail the comparison.
        return [this, name, &value] { calls.push_back(name + "=" + std::to_string(static_cast<int>(value))); };
    }
};

TEST_F(SequenceTest, EveryCallbackAndTweenRunsOnceInTimeOrderAtAnyPace) {
    // The timeline in seconds: c0 at 0, A from 0 to 0.5, c1 at 0.5, c2 at 0.75, B from 0.75 to
    // 1.25, J from 0.75 to 1, c3 at 1 and c4 at 1.25. Items that share a time run in the order
    // they were added, so J completes before c3, and B before c4.
    const Calls expected = {"S.Start", "c0",         "A.Start", "A.Step", "A.Complete", "c1=10",
                            "c2=10",   "B.Start",    "J.Start", "J.Step", "J.Complete", "c3",
                            "B.Step",  "B.Complete", "c4=20",   "S.Step", "S.Complete", "S.Kill"};
    for (float pace : {1.0f, 12.0f, 1000.0f}) {
        SCOPED_TRACE(pace);
        calls.clear();
        Tweens::globalTimeScale(pace);
        float a = 0, b = 0;
        Sequence& seq = Tweens::NewSequence();
        seq.AppendCallback(Mark("c0"))
            .Append(Recorded(FloatTween(a, 10.0f, 0.5f), "A"))
            .AppendCallback(Sees("c1", a))
            .AppendInterval(0.25f)
            .AppendCallback(Sees("c2", a))
            .Append(Recorded(FloatTween(a, 20.0f, 0.5f), "B")) // starts from where A left the value
            .Join(Recorded(FloatTween(b, 1.0f, 0.25f), "J"))
            .InsertCallback(1.0f, Mark("c3"))
            .AppendCallback(Sees("c4", a));
        Recorded(seq, "S");
        // 90 frames at pace 1 make 1.5 s, enough for the 1.25 s timeline; at pace 1000 a single
        // frame has to cross all its stops.
        StepFrames(pace == 1000.0f ? 1 : 90);
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(a, 20.0f);
        EXPECT_EQ(b, 1.0f);
        EXPECT_EQ(Tweens::TotalActive(), 0u);
    }
}

TEST_F(SequenceTest, CreatedPausedItWaitsForPlay) {
    Sequence& seq = Tweens::NewSequence();
    seq.AppendCallback(Mark("c0")).AppendInterval(0.1f).AppendCallback(Mark("c1"));
    seq.Pause();
    StepFrames(30);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Tweens::PlayingCount(), 0u);
    seq.Play();
    // c1 lies six frames in, so the first frame after Play can fire only c0.
    StepFrames(1);
    EXPECT_EQ(calls, (Calls{"c0"}));
    StepFrames(6);
    EXPECT_EQ(calls, (Calls{"c0", "c1"}));
}

TEST_F(SequenceTest, CompleteRunsEveryRemainingCallbackAndKillRunsNone) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table must capture nothing.
        void (*act)(Sequence&);
        Calls calls;
        float value;
    };
    // Complete and Kill(true) share this list: both play the rest of the timeline in order before
    // the sequence ends.
    const Calls completed = {"c1", "c2", "A.Start", "A.Step", "A.Complete", "c3", "S.Step", "S.Complete", "S.Kill"};
    const Case cases[] = {
        {"Complete", [](Sequence& s) { s.Complete(); }, completed, 10.0f},
        {"Kill(true)", [](Sequence& s) { s.Kill(true); }, completed, 10.0f},
        {"Kill", [](Sequence& s) { s.Kill(); }, {"S.Kill"}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float a = 0;
        Sequence& seq = Tweens::NewSequence();
        seq.AppendInterval(0.3f)
            .AppendCallback(Mark("c1"))
            .AppendCallback(Mark("c2"))
            .Append(Recorded(FloatTween(a, 10.0f, 0.5f), "A"))
            .AppendCallback(Mark("c3"));
        Recorded(seq, "S");
        // This reaches 0.1 s, still inside the opening interval of 0.3 s. S has started by then,
        // and clearing the log leaves only what the action itself causes.
        StepFrames(6);
        calls.clear();
        c.act(seq);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(a, c.value);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequenceOrATweenInIt) {
    Tweens::globalTimeScale(1000.0f); // everything below would happen in the same frame
    float a = 0, b = 0, made = 0;
    Sequence& first = Tweens::NewSequence();
    // The kill ends the walk through the items at once, so neither the next callback nor A runs,
    // though both are due in this frame. A leaves no mark in the log, not even A.Kill.
    first.AppendCallback([&first] { first.Kill(); })
        .AppendCallback(Mark("never"))
        .Append(Recorded(FloatTween(a, 1.0f, 0.1f), "A"));
    Sequence& second = Tweens::NewSequence();
    // The reference stays good after Append, because the sequence takes over the pointer and does
    // not copy the tween.
    Tween& doomed = Recorded(FloatTween(b, 1.0f, 0.1f), "B");
    second
        .AppendCallback([&] {
            doomed.Kill();
            FloatTween(made, 5.0f, 0.1f); // made during the tween phase: moves from the next frame
        })
        .AppendInterval(0.1f)
        .Append(doomed)
        .AppendCallback(Mark("after"));
    StepFrames(1);
    // The sequence steps over its killed child but keeps the time planned for it, so "after" still
    // fires at 0.2 s.
    EXPECT_EQ(calls, (Calls{"B.Kill", "after"}));
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(made, 0.0f);
    StepFrames(1);
    EXPECT_EQ(made, 5.0f);
}

TEST_F(SequenceTest, KillAllFromACallbackStopsEverything) {
    Sequence& seq = Tweens::NewSequence();
    // The second sequence dies with the first before its callback at 0.1 s is due; the 20 frames
    // below run well past that time.
    seq.AppendCallback([] { Tweens::KillAll(); }).AppendInterval(0.1f).AppendCallback(Mark("never"));
    Tweens::NewSequence().AppendInterval(0.1f).AppendCallback(Mark("other"));
    StepFrames(20);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Tweens::TotalActive(), 0u);
}

struct LoopCase {
    LoopType type;
    Calls calls;
    // The value of `a` once both loops are over.
    float end;
};

TEST_F(SequenceTest, LoopsReplayOrReverseTheTimeline) {
    const LoopCase cases[] = {
        {LoopType::Restart, {"c0", "c1", "S.Step", "c0", "c1", "S.Step", "S.Complete"}, 10.0f},
        // Backwards, the callback at the turning point does not fire twice; the one at 0 fires at the end.
        {LoopType::Yoyo, {"c0", "c1", "S.Step", "c0", "S.Step", "S.Complete"}, 0.0f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        calls.clear();
        float a = 0;
        Sequence& seq = Tweens::NewSequence();
        seq.AppendCallback(Mark("c0")).Append(FloatTween(a, 10.0f, 1.0f)).AppendCallback(Mark("c1"));
        seq.SetLoops(2, c.type).OnStepComplete(Mark("S.Step")).OnComplete(Mark("S.Complete"));
        StepFrames(75); // a quarter into the second loop
        // 75 frames make 1.25 s: the second loop is at 2.5 going up again from 0, or at 7.5 coming
        // down from 10.
        EXPECT_NEAR(a, c.type == LoopType::Restart ? 2.5f : 7.5f, 1e-3f);
        StepFrames(60);
        // At 2.25 s both one-second loops are over. In the Yoyo case c1 is missing from the way
        // back because a backward step skips a callback that lies exactly at the time it starts
        // from.
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(a, c.end);
    }
}

TEST_F(SequenceTest, NestedSequencesKeepTheirOrder) {
    Tweens::globalTimeScale(1000.0f);
    float a = 0;
    Sequence& inner = Tweens::NewSequence();
    inner.AppendCallback(Mark("i0")).Append(FloatTween(a, 3.0f, 0.2f)).AppendCallback(Sees("i1", a));
    Sequence& outer = Tweens::NewSequence();
    // Append reads the inner sequence's total time on the spot, so the inner one is built in full
    // first.
    outer.AppendCallback(Mark("o0")).Append(inner).AppendCallback(Sees("o1", a)).SetLoops(2);
    StepFrames(1);
    // The second loop rewinds the inner sequence as well, which is why i0 and i1 are logged again
    // although everything happens in one frame.
    EXPECT_EQ(calls, (Calls{"o0", "i0", "i1=3", "o1=3", "o0", "i0", "i1=3", "o1=3"}));
}

TEST_F(SequenceTest, OnlyFreshTweensCanBeAdded) {
    float a = 0, b = 0;
    Tween& ticking = FloatTween(a, 1.0f, 1.0f);
    StepFrames(1);
    Sequence& other = Tweens::NewSequence();
    Tween& taken = FloatTween(b, 1.0f, 1.0f);
    other.Append(taken);
    Sequence& seq = Tweens::NewSequence();
    seq.AppendInterval(1.0f); // keeps it alive for the checks below
    const int warnings = Log::WarningCount();
    // One warning each: the first tween has already ticked, the second belongs to another
    // sequence, and the third is the sequence itself. A refused Append still returns the sequence,
    // so the chain goes on.
    seq.Append(ticking).Append(taken).Append(seq);
    EXPECT_EQ(Log::WarningCount(), warnings + 3);
    // An interval only lengthens the sequence and adds no item, so the count is still 0.
    EXPECT_EQ(seq.itemCount(), 0u);
    StepFrames(1);
    seq.AppendCallback(Mark("late")); // the sequence has ticked
    EXPECT_EQ(seq.itemCount(), 0u);
    taken.Pause(); // nested tweens follow their sequence
    EXPECT_TRUE(taken.IsPlaying());
}

TEST_F(SequenceTest, PrependIntervalDelaysEverything) {
    Sequence& seq = Tweens::NewSequence();
    seq.AppendCallback(Mark("c0")).AppendInterval(0.1f).AppendCallback(Mark("c1")).PrependInterval(0.5f);
    // The shift moves c0 from 0 to 0.5 s, which is 30 frames: after 29 nothing may have fired.
    StepFrames(29);
    EXPECT_TRUE(calls.empty());
    StepFrames(1);
    EXPECT_EQ(calls, (Calls{"c0"}));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.6f);
}

TEST_F(SequenceTest, TimeZeroIsReachedEvenWhenThePaceIsZero) {
    Tweens::globalTimeScale(0.0f);
    Sequence& empty = Tweens::NewSequence();
    empty.OnComplete(Mark("empty done"));
    Sequence& seq = Tweens::NewSequence();
    seq.AppendCallback(Mark("c0")).AppendInterval(0.1f).AppendCallback(Mark("c1"));
    StepFrames(10);
    // Time never leaves 0 here, so the callback at 0 fires once in ten frames, c1 at 0.1 s stays
    // out of reach, and a sequence of no length completes.
    EXPECT_EQ(calls, (Calls{"empty done", "c0"}));
    EXPECT_EQ(Tweens::TotalActive(), 1u);
}

TEST_F(SequenceTest, ANestedTweenWhoseTargetDiesStopsButTheSequenceGoesOn) {
    SceneObject& card = SceneObject::Create("Card");
    Sequence& seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveX(card.transform(), 10.0f, 0.5f)).AppendCallback(Mark("done"));
    // The sequence is freed after it ends, so the last check asks this reference and leaves `seq`
    // alone.
    const Ref<Tween> ref(seq);
    StepFrames(5);
    // The card goes about 0.08 s into a move of 0.5 s. The sequence keeps its planned length, so
    // "done" still comes at 0.5 s, within the 45 frames stepped in all.
    card.Destroy();
    StepFrames(40);
    EXPECT_EQ(calls, (Calls{"done"}));
    EXPECT_FALSE(ref); // ended and freed
}

} // namespace
} // namespace engine
