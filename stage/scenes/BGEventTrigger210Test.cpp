#include "stage/scenes/BGEventTrigger210.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Tweens.h"
#include "stage/chat/ChatManager.h"
#include "stage/scenes/SceneScriptTestSupport.h"

namespace game {
namespace {

using BGEventTrigger210Test = testing::SceneScriptFixture;

// The drowned's rush bounces the camera without end; the hook that ends it, or the reset at the end of a
// chat, stops it.
TEST_F(BGEventTrigger210Test, TheRushBouncesUntilTheCameraIsReset) {
    BGEventTrigger210& script = Attach<BGEventTrigger210>({"Rush", "ResetCameraShake"});
    engine::SceneObject& monster = Child("Monster", false);
    script.monster = &monster;
    for (const bool byHook : {true, false}) {
        SCOPED_TRACE(byHook);
        Trigger("Rush");
        StepSeconds(0.6);
        EXPECT_TRUE(monster.activeSelf());
        StepSeconds(6.0);
        EXPECT_TRUE(engine::Tweens::IsTweening(Rig())) << "still bouncing after six jumps' time";
        if (byHook)
            Trigger("ResetCameraShake");
        else
            ChatManager::Instance().ClearExpression(false);
        StepFrames(2);
        EXPECT_FALSE(engine::Tweens::IsTweening(Rig()));
    }
}

} // namespace
} // namespace game
