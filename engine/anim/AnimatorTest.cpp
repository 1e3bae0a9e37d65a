/*
 * Checks the animator through its effects on real scene objects: sampled poses, playback over
 * simulated frames, transitions and cross-fades. Tests build clips in code, add them as states,
 * then either jump to a time with Play or let the fixture's StepFrames and StepSeconds run Update.
 * Comparisons after stepped time mostly allow a tolerance, since a pose falls on a frame rather
 * than on the exact second.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

class AnimatorTest : public testing::EngineFixture {};

// The clip is 2 s long because of the alpha curve's last key; the position curve ends at 1 s and
// holds x = 10 after that.
std::shared_ptr<AnimationClip> MoveClip(bool loop) {
    auto clip = std::make_shared<AnimationClip>("Move", loop);
    clip->AddCurve("", AnimProperty::LocalPosition).Key(0, Vec3{0, 0, 0}).Key(1, Vec3{10, 0, 0});
    clip->AddCurve("Child", AnimProperty::Alpha)
        .Key(0, 0.0f, Interpolation::Smooth)
        .Key(1, 1.0f, Interpolation::Constant)
        .Key(2, 0.5f);
    clip->AddCurve("Child", AnimProperty::Active).KeyActive(0, true).KeyActive(1.5f, false);
    return clip;
}

struct SampleCase {
    float time;
    float x, alpha;
    bool childActive;
};

TEST_F(AnimatorTest, SamplesCurvesAtTimes) {
    // At 0.25 s smoothstep gives alpha 0.15625, not 0.25. At 1.75 s alpha is still 1, because the
    // key at 1 s holds until the one at 2 s.
    const SampleCase cases[] = {
        {0.0f, 0, 0, true},    {0.25f, 2.5f, 0.15625f, true}, {0.5f, 5, 0.5f, true},   {1.0f, 10, 1, true},
        {1.75f, 10, 1, false}, {2.0f, 10, 0.5f, false},       {3.0f, 10, 0.5f, false}, // past the end: the last pose
                                                                                       // holds
    };
    SceneObject& obj = SceneObject::Create("Obj");
    SceneObject& child = SceneObject::Create("Child", &obj);
    CanvasGroup& group = child.AddComponent<CanvasGroup>();
    Animator& animator = obj.AddComponent<Animator>();
    auto clip = MoveClip(false);
    animator.AddState("Move", clip);
    for (const SampleCase& c : cases) {
        // Play takes a fraction of the length, so 0.25 s is passed as 0.125 and 3 s as 1.5.
        ASSERT_TRUE(animator.Play("Move", c.time / clip->length()));
        EXPECT_NEAR(obj.transform().localPosition().x, c.x, 1e-4) << "t=" << c.time;
        EXPECT_NEAR(group.alpha(), c.alpha, 1e-4) << "t=" << c.time;
        // The last rows also show that curves still reach a child the clip has switched off.
        EXPECT_EQ(child.activeSelf(), c.childActive) << "t=" << c.time;
    }
    EXPECT_FALSE(animator.Play("Missing"));
}

TEST_F(AnimatorTest, PlaysOnTimeFiresEndOnceAndLoops) {
    SceneObject& obj = SceneObject::Create("Obj");
    // Gives the clip's "Child" curves an object and a CanvasGroup to drive.
    SceneObject::Create("Child", &obj).AddComponent<CanvasGroup>();
    Animator& animator = obj.AddComponent<Animator>();
    animator.AddState("Once", MoveClip(false));
    animator.AddState("Loop", MoveClip(true), 2.0f);
    std::vector<std::string> ended;
    animator.onStateEnd += [&ended](const std::string& s) { ended.push_back(s); };
    StepFrames(1); // becomes live: plays its first state
    EXPECT_EQ(animator.currentState(), "Once");
    StepSeconds(0.5);
    EXPECT_NEAR(obj.transform().localPosition().x, 5, 0.2);
    StepSeconds(3.0);
    // 3.5 s have passed on a 2 s clip; the many frames after the end must not fire the event
    // again.
    EXPECT_EQ(ended, (std::vector<std::string>{"Once"}));
    EXPECT_FALSE(animator.isPlaying());

    animator.Play("Loop"); // speed 2: one cycle of 2 s each second
    StepSeconds(1.25);
    // 1.25 s at speed 2 is 2.5 s, which wraps to 0.5 s and x = 5. A frame's timing error moves x
    // twice as far here as at speed 1.
    EXPECT_NEAR(obj.transform().localPosition().x, 5, 0.4); // 2.5 s into a 2 s loop
    EXPECT_TRUE(animator.isPlaying());
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(AnimatorTest, TriggersAndExitTimesTakeTransitions) {
    SceneObject& obj = SceneObject::Create("Obj");
    Animator& animator = obj.AddComponent<Animator>();
    auto at = [](float x) {
        auto clip = std::make_shared<AnimationClip>("At", true);
        // The second key only gives the clip a length of 1 s. With one key at 0 the length would
        // be 0, the normalized time 1, and the exit time below would be met at once.
        clip->AddCurve("", AnimProperty::LocalPosition).Key(0, Vec3{x, 0, 0}).Key(1, Vec3{x, 0, 0});
        return clip;
    };
    animator.AddState("Idle", at(0));
    animator.AddState("In", at(1));
    animator.AddState("Shown", at(2));
    animator.AddTransition("", "In", "In");
    // No trigger: taken by time alone, once "In" has run a full round. The clip loops, but
    // normalized time keeps growing past 1.
    animator.AddTransition("In", "Shown", "", 1.0f);
    StepFrames(1);
    animator.SetTrigger("Missing");
    animator.SetTrigger("In");
    StepFrames(1);
    EXPECT_EQ(animator.currentState(), "In");
    EXPECT_FALSE(animator.GetTrigger("In"));     // used up
    EXPECT_TRUE(animator.GetTrigger("Missing")); // waits for a transition that wants it
    StepSeconds(1.1);
    EXPECT_EQ(animator.currentState(), "Shown");
    EXPECT_FLOAT_EQ(obj.transform().localPosition().x, 2);
}

TEST_F(AnimatorTest, CrossFadeBlendsAndMissingTargetsAreSkipped) {
    SceneObject& obj = SceneObject::Create("Obj");
    Animator& animator = obj.AddComponent<Animator>();
    auto a = std::make_shared<AnimationClip>("A", true);
    a->AddCurve("", AnimProperty::LocalScale).Key(0, Vec3{1, 1, 1}).Key(1, Vec3{1, 1, 1});
    auto b = std::make_shared<AnimationClip>("B", true);
    b->AddCurve("", AnimProperty::LocalScale).Key(0, Vec3{3, 3, 3}).Key(1, Vec3{3, 3, 3});
    b->AddCurve("Gone/Away", AnimProperty::LocalPosition).Key(0, Vec3{1, 1, 1});
    animator.AddState("A", a);
    animator.AddState("B", b);
    // Makes "A" the current state; a cross-fade requested before any state plays would be a cut,
    // with nothing to blend.
    StepFrames(1);
    Log::SetEcho(false);
    // Counts from here, so only warnings from playing "B" reach the check at the end.
    Log::ResetCounts();
    animator.CrossFade("B", 1.0f);
    StepSeconds(0.5);
    // Halfway through the 1 s fade the scale is midway between 1 and 3.
    EXPECT_NEAR(obj.transform().localScale().x, 2, 0.1);
    StepSeconds(1.0);
    // The fade is over, so the value is exactly that of "B", with no tolerance needed.
    EXPECT_FLOAT_EQ(obj.transform().localScale().x, 3);
    EXPECT_EQ(Log::WarningCount(), 1); // the missing object, once
    Log::SetEcho(true);
}

} // namespace
} // namespace engine
