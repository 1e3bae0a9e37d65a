/*
 * Triggers the location hooks on a scene built from plain child objects and checks which lights,
 * door and window are active before and after the fade's dark moment.
 */
#include "stage/scenes/BGEventTrigger208.h"

#include <gtest/gtest.h>

#include "stage/scenes/SceneScriptTestSupport.h"

namespace game {
namespace {

using BGEventTrigger208Test = testing::SceneScriptFixture;

TEST_F(BGEventTrigger208Test, ALocationOfTheHouseLightsItsLightAlone) {
    BGEventTrigger208& script = Attach<BGEventTrigger208>({"Reset", "Location1", "Location2"});
    std::vector<engine::SceneObject*> lights;
    for (int i = 0; i < 4; ++i) {
        // Only light 1 starts off, the exact opposite of what Location2 must produce, so all four
        // have to change for the check to pass.
        lights.push_back(&Child("Light" + std::to_string(i), i != 1));
        script.lights.emplace_back(lights.back());
    }
    engine::SceneObject& door = Child("Door");
    engine::SceneObject& broken = Child("Broken", false);
    script.door = &door;
    script.broken = &broken;
    script.house = &Child("House");
    script.people = &Child("People");
    // A missing reference changes nothing of it: the rest of the hook still runs.
    script.people.Reset();

    Trigger("Location2");
    StepSeconds(0.2);
    EXPECT_TRUE(lights[0]->activeSelf()) << "nothing changes before the screen is black";
    // Now 0.3 s in: the fade of 500 runs its callback between the two checks.
    StepSeconds(0.1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lights[i]->activeSelf(), i == 1) << i;
    EXPECT_FALSE(door.activeSelf());
    EXPECT_TRUE(broken.activeSelf());

    Trigger("Reset");
    // Needs no step in between, because Reset works without a fade.
    EXPECT_TRUE(door.activeSelf());
    EXPECT_FALSE(broken.activeSelf());
    Trigger("Location1");
    StepSeconds(0.3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lights[i]->activeSelf(), i == 0) << i;
}

} // namespace
} // namespace game
