#include "stage/scenes/BGEventTrigger202.h"

#include <gtest/gtest.h>

#include <cmath>

#include "stage/scenes/SceneScriptTestSupport.h"

namespace game {
namespace {

class BGEventTrigger202Test : public testing::SceneScriptFixture {
protected:
    void SetUp() override {
        SceneScriptFixture::SetUp();
        BGEventTrigger202& script = Attach<BGEventTrigger202>({"GoUp", "GoUpForth", "GoRoof"});
        floor = &Child("ForthFloor", false);
        script.forthFloor = engine::Ref<engine::SceneObject>(floor);
    }
    static bool Moving() { return std::fabs(Rig().localPosition().y) > 0.01f; }

    engine::SceneObject* floor = nullptr;
};

TEST_F(BGEventTrigger202Test, TheRoofBouncesAtOnceTheStairsAfterAPause) {
    Trigger("GoRoof");
    StepFrames(2);
    EXPECT_TRUE(Moving());
    StepSeconds(3.5);
    Trigger("GoUp");
    StepSeconds(1.4);
    EXPECT_FALSE(Moving());
    StepSeconds(0.2);
    EXPECT_TRUE(Moving());
}

// The climb: a bounce from 1.5 s, black from 2.2 s, and at 3.1 s the camera home, the screen clear and
// the next floor shown (the fourth only for the climb to it).
TEST_F(BGEventTrigger202Test, TheClimbBlacksOutAndComesBackOnTheNextFloor) {
    for (const bool forth : {true, false}) {
        SCOPED_TRACE(forth);
        floor->SetActive(!forth);
        Trigger(forth ? "GoUpForth" : "GoUp");
        StepSeconds(2.15);
        EXPECT_LT(MaskAlpha(), 0.05f);
        StepSeconds(0.5);
        EXPECT_GT(MaskAlpha(), 0.3f);
        StepSeconds(0.35); // 3.0 s
        EXPECT_GT(MaskAlpha(), 0.9f);
        EXPECT_EQ(floor->activeSelf(), !forth);
        StepSeconds(0.15); // 3.15 s
        EXPECT_NEAR(MaskAlpha(), 0.0f, 0.01f);
        EXPECT_NEAR(Rig().position().y, 0.0f, 1e-4f);
        EXPECT_EQ(floor->activeSelf(), forth);
        StepSeconds(0.5);
    }
}

} // namespace
} // namespace game
