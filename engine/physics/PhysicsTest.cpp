/*
 * Places boxes in a scene and casts rays at them, mostly along +z so that the expected distances
 * can be worked out by hand. Box builds a collider and HitName reduces a cast to the name of the
 * object it hit, or "none". Boxes stay live within a test, so later casts depend on which ones
 * were moved to another layer or disabled before.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

class PhysicsTest : public testing::EngineFixture {
protected:
    static BoxCollider& Box(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}) {
        SceneObject& obj = SceneObject::Create(name);
        obj.transform().localPosition(position);
        BoxCollider& c = obj.AddComponent<BoxCollider>();
        c.size(size);
        return c;
    }
    static std::string HitName(const Ray& ray, float maxDistance = Physics::kInfinity,
                               const std::vector<std::string>& layers = {}) {
        auto hit = Physics::Raycast(ray, maxDistance, layers);
        return hit && hit->collider.Get() ? hit->collider->owner().name() : "none";
    }
};

TEST_F(PhysicsTest, RaycastReturnsNearestHit) {
    Box("Far", {0, 0, 20});
    BoxCollider& mid = Box("Mid", {0, 0, 10}, {2, 2, 2});
    Box("Aside", {5, 0, 5});
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    auto hit = Physics::Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), &mid);
    // Mid is centred at z = 10 with half a size of 1, so its front face is at 10 - 1 = 9.
    EXPECT_FLOAT_EQ(hit->distance, 9);
    EXPECT_EQ(hit->point, (Vec3{0, 0, 9}));
    EXPECT_EQ(hit->normal, (Vec3{0, 0, -1}));
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 2u);

    EXPECT_EQ(HitName(ray, 5), "none");
    mid.owner().layer("UI");
    // Mid is now on another layer, so the ray passes through it and reaches Far.
    EXPECT_EQ(HitName(ray, Physics::kInfinity, {"Default"}), "Far");
    EXPECT_EQ(HitName(ray, Physics::kInfinity, {"UI"}), "Mid");
    mid.enabled(false);
    EXPECT_EQ(HitName(ray), "Far");
    EXPECT_EQ(HitName({{0, 0, 20}, {0, 0, 1}}), "none"); // starts inside Far
    EXPECT_EQ(HitName({{0, 0, 0}, {0, 0, 0}}), "none");  // no direction
}

TEST_F(PhysicsTest, RotatedScaledAndRectSizedBoxes) {
    BoxCollider& turned = Box("Turned", {0, 0, 10});
    turned.transform().localRotation(Quat::Euler(0, 45, 0));
    turned.transform().localScale({2, 2, 2});
    auto hit = Physics::Raycast({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    // Scale 2 gives a half size of 1, and the 45 degree turn puts a vertical edge in front,
    // sqrt(2) from the centre: 10 - 1.414 = 8.586.
    EXPECT_NEAR(hit->distance, 10 - std::sqrt(2.0f), 1e-4); // a corner of the 2 × 2 box points at us
    turned.enabled(false);

    SceneObject& node = SceneObject::CreateUI("Node", nullptr);
    node.transform().localPosition({100, 0, 50});
    node.rectTransform()->sizeDelta({40, 20});
    BoxCollider& box = node.AddComponent<BoxCollider>();
    // A depth of 0 still gets hit, as a flat sheet at z = 50. The x and y given here stop counting
    // once followRect is on.
    box.size({1, 1, 0});
    box.followRect(true);
    // A width of 40 around x = 100 spans 80 to 120, so 115 hits and 125 misses. At width 60 the
    // span is 70 to 130 and 125 hits.
    EXPECT_EQ(HitName({{115, 5, 0}, {0, 0, 1}}), "Node");
    EXPECT_EQ(HitName({{125, 5, 0}, {0, 0, 1}}), "none");
    node.rectTransform()->sizeDelta({60, 20}); // the box follows the layout
    EXPECT_EQ(HitName({{125, 5, 0}, {0, 0, 1}}), "Node");
}

// Casts through the middle of the view and through its bottom-left corner: the box straight ahead
// is hit only by the first.
TEST_F(PhysicsTest, CameraRayThroughScreenPointHitsBox) {
    SceneObject& camObj = SceneObject::Create("Camera");
    Camera& camera = camObj.AddComponent<Camera>();
    Box("Target", {0, 0, 10}, {2, 2, 2});
    const Vec2 centre = camera.pixelRect().center();
    EXPECT_EQ(HitName(camera.ScreenPointToRay(centre)), "Target");
    EXPECT_EQ(HitName(camera.ScreenPointToRay({0, 0})), "none");
}

} // namespace
} // namespace engine
