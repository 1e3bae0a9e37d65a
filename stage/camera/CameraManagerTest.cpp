/*
 * Drives CameraManager through its public calls on the game scene's rig, steps time by hand and
 * reads the transforms back. The step lengths sit just before and just after the moment a tween
 * should end, so both a short and a long duration fail. The fixture's warnings list shows that bad
 * parameters are logged, and counters in the callbacks show that glides report back exactly once.
 */
#include "stage/camera/CameraManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/GameScenes.h"
#include "stage/presenter/StageTestSupport.h"

namespace game {
namespace {

using engine::Vec3;

// Compares each axis on its own, so the distance between two near points may slightly exceed the
// tolerance.
bool Near(Vec3 a, Vec3 b, float tolerance = 0.01f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

// The game scene's rig with the camera module on it, and the stage for the choice glides.
class CameraRigTest : public testing::StageFixture {
protected:
    // The rig must stand before Init runs, because Init looks up the main camera and its parents
    // once and keeps them.
    void SetUp() override {
        StageFixture::SetUp();
        BuildCameraRig();
        Camera().Init(ModuleType::NULL_);
        ASSERT_TRUE(Camera().cameraRoot());
    }
    static CameraManager& Camera() { return CameraManager::Instance(); }
    static engine::Transform& Root() { return *Camera().cameraRoot(); }
    static engine::Transform& Main() { return Camera().cam.Get()->owner().transform(); }
};

TEST_F(CameraRigTest, TheRigHasItsCamerasInPlace) {
    EXPECT_EQ(Root().owner().name(), "CameraRig");
    EXPECT_EQ(&Camera().camRoot.Get()->owner(), Main().owner().parent());
    EXPECT_NE(&Root(), Camera().camRoot.Get()) << "shakes and glides move different transforms";
    ASSERT_TRUE(Camera().bgcam.Get());
    EXPECT_EQ(Camera().bgcam.Get()->fieldOfView(), 60);
    EXPECT_TRUE(Camera().captureCamBG.Get() && Camera().captureCamUI.Get() && Camera().captureCamnull.Get());
}

TEST_F(CameraRigTest, AShakeOfAThousandLastsTwoSecondsAndEndsAtZero) {
    Camera().CameraMove("Shake", "1000");
    float widest = 0;
    // These 110 frames stop short of 2 s, and the 0.2 s stepped after them goes past it.
    for (int frame = 0; frame < 110; ++frame) {
        StepFrames(1);
        widest = std::max(widest, Root().localPosition().Length());
    }
    EXPECT_GT(widest, 1.0f);
    // Strength 10 applies to each axis, so the longest offset is 10 * sqrt(3), about 17.3; the
    // extra 0.01 allows for rounding.
    EXPECT_LE(widest, 10.01f * std::sqrt(3.0f));
    EXPECT_TRUE(engine::Tweens::IsTweening(Root())) << "still shaking before 2 s";
    StepSeconds(0.2);
    EXPECT_FALSE(engine::Tweens::IsTweening(Root()));
    EXPECT_TRUE(Near(Root().localPosition(), {0, 0, 0}));
    EXPECT_EQ(Camera().RememberedMove(), "") << "a shake is not kept for saves";
}

TEST_F(CameraRigTest, AMoveReadsRAsMinusAndTakesTheTimeOverFifteenHundred) {
    Camera().CameraMove("move", "0.5-0.5-0-0-0-R10-3000");
    StepSeconds(1.0);
    // Angles read back from 0 to 360, so a turn from 0 toward -10 shows as a value falling from
    // 360 to 350. A turn the wrong way would stay below 180.
    EXPECT_GT(Root().localEulerAngles().z, 180.0f) << "turning toward -10";
    EXPECT_LT(Root().localEulerAngles().z, 359.0f);
    // Brings the total to 2.02 s, just past the 2 s that 3000 stands for.
    StepSeconds(1.02);
    EXPECT_TRUE(Near(Root().localPosition(), {0, 0, 0}));
    EXPECT_NEAR(Root().localEulerAngles().z, 350.0f, 0.05f);
    Camera().CameraMove("move", "0.6-0.5-8-0-R3-0-1500");
    StepSeconds(1.02);
    EXPECT_TRUE(Near(Root().localPosition(), {1, 0, 8}));
    // Bad parameters move nothing.
    warnings.clear();
    // One has too few parts, one a letter for a number and one an unreadable time. With the bad
    // shake below, that makes four warnings.
    for (const char* bad : {"1-2-3", "a-0-0-0-0-0-100", "0-0-0-0-0-0-x"})
        Camera().CameraMove("move", bad);
    Camera().CameraMove("shake", "x");
    EXPECT_EQ(warnings.size(), 4u);
    EXPECT_FALSE(engine::Tweens::IsTweening(Root()));
}

TEST_F(CameraRigTest, StopPausesWhereTheRootIsAndResetSnapsItBack) {
    // An x of 1.5 means 10 units over 2 s, so the root is well under way after half a second.
    Camera().CameraMove("move", "1.5-0.5-0-0-0-0-3000");
    StepSeconds(0.5);
    Camera().CameraStopMove();
    const Vec3 held = Root().localPosition();
    EXPECT_GT(held.x, 0.5f);
    StepSeconds(0.5);
    EXPECT_TRUE(Near(Root().localPosition(), held));
    Camera().CameraReset(false);
    EXPECT_TRUE(Near(Root().localPosition(), {0, 0, 0}));
    // The extra second would reveal a paused tween that had survived the reset and started again.
    StepSeconds(1.0);
    EXPECT_TRUE(Near(Root().localPosition(), {0, 0, 0})) << "the paused move was killed";
}

TEST_F(CameraRigTest, AStoppedWiggleComesHomeWithinAFrameOfSevenTenths) {
    Camera().CameraMove("wiggle", "3-2");
    EXPECT_EQ(Camera().RememberedMove(), "wiggle,3-2");
    StepSeconds(1.5);
    EXPECT_GT(Main().localPosition().Length(), 0.01f) << "the main camera drifts";
    Camera().CameraStopMove();
    EXPECT_EQ(Camera().RememberedMove(), "");
    // The 0.7 s ease home plus a few frames, as the routine notices the dropped flag only on its
    // next step.
    StepSeconds(0.75);
    EXPECT_TRUE(Near(Main().localPosition(), {0, 0, 0}));
    EXPECT_FALSE(engine::Routines::IsRunning(Camera().ie_Wiggle));
    // An amplitude of 0 would never finish a leg: refused.
    warnings.clear();
    Camera().CameraMove("wiggle", "3-0");
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_FALSE(Camera().wiggleState);
}

TEST_F(CameraRigTest, AWiggleHoldsStillWhileTheEngineTimeIsStopped) {
    Camera().CameraMove("wiggle", "3-2");
    StepSeconds(0.5);
    engine::Time::timeScale(0);
    const Vec3 held = Main().localPosition();
    StepSeconds(0.5);
    EXPECT_TRUE(Near(Main().localPosition(), held));
    // The time scale is global and would stay at 0 for the tests that follow.
    engine::Time::timeScale(1);
}

TEST_F(CameraRigTest, AChoiceGlideGoesNearTheBindPointOrRunsAtOnce) {
    int ran = 0;
    Camera().CameraMoveAction(99, [&] { ++ran; });
    EXPECT_EQ(ran, 1) << "no such bind point: the choice still opens";
    const std::optional<Vec3> point = Stage().BindPointWorldPosition(4);
    ASSERT_TRUE(point);
    Camera().CameraMoveAction(4, [&] { ++ran; });
    // The glide takes 0.5 s: at 0.3 s the action must not have run, and at 0.55 s it must have.
    StepSeconds(0.3);
    EXPECT_EQ(ran, 1);
    StepSeconds(0.25);
    EXPECT_EQ(ran, 2);
    // The vector repeats kGlideOffset, which is private to CameraManager.cpp, so the two must
    // change together.
    EXPECT_TRUE(Near(Camera().camRoot.Get()->position(), *point - Vec3{0, -15, 40}));
    Camera().CameraResetAction(0.2f, [&] { ++ran; });
    StepSeconds(0.25);
    EXPECT_EQ(ran, 3);
    EXPECT_TRUE(Near(Camera().camRoot.Get()->localPosition(), {0, 0, 0}));
}

TEST_F(CameraRigTest, AGlideCutShortStillCallsBack) {
    int first = 0;
    int second = 0;
    Camera().CameraMoveAction(4, [&] { ++first; });
    StepSeconds(0.1);
    // Killing one transform's tweens and killing every tween are separate calls, and the callback
    // has to survive both.
    engine::Tweens::Kill(*Camera().camRoot.Get());
    EXPECT_EQ(first, 1);
    Camera().CameraMoveAction(4, [&] { ++second; });
    engine::Tweens::KillAll();
    EXPECT_EQ(second, 1);
    // Runs past the 0.5 s both glides would have taken, so a late second callback would show in
    // the sum.
    StepSeconds(0.6);
    EXPECT_EQ(first + second, 2) << "each glide calls back once";
}

} // namespace
} // namespace game
