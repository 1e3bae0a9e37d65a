/*
 * Checks the transform shortcuts by stepping frames and comparing the properties with
 * hand-computed values. The fixture advances 1/60 s per frame, so 30 frames are half a second, and
 * tests that want a finished tween step one frame more. The path generators behind shakes and
 * punches are also called directly, which allows exact checks on their points without running a
 * tween.
 */
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenTestSupport.h"

namespace engine {
namespace {

class TransformTweensTest : public testing::TweenFixture {};

// Compares each component on its own, so `eps` bounds the error per axis and not the distance.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTweensTest, ShortcutsReachTheirEndValues) {
    SceneObject& parent = SceneObject::Create("Parent");
    parent.transform().localPosition({100, 0, 0});
    SceneObject& obj = SceneObject::Create("Obj", &parent);
    SceneObject& ui = SceneObject::CreateUI("Ui", nullptr);
    RectTransform& rect = *ui.rectTransform();
    Tweens::Move(obj.transform(), {110, 5, 0}, 0.5f);
    Tweens::Scale(obj.transform(), 2.0f, 0.5f);
    Tweens::LocalRotate(obj.transform(), {0, 0, 90}, 0.5f);
    Tweens::AnchorPosY(rect, 40.0f, 0.5f);
    Tweens::SizeDelta(rect, {300, 200}, 0.5f);
    // The tweens last 30 frames; the extra one keeps rounding in the summed frame times from
    // leaving them just short of the end.
    StepFrames(31);
    ExpectNear(obj.transform().position(), {110, 5, 0});
    ExpectNear(obj.transform().localPosition(), {10, 5, 0}); // world 110 under a parent at 100
    ExpectNear(obj.transform().localScale(), {2, 2, 2});
    EXPECT_NEAR(obj.transform().localEulerAngles().z, 90.0f, 1e-2f);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{0, 40}));
    EXPECT_EQ(rect.sizeDelta(), (Vec2{300, 200}));
}

TEST_F(TransformTweensTest, PerAxisMovesLeaveTheOtherAxesFree) {
    SceneObject& obj = SceneObject::Create("Obj");
    obj.transform().localPosition({1, 2, 3});
    // Fails if an axis tween writes back a vector remembered from its start: x or y would then
    // return to 1 or 2.
    Tweens::LocalMoveX(obj.transform(), 10.0f, 0.5f);
    Tweens::LocalMoveY(obj.transform(), 20.0f, 0.5f); // both run at once on the same position
    StepFrames(31);
    ExpectNear(obj.transform().localPosition(), {10, 20, 3});
}

TEST_F(TransformTweensTest, FastRotationTakesTheShortWayAndBeyond360TakesTheLongOne) {
    SceneObject& a = SceneObject::Create("A");
    SceneObject& b = SceneObject::Create("B");
    // Linear easing makes frame 30 of 60 exactly half the way, so the expected angles are half of
    // -10 (355) and half of 350 (175).
    Tweens::LocalRotate(a.transform(), {0, 0, 350}, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalRotate(b.transform(), {0, 0, 350}, 1.0f, Tweens::RotateMode::FastBeyond360).SetEase(Ease::Linear);
    StepFrames(30);
    EXPECT_NEAR(a.transform().localEulerAngles().z, 355.0f, 0.05f); // -5 degrees: the short way
    EXPECT_NEAR(b.transform().localEulerAngles().z, 175.0f, 0.05f);
}

TEST_F(TransformTweensTest, ShakesStayWithinTheirStrengthAndEndWhereTheyStarted) {
    SceneObject& obj = SceneObject::Create("Obj");
    obj.transform().localPosition({5, 5, 5});
    SceneObject& ui = SceneObject::CreateUI("Ui", nullptr);
    RectTransform& rect = *ui.rectTransform();
    rect.anchoredPosition({10, 10});
    // Zero z strength keeps the shake flat, which is why maxZ can be compared with exactly 0
    // below.
    Tweens::ShakePosition(obj.transform(), 0.5f, Vec3{2, 1, 0}, 30, 90.0f).SetUpdate(true);
    Tweens::ShakeAnchorPos(rect, 0.2f, 10.0f, 50, 90.0f, true, false);
    Tweens::globalTimeScale(0.0f); // the position shake runs on unscaled time; the anchored one waits
    float maxX = 0, maxY = 0, maxZ = 0;
    bool snapped = true;
    // Stops one frame before the 30-frame shake ends, so the samples are taken while it is moving.
    for (int i = 0; i < 29; ++i) {
        StepFrames(1);
        const Vec3 p = obj.transform().localPosition() - Vec3{5, 5, 5};
        maxX = std::max(maxX, std::fabs(p.x));
        maxY = std::max(maxY, std::fabs(p.y));
        maxZ = std::max(maxZ, std::fabs(p.z));
    }
    // Guards against a shake that never moves, which would pass the upper limits trivially.
    EXPECT_GT(maxX + maxY, 0.1f);
    EXPECT_LE(maxX, 2.0f + 1e-4f);
    EXPECT_LE(maxY, 1.0f + 1e-4f);
    EXPECT_EQ(maxZ, 0.0f);
    StepFrames(2);
    ExpectNear(obj.transform().localPosition(), {5, 5, 5}, 1e-5f);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{10, 10}));
    Tweens::globalTimeScale(1.0f);
    // The anchored shake lasts 0.2 s, or 12 frames, so 13 steps take it past its end. Snapping is
    // checked at each of them, not just at rest.
    for (int i = 0; i < 13; ++i) {
        StepFrames(1);
        const Vec2 p = rect.anchoredPosition();
        snapped = snapped && p.x == std::round(p.x) && p.y == std::round(p.y);
    }
    EXPECT_TRUE(snapped);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{10, 10}));
}

TEST_F(TransformTweensTest, ShakeAndPunchPathsFollowTheirSettings) {
    using Tweens::detail::PunchPoints;
    using Tweens::detail::ShakePoints;
    // vibrato × duration offsets between a zero start and a zero end.
    const std::vector<Vec3> shake = ShakePoints(0.5f, {1, 1, 0}, 10, 0.0f, true);
    // 10 × 0.5 gives 5 offsets, plus the two zero ends.
    ASSERT_EQ(shake.size(), 7u);
    EXPECT_EQ(shake.front(), Vec3{});
    EXPECT_EQ(shake.back(), Vec3{});
    // Starts at 2 and stops before the last point because a zero end has no direction: its dot
    // product would be 0, not negative.
    for (size_t i = 2; i + 1 < shake.size(); ++i) {
        // No randomness: each offset reverses the last one; fading out, each is smaller.
        EXPECT_LT(Vec3::Dot(shake[i], shake[i - 1]), 0.0f);
        EXPECT_LT(shake[i].Length(), shake[i - 1].Length());
    }
    const std::vector<Vec3> punch = PunchPoints({0, 10, 0}, 0.3f, 10, 0.0f);
    // 10 × 0.3 gives 3 swings plus the ends; y runs 0, 10, 0, about 3.33, 0.
    ASSERT_EQ(punch.size(), 5u);
    EXPECT_EQ(punch[1], (Vec3{0, 10, 0}));
    for (const Vec3& p : punch)
        EXPECT_GE(p.y, 0.0f); // elasticity 0: never swings past the start
    const std::vector<Vec3> elastic = PunchPoints({0, 10, 0}, 0.1f, 10, 1.0f);
    EXPECT_EQ(elastic.size(), 3u); // at least one swing
}

TEST_F(TransformTweensTest, PunchReturnsToItsStartAndJumpHopsToItsEnd) {
    SceneObject& stamp = SceneObject::Create("Stamp");
    stamp.transform().localPosition({1, 1, 0});
    // One swing lasting 6 frames, so it is long over when the position is checked at frame 30.
    Tweens::PunchPosition(stamp.transform(), {0, 0, -30}, 0.1f, 10, 1.0f);
    SceneObject& chara = SceneObject::Create("Chara");
    Tween& jump = Tweens::LocalJump(chara.transform(), {100, 0, 0}, 20.0f, 1, 1.0f).SetEase(Ease::Linear);
    StepFrames(30);
    ExpectNear(stamp.transform().localPosition(), {1, 1, 0}, 1e-5f);
    ExpectNear(chara.transform().localPosition(), {50, 20, 0}, 0.05f); // top of the only hop
    // Finishes the second half of the jump at once, and the height must be back at 0 along with x
    // at 100.
    jump.Complete();
    ExpectNear(chara.transform().localPosition(), {100, 0, 0}, 1e-5f);
}

} // namespace
} // namespace engine
