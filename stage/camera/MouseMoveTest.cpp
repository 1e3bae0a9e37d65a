/*
 * Runs one camera through three combinations of followMouse and sensor, injecting the input,
 * stepping a frame and comparing the local position with the expected one.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/input/GravitySensor.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "stage/camera/MouseMove.h"

namespace game {
namespace {

class MouseMoveTest : public engine::testing::EngineFixture {
protected:
    void TearDown() override {
        // The sensor is shared by the whole process, so an injected reading would otherwise still
        // be there for the next test.
        engine::GravitySensor::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(MouseMoveTest, FollowsGravityOrWhereAskedThePointerAndRestsOtherwise) {
    struct Case {
        const char* name;
        bool followMouse, sensor;
        engine::Vec2 expected; // the local position, × level
    };
    const engine::Vec2 screen = engine::Application::screenSize();
    // 100 to the right of the centre and 50 below it on the y axis: × 0.01 this gives the {1.0,
    // -0.5} of the second case.
    const engine::Vec2 pointer{screen.x * 0.5f + 100.0f, screen.y * 0.5f - 50.0f};
    const Case cases[] = {
        {"no sensor: rests", false, false, {0, 0}},
        {"no sensor, following the pointer", true, false, {1.0f, -0.5f}},
        {"a sensor wins over the pointer", true, true, {2.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        engine::GravitySensor::Reset();
        // 20 × 0.1 = 2 and -20 × -0.2 = 4, the third case's expected values before level.
        if (c.sensor) engine::GravitySensor::Inject({0.1f, -0.2f, -1.0f});
        engine::SceneObject& camera = engine::SceneObject::Create("Camera");
        MouseMove& parallax = camera.AddComponent<MouseMove>();
        parallax.level = 2.0f;
        parallax.followMouse = c.followMouse;
        engine::Input::InjectMouseMove(pointer);
        StepFrames(1);
        const engine::Vec3 at = camera.transform().localPosition();
        EXPECT_NEAR(at.x, c.expected.x * 2.0f, 1e-3f) << c.name;
        EXPECT_NEAR(at.y, c.expected.y * 2.0f, 1e-3f) << c.name;
        // The camera goes before the next case, so only one MouseMove of this test reads the
        // injected input at a time.
        camera.Destroy();
        StepFrames(1);
    }
}

} // namespace
} // namespace game
