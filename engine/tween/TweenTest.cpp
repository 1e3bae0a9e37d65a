/*
 * Checks single tweens by stepping whole frames of 1/60 s and comparing values, live tween counts
 * and the recorded order of callbacks. The expected numbers follow from frames times scale over
 * duration, mostly with linear easing, so 15 frames of a 0.5 s tween mean half way. Recorded
 * tweens log Start, Step, Complete and Kill under their name but not their updates. A Tween& is
 * used only while its tween cannot have been swept yet; past that point the tests look at values,
 * counts or a Ref.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTestSupport.h"
#include "engine/tween/ValueTween.h"

namespace engine {
namespace {

using testing::Calls;

class TweenTest : public testing::TweenFixture {};

TEST_F(TweenTest, EveryValueTypeMovesFromItsStartToItsEnd) {
    float f = 0;
    Vec2 v2{0, 0};
    Vec3 v3{1, 1, 1};
    Color c{0, 0, 0, 0};
    Tweens::To([&] { return f; }, [&](float v) { f = v; }, 10.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{4, -4}, 0.5f).SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{3, 3, 3}, 0.5f).SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color{1, 1, 1, 1}, 0.5f).SetEase(Ease::Linear);
    // 15 frames are 0.25 s, half of 0.5 s: the Vec3 going from 1 to 3 stands at 2.
    StepFrames(15);
    EXPECT_NEAR(f, 5.0f, 1e-3f);
    EXPECT_NEAR(v2.y, -2.0f, 1e-3f);
    EXPECT_NEAR(v3.z, 2.0f, 1e-3f);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
    StepFrames(15);
    // Exact comparison from here on: the last step must set the end value itself, not something
    // close to it.
    EXPECT_EQ(f, 10.0f);
    EXPECT_EQ(v2, (Vec2{4, -4}));
    EXPECT_EQ(v3, (Vec3{3, 3, 3}));
    EXPECT_EQ(c, (Color{1, 1, 1, 1}));
    EXPECT_EQ(Tweens::TotalActive(), 0u);
}

struct ScaleCase {
    const char* name;
    float engineScale, globalScale, ownScale;
    bool unscaled;
    double expectedSeconds; // tween time after 12 frames of 1/60 s
};

// Expected time is 0.2 s times the scales that apply: "own and global" gives 0.2 × 12 × 0.5 = 1.2.
// Unscaled rows leave out the engine and global factors, so only the own scale of 3 turns 0.2 into
// 0.6.
constexpr ScaleCase kScales[] = {
    {"plain", 1, 1, 1, false, 0.2},
    {"global paused", 1, 0, 1, false, 0.0},
    {"global skip pace", 1, 12, 1, false, 2.4},
    {"global 1000", 1, 1000, 1, false, 200.0},
    {"own scale", 1, 1, 2, false, 0.4},
    {"own and global", 1, 12, 0.5f, false, 1.2},
    {"engine paused", 0, 1, 1, false, 0.0},
    {"engine slowed", 0.5f, 1, 1, false, 0.1},
    {"unscaled ignores both scales", 0, 1000, 1, true, 0.2},
    {"unscaled keeps its own scale", 1, 1, 3, true, 0.6},
};

TEST_F(TweenTest, ElapsedFollowsEngineGlobalAndOwnTimeScales) {
    for (const ScaleCase& c : kScales) {
        SCOPED_TRACE(c.name);
        Time::timeScale(c.engineScale);
        Tweens::globalTimeScale(c.globalScale);
        float value = 0;
        // 1000 units in 1000 s makes the value equal the elapsed seconds, so one number checks
        // both. Even the fastest row reaches only 200 s, so the tween is still alive when it is
        // read.
        Tween& t = FloatTween(value, 1000.0f, 1000.0f).SetTimeScale(c.ownScale).SetUpdate(c.unscaled);
        StepFrames(12);
        EXPECT_NEAR(t.Elapsed(), c.expectedSeconds, 1e-3);
        EXPECT_NEAR(value, c.expectedSeconds, 1e-3);
        // `value` ends with this pass of the loop, so its tween must not live on into the next
        // row.
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, DurationZeroAppliesTheEndValueAtTheFirstTickEvenWhenPaused) {
    // Paused here means a global scale of 0, not Pause(): the first tick carries no time but must
    // still start and finish the tween.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        Tweens::globalTimeScale(scale);
        calls.clear();
        float value = 1;
        Recorded(FloatTween(value, 7.0f, 0.0f), "T");
        EXPECT_EQ(value, 1.0f); // nothing at creation: settings may still follow
        StepFrames(1);
        EXPECT_EQ(value, 7.0f);
        EXPECT_EQ(calls, (Calls{"T.Start", "T.Step", "T.Complete", "T.Kill"}));
    }
}

TEST_F(TweenTest, CallbacksFireInOrderAcrossLoops) {
    float value = 0;
    Recorded(FloatTween(value, 1.0f, 0.25f).SetLoops(2), "T");
    // Two loops of 0.25 s take 30 frames; the other ten show that nothing more fires after the
    // death.
    StepFrames(40);
    EXPECT_EQ(calls, (Calls{"T.Start", "T.Step", "T.Step", "T.Complete", "T.Kill"}));
}

TEST_F(TweenTest, OneBigStepCrossesEveryLoopEndOnce) {
    float value = 0;
    int updates = 0;
    Recorded(FloatTween(value, 1.0f, 0.01f).SetLoops(3), "T").OnUpdate([&] { ++updates; });
    // One frame now carries about 16.7 s of tween time against a total of 0.03 s, so all three
    // loop ends fall into a single step.
    Tweens::globalTimeScale(1000);
    StepFrames(1);
    EXPECT_EQ(calls, (Calls{"T.Start", "T.Step", "T.Step", "T.Step", "T.Complete", "T.Kill"}));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(value, 1.0f);
}

struct LoopCase {
    LoopType type;
    float at125, atEnd; // values of a 0 → 10 tween of 1 s with two loops
};

TEST_F(TweenTest, LoopTypesShapeTheSecondLoop) {
    for (const LoopCase& c : {LoopCase{LoopType::Restart, 2.5f, 10.0f}, LoopCase{LoopType::Yoyo, 7.5f, 0.0f},
                              LoopCase{LoopType::Incremental, 12.5f, 20.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float value = 0;
        FloatTween(value, 10.0f, 1.0f).SetLoops(2, c.type);
        // 75 frames are 1.25 s, a quarter into the second loop: Restart gives 2.5, Yoyo 10 - 2.5 =
        // 7.5 and Incremental 10 + 2.5 = 12.5.
        StepFrames(75);
        EXPECT_NEAR(value, c.at125, 1e-3f);
        StepFrames(60);
        EXPECT_NEAR(value, c.atEnd, 1e-4f);
    }
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
    float value = 0;
    Recorded(FloatTween(value, 10.0f, 0.5f).SetDelay(0.5f), "T");
    // 20 frames are 0.33 s, still inside the delay of 0.5 s.
    StepFrames(20);
    EXPECT_TRUE(calls.empty());
    value = 4; // changed during the delay: the tween starts from here
    StepFrames(10);
    EXPECT_EQ(calls, (Calls{"T.Start"}));
    StepFrames(15);
    // Half way from 4 to 10 is 7; a start value read at creation would have given 5.
    EXPECT_NEAR(value, 7.0f, 1e-3f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    float value = 5;
    FloatTween(value, 3.0f, 0.1f).SetRelative();
    StepFrames(10);
    EXPECT_EQ(value, 8.0f);
}

TEST_F(TweenTest, SettingsAfterTheFirstTickAreRefused) {
    float value = 0;
    Tween& t = FloatTween(value, 1.0f, 1.0f);
    StepFrames(1);
    const int warnings = Log::WarningCount();
    t.SetDelay(5.0f).SetEase(Ease::InQuad).OnComplete(Mark("late"));
    // One warning for each of the three refused calls.
    EXPECT_EQ(Log::WarningCount(), warnings + 3);
    EXPECT_EQ(t.ease(), Ease::Linear);
    StepFrames(60);
    // A delay of 5 s, had it been taken, would have kept the value from reaching its end by now.
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(calls.empty());
}

// `act` is a plain function pointer, so the lambdas in the table cannot capture anything.
struct EndCase {
    const char* name;
    void (*act)(Tween&);
    float value;
    Calls calls;
};

TEST_F(TweenTest, KillAndCompleteFireWhatTheHeaderPromises) {
    const EndCase cases[] = {
        {"Kill", [](Tween& t) { t.Kill(); }, 5.0f, {"T.Kill"}},
        {"Kill(true)", [](Tween& t) { t.Kill(true); }, 10.0f, {"T.Step", "T.Complete", "T.Kill"}},
        {"Complete", [](Tween& t) { t.Complete(); }, 10.0f, {"T.Step", "T.Complete", "T.Kill"}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 0;
        Tween& t = Recorded(FloatTween(value, 10.0f, 1.0f), "T");
        StepFrames(30);
        // Drops T.Start, so that the table lists only what the command itself fires.
        calls.clear();
        c.act(t);
        // Reading `t` is still valid here: a killed tween is deleted by a later sweep, and no
        // frame has run since.
        EXPECT_FALSE(t.IsActive());
        EXPECT_NEAR(value, c.value, 1e-3f);
        EXPECT_EQ(calls, c.calls);
        StepFrames(30); // dead: never moves again
        EXPECT_NEAR(value, c.value, 1e-3f);
    }
}

TEST_F(TweenTest, CompleteBeforeTheFirstTickAndOnAnEndlessTween) {
    float once = 0;
    Tween& fresh = Recorded(FloatTween(once, 3.0f, 1.0f).SetDelay(1.0f), "A");
    // The jump covers the delay as well, so the value is set without a single frame.
    fresh.Complete(); // not started yet: starts, then ends
    EXPECT_EQ(once, 3.0f);
    float endless = 0;
    Tween& loop = Recorded(FloatTween(endless, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo), "B");
    StepFrames(90); // halfway through the second (backward) loop
    // The tween is in loop index 1, so its loop count becomes 2. The first B.Step came from the
    // frames, the second comes from this jump.
    loop.Complete();
    EXPECT_EQ(endless, 0.0f); // the end of the current loop
    EXPECT_EQ(calls, (Calls{"A.Start", "A.Step", "A.Complete", "A.Kill", "B.Start", "B.Step", "B.Step", "B.Complete",
                            "B.Kill"}));
}

TEST_F(TweenTest, PausePlayAndRestart) {
    float value = 0;
    Tween& t = Recorded(FloatTween(value, 10.0f, 1.0f), "T");
    StepFrames(30);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    StepFrames(30);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    t.Play();
    StepFrames(15);
    EXPECT_NEAR(value, 7.5f, 1e-3f);
    t.Restart();
    // Restart puts the start value back at once, before any tick.
    EXPECT_EQ(value, 0.0f);
    EXPECT_NEAR(t.Elapsed(), 0.0f, 1e-6f);
    // One second is 60 frames; one more leaves room for rounding.
    StepFrames(61);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(calls, (Calls{"T.Start", "T.Step", "T.Complete", "T.Kill"})); // OnStart once only
}

TEST_F(TweenTest, ATweenDiesQuietlyWithItsTarget) {
    SceneObject& card = SceneObject::Create("Card");
    Recorded(Tweens::LocalMoveX(card.transform(), 100.0f, 1.0f), "T");
    StepFrames(10);
    card.Destroy();
    // The tick finds the target gone and ends the tween quietly, which is why not even T.Kill is
    // recorded.
    StepFrames(2);
    EXPECT_EQ(Tweens::TotalActive(), 0u);
    EXPECT_EQ(calls, (Calls{"T.Start"})); // no completion, no kill callback
}

TEST_F(TweenTest, TargetWideOperationsActOnlyOnThatTarget) {
    SceneObject& a = SceneObject::Create("A");
    SceneObject& b = SceneObject::Create("B");
    Tween& a1 = Tweens::LocalMoveX(a.transform(), 10.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(a.transform(), 2.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveX(b.transform(), 10.0f, 1.0f).SetEase(Ease::Linear);
    StepFrames(30);
    EXPECT_EQ(Tweens::Pause(a.transform()), 2);
    EXPECT_EQ(Tweens::PlayingCount(), 1u);
    EXPECT_EQ(Tweens::TotalActive(), 3u);
    EXPECT_TRUE(Tweens::IsTweening(a.transform()));
    // With the flag set, paused tweens do not count, though they are still active.
    EXPECT_FALSE(Tweens::IsTweening(a.transform(), true));
    EXPECT_FALSE(a1.IsPlaying());
    EXPECT_EQ(Tweens::Play(a.transform()), 2);
    // Last point at which `a1` could be used: completing kills both tweens, and the call sweeps
    // them since it is made outside any callback.
    EXPECT_EQ(Tweens::Complete(a.transform()), 2);
    EXPECT_EQ(a.transform().localPosition().x, 10.0f);
    EXPECT_EQ(a.transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_NEAR(b.transform().localPosition().x, 5.0f, 1e-3f);
    EXPECT_EQ(Tweens::Kill(b.transform()), 1);
    EXPECT_NEAR(b.transform().localPosition().x, 5.0f, 1e-3f);
    // Both tweens of `a` have already ended, so there is nothing left to count.
    EXPECT_EQ(Tweens::Kill(a.transform()), 0);
    EXPECT_FALSE(Tweens::IsTweening(b.transform()));
    EXPECT_EQ(Tweens::TotalActive(), 0u);
}

TEST_F(TweenTest, KillByIdAndKillAllWithCompletion) {
    float a = 0, b = 0, c = 0;
    FloatTween(a, 1.0f, 1.0f).SetId(7);
    FloatTween(b, 1.0f, 1.0f).SetId(7);
    FloatTween(c, 1.0f, 1.0f);
    EXPECT_EQ(Tweens::KillById(7), 2);
    EXPECT_EQ(Tweens::TotalActive(), 1u);
    // No frame has run, so `c` gets its end value from the completion alone, while `a` stays at 0
    // because KillById did not complete it.
    Tweens::KillAll(true);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(Tweens::TotalActive(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillCreateAndRestartTweensSafely) {
    float a = 0, b = 0, c = 0, d = 0;
    // A kills itself from its first update; B is killed by C's start; C makes D when it completes.
    Tween& ta = FloatTween(a, 10.0f, 1.0f);
    // The kill happens inside the tween's own walk, which must notice it and stop without touching
    // the value again.
    ta.OnUpdate([&ta] { ta.Kill(); });
    const Ref<Tween> refA(ta);
    Tween& tb = Recorded(FloatTween(b, 10.0f, 1.0f), "B");
    FloatTween(c, 1.0f, 0.1f).OnStart([&tb] { tb.Kill(); }).OnComplete([&] {
        FloatTween(d, 2.0f, 0.1f).OnComplete([] { Tweens::KillAll(); });
    });
    StepFrames(1);
    EXPECT_FALSE(refA); // freed at the end of the tween phase
    // B.Start comes first because B, made earlier, ticks before C in the same frame; in the other
    // order B would die without starting.
    EXPECT_EQ(calls, (Calls{"B.Start", "B.Kill"}));
    EXPECT_NEAR(a, 10.0f / 60.0f, 1e-4f); // the value of its only update stays
    // C needs 0.1 s and D, made when C completes, another 0.1 s: about 12 frames. D then calls
    // KillAll from its own completion, so a running tween is among those being killed.
    StepFrames(20);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(d, 2.0f);
    EXPECT_EQ(Tweens::TotalActive(), 0u);
}

TEST_F(TweenTest, RestartFromItsOwnCompletionPlaysAgain) {
    float value = 0;
    int completions = 0;
    Tween& t = FloatTween(value, 1.0f, 0.1f);
    t.OnComplete([&] {
        // The restart changes the epoch, so the finishing walk stops before it would kill the
        // tween. The third completion does not restart, and the tween dies.
        if (++completions < 3) t.Restart();
    });
    // Three plays of 0.1 s take about 18 frames, so a fourth play would have had time to show.
    StepFrames(60);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(Tweens::TotalActive(), 0u);
}

// A component with a property, standing in for a widget that adds its own shortcut.
class Glow : public Component {
public:
    float level() const { return m_level; }
    void level(float value) { m_level = value; }

private:
    float m_level = 0;
};

Tween& GlowTo(Glow& glow, float level, float duration) {
    // The accessors are handed the component and capture nothing; passing `glow` first also makes
    // it the tween's target.
    return Tweens::To(
        glow, [](Glow& g) { return g.level(); }, [](Glow& g, float v) { g.level(v); }, level, duration);
}

TEST_F(TweenTest, AShortcutThroughToTargetsItsComponentAndDiesWithIt) {
    SceneObject& lamp = SceneObject::Create("Lamp");
    Glow& glow = lamp.AddComponent<Glow>();
    GlowTo(glow, 1.0f, 0.5f).SetEase(Ease::Linear);
    StepFrames(15);
    EXPECT_NEAR(glow.level(), 0.5f, 1e-3f);
    EXPECT_TRUE(Tweens::IsTweening(glow));
    // The target is the component itself, so other components of the same object do not count as
    // tweening.
    EXPECT_FALSE(Tweens::IsTweening(lamp.transform()));
    lamp.Destroy();
    StepFrames(2);
    EXPECT_EQ(Tweens::TotalActive(), 0u);
}

// `t` is the share of visible characters revealed, from 0 to 1.
struct TextCase {
    const char* name;
    const char* from;
    const char* to;
    float t;
    bool rich;
    const char* shown;
};

TEST_F(TweenTest, TextRevealCountsVisibleCharactersAndKeepsTagsBalanced) {
    // Tags are not counted when they are known and switched on: "<b>ab</b>cd" has 4 characters, so
    // half shows 2. An unknown tag counts in full: "<sprite=1>ab" has 12, so half shows 6. The CJK
    // row would cut elsewhere if bytes were counted.
    const TextCase cases[] = {
        {"plain half", "", "abcd", 0.5f, true, "ab"},
        {"plain end", "", "abcd", 1.0f, true, "abcd"},
        {"CJK by code point", "", "你好世界", 0.75f, true, "你好世"},
        {"tag closed at the cut", "", "<color=#ff0000ff>abcd</color>", 0.5f, true, "<color=#ff0000ff>ab</color>"},
        {"closing tag right after the cut", "", "<b>ab</b>cd", 0.5f, true, "<b>ab</b>"},
        {"opening tag after the cut stays out", "", "ab<i>cd</i>", 0.5f, true, "ab"},
        {"tags off: brackets are characters", "", "<b>abc", 0.5f, false, "<b>"},
        {"overwrites the start text", "xxxx", "abcd", 0.5f, true, "abxx"},
        {"nothing shown at zero", "", "<b>abc</b>", 0.0f, true, ""},
        {"brackets that are no tag are characters", "", "3 < 5 > 2", 1.0f, true, "3 < 5 > 2"},
        {"an unknown tag is typed out", "", "<sprite=1>ab", 0.5f, true, "<sprit"},
    };
    // Shared by all cases, so Compose must replace what the previous row left in it and not
    // append.
    std::string out;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        detail::TextTween::Compose(c.from, c.to, c.t, c.rich, out);
        EXPECT_EQ(out, c.shown);
    }
}

TEST_F(TweenTest, TextTweenTypesAtItsOwnTimeScale) {
    SceneObject& box = SceneObject::Create("Box");
    std::string shown = "old";
    Tweens::ToText(
        box.transform(), nullptr, [&shown](const std::string& s) { shown = s; }, "一二三四", 1.0f)
        .SetEase(Ease::Linear)
        .SetTimeScale(2.0f);
    StepFrames(15); // a quarter second at double speed: half the text
    // The getter is null, so "old" is not taken as start text; overwriting it would have left its
    // last letter after the two typed characters.
    EXPECT_EQ(shown, "一二");
    // 31 frames at double speed make 1.03 s of tween time, just past the end.
    StepFrames(16);
    EXPECT_EQ(shown, "一二三四");
    EXPECT_EQ(Tweens::TotalActive(), 0u);
}

} // namespace
} // namespace engine
