#include "stage/scenes/RotateSelf.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/FixedStep.h"
#include "engine/app/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"

namespace game {
namespace {

class RotateSelfTest : public engine::testing::EngineFixture {
protected:
    void TearDown() override {
        RotateSelf::scale = 1.0f;
        EngineFixture::TearDown();
    }
    // The turn about the forward axis in degrees, from the object's up vector.
    static float Turn(const engine::SceneObject& o) {
        const engine::Vec3 up = o.transform().localRotation() * engine::Vec3{0, 1, 0};
        return std::atan2(-up.x, up.y) * 57.29578f;
    }
};

// Fifty physics steps a second of scaled time; none while time stands still.
TEST_F(RotateSelfTest, ASpinnerTurnsEachPhysicsStepByItsSpeedOverItsXScale) {
    engine::SceneObject& wide = engine::SceneObject::Create("Wide");
    wide.transform().localScale({2, 1, 1});
    wide.AddComponent<RotateSelf>();
    engine::testing::LogCapture log(engine::testing::LogCapture::Warnings);
    engine::SceneObject& flat = engine::SceneObject::Create("Flat");
    flat.transform().localScale({0, 1, 1});
    flat.AddComponent<RotateSelf>();
    StepFrames(1); // Start: speed 200 / 2
    RotateSelf::scale = 0.1f;
    const int64_t before = engine::FixedStep::stepCount();
    const float start = Turn(wide);
    StepFrames(6); // a tenth of a second: five steps (six with what the last frames left over)
    const int64_t steps = engine::FixedStep::stepCount() - before;
    EXPECT_TRUE(steps == 5 || steps == 6) << steps;
    EXPECT_NEAR(Turn(wide) - start, steps * 100 * 0.1f, 0.01f);
    RotateSelf::scale = -0.1f;
    const float forward = Turn(wide);
    const int64_t back = engine::FixedStep::stepCount();
    StepFrames(6);
    EXPECT_NEAR(Turn(wide) - forward, -(engine::FixedStep::stepCount() - back) * 100 * 0.1f, 0.01f)
        << "backward with a negative scale";
    EXPECT_FLOAT_EQ(Turn(flat), 0.0f);
    EXPECT_EQ(log.Count("X scale of 0"), 1);
    engine::Time::timeScale(0);
    const int64_t paused = engine::FixedStep::stepCount();
    StepFrames(30);
    EXPECT_EQ(engine::FixedStep::stepCount(), paused);
    engine::Time::timeScale(1);
}

} // namespace
} // namespace game
