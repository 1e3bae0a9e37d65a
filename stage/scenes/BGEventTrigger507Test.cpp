/*
 * Fires the hooks of background 507 by name and checks what they leave behind: the parallax level,
 * the screen mask's alpha, the recorded sound calls and the stage's eventid2. The fixture attaches
 * the script with its five hooks and hands it a door and a sphere. The tests then step time by
 * fractions of a second and look just before and just after the moments at which something should
 * change.
 */
#include "stage/scenes/BGEventTrigger507.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "stage/camera/MouseMove.h"
#include "stage/scenes/SceneScriptTestSupport.h"

namespace game {
namespace {

class BGEventTrigger507Test : public testing::SceneScriptFixture {
protected:
    void SetUp() override {
        SceneScriptFixture::SetUp();
        script = &Attach<BGEventTrigger507>({"Near1", "Near2", "ShootMiss", "ActiveSphere", "ActiveDoor"});
        door = &Child("Door", false);
        script->door = door;
        sphere = &Child("Sphere").AddComponent<engine::Image>();
        script->sphere = sphere;
    }
    static float Level() { return CameraManager::Instance().cam.Get()->owner().GetComponent<MouseMove>()->level; }
    // Matches the start of each recorded call, so the arguments that follow the id do not matter.
    int Shots(int id) const {
        const std::string call = "PlaySFX(" + std::to_string(id);
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.starts_with(call); }));
    }

    BGEventTrigger507* script = nullptr;
    engine::SceneObject* door = nullptr;
    engine::Image* sphere = nullptr;
};

TEST_F(BGEventTrigger507Test, ASecondRushReplacesTheFirst) {
    // Starts from a level other than 0.02, so that a rush that sets it shows up in the checks
    // below.
    CameraManager::Instance().SetParallaxLevel(0.001f);
    Trigger("Near1");
    // Copied before Near2 puts its own routine in ie_Jump; otherwise the stopped one could not be
    // asked about.
    const engine::RoutineHandle first = script->ie_Jump;
    StepSeconds(0.5);
    Trigger("Near2");
    EXPECT_FALSE(engine::Routines::IsRunning(first));
    EXPECT_TRUE(engine::Routines::IsRunning(script->ie_Jump));
    StepSeconds(0.6); // where the first one would have set the level
    EXPECT_FLOAT_EQ(Level(), 0.001f);
    StepSeconds(0.45); // a second after Near2
    EXPECT_FLOAT_EQ(Level(), 0.02f);
}

TEST_F(BGEventTrigger507Test, AMissIsBlackForATenthAndThreeShotsRingOut) {
    // Drops the calls recorded during the set-up, so that the counts hold this hook's sounds
    // alone.
    calls.clear();
    Trigger("ShootMiss");
    StepSeconds(0.05);
    EXPECT_GT(MaskAlpha(), 0.2f);
    EXPECT_EQ(Shots(607), 0);
    StepSeconds(0.07); // past 0.1 s: the change is made and the screen clear at once
    EXPECT_NEAR(MaskAlpha(), 0.0f, 0.01f);
    StepSeconds(0.12); // 0.24 s
    EXPECT_EQ(Shots(607), 1);
    StepSeconds(0.2);
    EXPECT_EQ(Shots(607), 2);
    StepSeconds(0.2);
    EXPECT_EQ(Shots(607), 3);
    // One more second shows that no fourth shot follows.
    StepSeconds(1.0);
    EXPECT_EQ(Shots(607), 3);
}

TEST_F(BGEventTrigger507Test, TheSphereAndTheDoorKeepTheirStateForALoad) {
    Trigger("ActiveSphere");
    EXPECT_EQ(Stage().eventid2, 19);
    EXPECT_TRUE(sphere->enabled());
    EXPECT_FALSE(door->activeSelf());
    Trigger("ActiveDoor");
    EXPECT_EQ(Stage().eventid2, 20);
    EXPECT_FALSE(sphere->enabled());
    EXPECT_TRUE(door->activeSelf());
}

} // namespace
} // namespace game
