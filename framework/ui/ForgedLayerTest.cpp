/*
 * Checks the lifting stack and its extruded elements on objects built in code. Each test gets a
 * stack from MakeStack, drives it through Up, Down or Loop, steps engine frames or seconds so that
 * the tweens run, and then reads positions and depths back through the element pointers kept in
 * the fixture. Lifting toward the viewer is negative z, while the extrusion depth in
 * effectDistance is positive. The last two tests use the stack only as a quick way to get one
 * drawn element.
 */
#include "framework/ui/ForgedLayer.h"

#include <gtest/gtest.h>

#include "engine/app/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "framework/ui/ShadowZ.h"

namespace game {
namespace {

using engine::Vec3;

class ForgedLayerTest : public engine::testing::EngineFixture {
protected:
    // Both time scales are global, and the first test leaves them at 0, so they are put back to 1
    // before the next test runs.
    void TearDown() override {
        engine::Tweens::globalTimeScale(1);
        engine::Time::timeScale(1);
        EngineFixture::TearDown();
    }
    // A stack of layers with the given distances, one element each, resting at (5, 7, 0).
    ForgedLayer& MakeStack(std::initializer_list<float> distances) {
        engine::SceneObject& root = engine::SceneObject::CreateUI("Stack", nullptr);
        ForgedLayer& stack = root.AddComponent<ForgedLayer>();
        for (float d : distances) {
            engine::SceneObject& obj = engine::SceneObject::CreateUI("L" + std::to_string(elements.size()), &root);
            // The position has to be set before anything lifts: ShadowZ records its resting
            // position on the first call of rect().
            obj.rectTransform()->anchoredPosition3D({5, 7, 0});
            obj.AddComponent<engine::Image>();
            ShadowZ& element = obj.AddComponent<ShadowZ>();
            elements.push_back(&element);
            stack.targets.push_back({d, {engine::Ref<ShadowZ>(element)}});
        }
        return stack;
    }
    std::vector<ShadowZ*> elements;
};

TEST_F(ForgedLayerTest, UpLiftsEachLayerByTheSumBelowItOnUnscaledTime) {
    struct Case {
        bool isOffset;
        Vec3 first, second;
    };
    // With distances 10 and 20 the layers rise by 10 and 10 + 20 = 30. With isOffset the second
    // one also shifts by 20 − 30 = −10, so its x goes from 5 to −5, while the first shifts by 10 −
    // 10 = 0.
    const Case cases[] = {{false, {5, 7, -10}, {5, 7, -30}}, {true, {5, 7, -10}, {-5, 7, -30}}};
    for (const Case& c : cases) {
        // The pointers belong to the stack of the previous round, which is destroyed. Clearing
        // them makes index 0 the bottom layer of the new stack again.
        elements.clear();
        ForgedLayer& stack = MakeStack({10, 20});
        stack.isOffset = c.isOffset;
        engine::Tweens::globalTimeScale(0); // the chat's pace must not matter
        engine::Time::timeScale(0);
        stack.Up();
        StepSeconds(0.5);
        EXPECT_EQ(elements[0]->rect()->anchoredPosition3D(), c.first) << c.isOffset;
        EXPECT_EQ(elements[1]->rect()->anchoredPosition3D(), c.second) << c.isOffset;
        EXPECT_FLOAT_EQ(elements[0]->effectDistance().z, 10);
        EXPECT_FLOAT_EQ(elements[1]->effectDistance().z, 30);
        stack.owner().Destroy();
    }
}

TEST_F(ForgedLayerTest, DownAfterUpReturnsToRestWhateverTheTiming) {
    // 0 lets Down follow Up before a frame has passed, 1 and 5 cut into the running lift, and 30
    // lets it finish first.
    for (int framesBetween : {0, 1, 5, 30}) {
        elements.clear();
        ForgedLayer& stack = MakeStack({10, 20});
        stack.Up();
        StepFrames(framesBetween);
        stack.Down();
        StepSeconds(0.5);
        for (ShadowZ* e : elements) {
            EXPECT_EQ(e->rect()->anchoredPosition3D(), (Vec3{5, 7, 0})) << framesBetween;
            // Only the depth returns to 0; x and y keep the default slant of 1 and −1.
            EXPECT_EQ(e->effectDistance(), (Vec3{1, -1, 0})) << framesBetween;
        }
        stack.owner().Destroy();
    }
}

TEST_F(ForgedLayerTest, LoopPressesDownThenLiftsAgain) {
    ForgedLayer& stack = MakeStack({10});
    stack.Up();
    StepSeconds(0.5);
    stack.Loop();
    StepSeconds(0.1);
    // Half of the 0.2 s Down has passed, so the element must have left its raised z of −10 on the
    // way to 0.
    EXPECT_GT(elements[0]->rect()->anchoredPosition3D().z, -10.0f);
    // Down, the wait and the new Up need 0.4 s together, so 0.7 s in all leaves room to spare.
    StepSeconds(0.6);
    EXPECT_EQ(elements[0]->rect()->anchoredPosition3D(), (Vec3{5, 7, -10}));
}

TEST_F(ForgedLayerTest, AStackWithoutLayersIgnoresEverything) {
    ForgedLayer& stack = MakeStack({});
    stack.Up();
    stack.Down();
    stack.Loop();
    // Checks that no tween or routine was started, not merely that nothing moved.
    EXPECT_EQ(engine::Tweens::TotalActive(), 0u);
    EXPECT_EQ(engine::Routines::RunningCount(stack.owner()), 0u);
}

TEST_F(ForgedLayerTest, EffectDistanceClampsItsSlantButNotItsDepth) {
    ForgedLayer& stack = MakeStack({1});
    ShadowZ& e = *elements[0];
    const std::pair<Vec3, Vec3> cases[] = {
        {{700, -900, 50}, {600, -600, 50}}, {{-601, 601, -2000}, {-600, 600, -2000}}, {{3, 4, 5}, {3, 4, 5}}};
    for (auto [in, out] : cases) {
        e.effectDistance(in);
        EXPECT_EQ(e.effectDistance(), out);
    }
    (void)stack;
}

TEST_F(ForgedLayerTest, ShadowDrawsAMovedCopyBeneathTheElement) {
    ForgedLayer& stack = MakeStack({1});
    ShadowZ& e = *elements[0];
    engine::Image& image = *e.owner().GetComponent<engine::Image>();
    e.effectDistance({2, -3, 4});
    struct Case {
        bool useZ;
        Vec3 offset;
    };
    for (const Case c : {Case{true, {8, -12, 4}}, Case{false, {2, -3, 0}}}) {
        e.useZ = c.useZ;
        // useZ is a plain field that does not mark the mesh as changed, so the rebuild has to be
        // asked for here.
        e.SetVerticesDirty();
        const engine::MeshBuilder& mesh = image.GetMesh();
        // The plain image is a quad of 4 vertices and 6 indices, and the effect doubles both.
        // Vertices 0 to 3 are the moved ones, 4 to 7 the unchanged ones.
        ASSERT_EQ(mesh.vertexCount(), 8u);
        ASSERT_EQ(mesh.indices.size(), 12u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(mesh.vertices[i].position, mesh.vertices[i + 4].position + c.offset) << c.useZ << i;
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_LT(mesh.indices[i], 4u) << "the moved copy is drawn first";
            EXPECT_EQ(mesh.indices[i + 6], mesh.indices[i] + 4);
        }
    }
    (void)stack;
}

} // namespace
} // namespace game
