#include "stage/scenes/BlackHoleFilter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Image.h"
#include "framework/modules/MonoCenter.h"
#include "game/GameScenes.h"
#include "stage/camera/CameraManager.h"
#include "stage/camera/MouseMove.h"
#include "stage/dialog/DialogManager.h"
#include "stage/presenter/ChatBackGroundModule.h"
#include "stage/presenter/StageTestSupport.h"
#include "stage/scenes/BackGroundEvent.h"

namespace game {
namespace {

// The stage's wormhole on the game scene's camera rig.
class BlackHoleFilterTest : public testing::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        MonoCenter::CreatMonoCenter();
        DialogManager::Instance().Init(ModuleType::Dialog);
        BuildCameraRig();
        CameraManager::Instance().Init(ModuleType::NULL_);
        Stage().ChatBGChange(14);
        StepFrames(1);
        ASSERT_TRUE(Hole());
        ASSERT_TRUE(Fov());
    }
    static BlackHoleFilter* Hole() { return Stage().holeChangeBG.Get(); }
    static engine::Camera* Fov() { return CameraManager::Instance().bgcam.Get(); }
    static bool ParallaxOn() {
        return CameraManager::Instance().cam.Get()->owner().GetComponent<MouseMove>()->move_switch;
    }
    static float Radius() {
        engine::Image* image = Hole()->target.Get()->GetComponent<engine::Image>();
        return image->material()->GetFloat("_Radius");
    }
};

TEST_F(BlackHoleFilterTest, TheHoleGrowsSwapsAtTwoAndAHalfAndClosesAtFiveAndAHalf) {
    Stage().ChatBGChangeHole(16, -1);
    EXPECT_FALSE(ParallaxOn());
    StepSeconds(0.4);
    EXPECT_FALSE(Hole()->owner().activeSelf());
    EXPECT_GT(Fov()->fieldOfView(), 60.0f);
    StepSeconds(1.0); // 1.4 s: the hole has grown about half way
    EXPECT_TRUE(Hole()->owner().activeSelf());
    EXPECT_NEAR(Radius(), 0.45f, 0.05f);
    StepSeconds(1.0); // 2.4 s
    EXPECT_EQ(Stage().currentBackground(), 14);
    StepSeconds(0.2); // 2.6 s
    EXPECT_EQ(Stage().currentBackground(), 16);
    EXPECT_EQ(Stage().eventid, -1);
    EXPECT_GT(Fov()->fieldOfView(), 90.0f);
    StepSeconds(1.6); // 4.2 s: something else moves the camera; the close still puts it home
    Fov()->fieldOfView(75.0f);
    StepSeconds(1.2); // 5.4 s
    EXPECT_TRUE(Hole()->Running());
    StepSeconds(0.2); // 5.6 s
    EXPECT_FALSE(Hole()->Running());
    EXPECT_FALSE(Hole()->owner().activeSelf());
    EXPECT_FLOAT_EQ(Fov()->fieldOfView(), 60.0f);
    EXPECT_TRUE(ParallaxOn());
    EXPECT_FALSE(engine::Tweens::IsTweening(Hole()->target.Get()->transform()));
}

TEST_F(BlackHoleFilterTest, ASecondWormholeTakesOverAndTheFirstCloseNeverEndsIt) {
    Stage().ChatBGChangeHole(16, -1);
    StepSeconds(3.0); // the first has swapped to 16 and is collapsing
    ASSERT_EQ(Stage().currentBackground(), 16);
    Stage().ChatBGChangeHole(17, -1);
    StepSeconds(2.7); // past the first one's close (5.5 s)
    EXPECT_TRUE(Hole()->Running());
    EXPECT_TRUE(Hole()->owner().activeSelf());
    EXPECT_EQ(Stage().currentBackground(), 17);
    StepSeconds(2.9); // 5.6 s after the second
    EXPECT_FALSE(Hole()->Running());
    EXPECT_FLOAT_EQ(Fov()->fieldOfView(), 60.0f);
    EXPECT_EQ(Stage().currentBackground(), 17);
}

// The way back from the void: the wormhole swaps to the drowned (210) and runs its event 0 ("Back"), whose
// routine puts out the lights, plays the way back and ends on the third location.
TEST_F(BlackHoleFilterTest, TheWayBackRunsTheNewBackgroundsEventZeroRightAfterTheSwap) {
    Stage().ChatBGChange(215);
    StepFrames(1);
    ChatBackGroundModule* module = Stage().bg1Module.Get();
    ASSERT_TRUE(module && module->backGroundEvent.Get());
    Stage().ChatBGEventListener(1); // ChangeBack
    StepSeconds(2.6);
    ASSERT_EQ(Stage().currentBackground(), 210);
    engine::SceneObject* lights = Stage().bg1Module.Get()->owner().Find("Far/View/Picture/Lights");
    ASSERT_TRUE(lights);
    StepSeconds(4.2); // the routine's 2 s, 1.5 s and the location's half fade
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(lights->GetChild(i)->activeSelf(), i == 2) << i;
    EXPECT_FLOAT_EQ(Fov()->fieldOfView(), 60.0f);
}

} // namespace
} // namespace game
