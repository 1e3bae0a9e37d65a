/*
 * Checks the camera's conversions between world and screen, its rays, and the shared camera list.
 * The fixture fixes the screen at 1920 × 1080, so the expected centre is (960, 540), and
 * MakeCamera builds a posed camera with default settings.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

class CameraTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Application::SetScreenSize(1920, 1080);
    }
    static Camera& MakeCamera(Vec3 position, Vec3 euler) {
        SceneObject& obj = SceneObject::Create("Camera");
        obj.transform().position(position);
        obj.transform().eulerAngles(euler);
        return obj.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    struct Case {
        bool orthographic;
        Vec3 position, euler;
    };
    // Both projections are tried, each with a plain and a turned pose, so an error in the order of
    // rotation, translation and z flip shows up.
    const Case cases[] = {{false, {0, 0, -10}, {0, 0, 0}},
                          {false, {3, -2, 5}, {20, 40, 10}},
                          {true, {0, 0, -10}, {0, 0, 0}},
                          {true, {1, 2, 3}, {0, 90, 0}}};
    for (const Case& c : cases) {
        Camera& camera = MakeCamera(c.position, c.euler);
        camera.orthographic(c.orthographic);
        const Vec3 forward = camera.transform().rotation() * Vec3{0, 0, 1};
        // A point straight ahead lands in the middle of the screen, at its distance.
        const Vec3 ahead = camera.WorldToScreenPoint(c.position + forward * 7);
        EXPECT_NEAR(ahead.x, 960, 1e-2f);
        EXPECT_NEAR(ahead.y, 540, 1e-2f);
        EXPECT_NEAR(ahead.z, 7, 1e-3f);
        // Two opposite corners, which are viewport 0 and 1, and one inner pixel, each at its own
        // depth.
        for (Vec3 screen : {Vec3{0, 0, 5}, Vec3{1920, 1080, 12}, Vec3{300, 800, 2}}) {
            const Vec3 world = camera.ScreenToWorldPoint(screen);
            const Vec3 back = camera.WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, screen.x, 1e-2f);
            EXPECT_NEAR(back.y, screen.y, 1e-2f);
            EXPECT_NEAR(back.z, screen.z, 1e-3f);
            // The ray through the screen point passes through that world point.
            const Ray ray = camera.ScreenPointToRay(screen.xy());
            const Vec3 toPoint = world - ray.origin;
            // Taking away the part along the ray leaves the perpendicular offset; this relies on
            // the direction having unit length.
            const Vec3 off = toPoint - ray.direction * Vec3::Dot(toPoint, ray.direction);
            EXPECT_LT(off.Length(), 1e-3f);
        }
        camera.owner().Destroy();
        StepFrames(1);
    }
}

TEST_F(CameraTest, ScreenIsBottomLeftOriginAndRightHandedToTheViewer) {
    Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    // The point is 10 ahead, where half the view's height is 5.77 units, so it lands about 93.5
    // pixels right of and above the centre.
    const Vec3 rightUp = camera.WorldToScreenPoint({1, 1, 0});
    EXPECT_GT(rightUp.x, 960);
    EXPECT_GT(rightUp.y, 540);
    // A 60 degree view at distance 10 spans 2 × 10 × tan 30 units vertically.
    const Vec3 top = camera.ScreenToWorldPoint({960, 1080, 10});
    EXPECT_NEAR(top.y, 10 * std::tan(30 * kDegToRad), 1e-3f);
}

TEST_F(CameraTest, CamerasAreListedByDepthThenEnableOrder) {
    Camera& a = MakeCamera({}, {});
    Camera& b = MakeCamera({}, {});
    Camera& c = MakeCamera({}, {});
    // All three start at depth 0, so moving b to -1 puts it in front while a and c keep their
    // order.
    b.depth(-1);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&b, &a, &c}));
    c.isMain(true);
    EXPECT_EQ(Camera::main(), &c);
    c.enabled(false);
    // Disabling takes c out of the list that main() searches, so its isMain flag, still set, no
    // longer counts.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&b, &a}));
}

} // namespace
} // namespace engine
