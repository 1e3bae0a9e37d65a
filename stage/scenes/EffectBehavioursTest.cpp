// The small effect behaviours of the stage: the picture loop, the shake on showing, the particles that
// keep moving in a pause, the billboard that faces the camera.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/ParticleSystem.h"
#include "engine/app/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "stage/scenes/AllShake.h"
#include "stage/scenes/FaceToCamera.h"
#include "stage/scenes/FilterGIF.h"
#include "stage/scenes/PortalScript.h"
#include "stage/scenes/RealTimeParticle.h"

namespace game {
namespace {

using EffectBehavioursTest = engine::testing::EngineFixture;

TEST_F(EffectBehavioursTest, APictureLoopStepsThroughItsPicturesAndOnePictureStays) {
    const auto a = engine::Sprite::Create(engine::Texture::FromPixels(4, 4, nullptr));
    const auto b = engine::Sprite::Create(engine::Texture::FromPixels(4, 4, nullptr));
    ASSERT_TRUE(a && b);
    struct Case {
        std::vector<std::shared_ptr<engine::Sprite>> pictures;
        std::vector<std::shared_ptr<engine::Sprite>> shown; // after each 0.25 s
    };
    const Case cases[] = {{{a, b}, {b, a, b}}, {{a}, {a, a, a}}};
    for (const Case& c : cases) {
        engine::SceneObject& object = engine::SceneObject::CreateUI("Blood", nullptr);
        engine::Image& image = object.AddComponent<engine::Image>();
        image.sprite(a);
        FilterGIF& gif = object.AddComponent<FilterGIF>();
        gif.target = &image;
        gif.sps = c.pictures;
        gif.cd = 0.2f;
        for (const auto& expected : c.shown) {
            StepSeconds(0.25);
            EXPECT_EQ(image.sprite(), expected);
        }
        object.Destroy();
        StepFrames(1);
    }
}

TEST_F(EffectBehavioursTest, TheDrownedShakeEachTimeTheyAreShown) {
    engine::SceneObject& group = engine::SceneObject::Create("Drowned");
    group.SetActive(false);
    engine::SceneObject& body = engine::SceneObject::Create("Body", &group);
    AllShake& shake = group.AddComponent<AllShake>();
    shake.targets.emplace_back(&body);
    shake.time = 0.5f;
    for (int shown = 0; shown < 2; ++shown) {
        group.SetActive(true);
        EXPECT_TRUE(engine::Tweens::IsTweening(body.transform())) << shown;
        StepSeconds(0.6);
        EXPECT_FALSE(engine::Tweens::IsTweening(body.transform()));
        group.SetActive(false);
    }
}

TEST_F(EffectBehavioursTest, ParticlesMoveByRealTimeOnlyWhileTheGameIsPaused) {
    engine::SceneObject& object = engine::SceneObject::CreateUI("Sparks", nullptr);
    engine::ParticleSystem& particles = object.AddComponent<engine::ParticleSystem>();
    object.AddComponent<RealTimeParticle>();
    particles.Play();
    StepSeconds(0.5);
    const float running = particles.time();
    EXPECT_NEAR(running, 0.5f, 0.05f) << "the system's own stepping, nothing added";
    engine::Time::timeScale(0);
    StepSeconds(0.5);
    EXPECT_NEAR(particles.time(), running + 0.5f, 0.05f);
    engine::Time::timeScale(1);
}

// The portal opens, swirls and closes for ever with the three phase objects of its template: nothing is
// made or destroyed on the way.
TEST_F(EffectBehavioursTest, APortalCyclesItsThreePhasesWithoutMakingObjects) {
    engine::SceneObject& portal = engine::SceneObject::Create("Portal");
    portal.SetActive(false);
    engine::SceneObject* phases[3];
    const char* names[] = {"Open", "Idle", "Close"};
    for (int i = 0; i < 3; ++i) {
        phases[i] = &engine::SceneObject::Create(names[i], &portal);
        phases[i]->SetActive(false);
    }
    PortalScript& script = portal.AddComponent<PortalScript>();
    script.portalOpen = phases[0];
    script.portalIdle = phases[1];
    script.portalClose = phases[2];
    portal.SetActive(true);
    struct Step {
        double after; // seconds from the last step
        bool open, idle, close;
    };
    const Step steps[] = {{0.1, true, false, false},
                          {0.8, true, true, false},
                          {2.0, false, false, true},
                          {1.0, true, false, false},
                          {0.8, true, true, false}};
    for (const Step& step : steps) {
        StepSeconds(step.after);
        EXPECT_EQ(phases[0]->activeSelf(), step.open);
        EXPECT_EQ(phases[1]->activeSelf(), step.idle);
        EXPECT_EQ(phases[2]->activeSelf(), step.close);
    }
    EXPECT_EQ(portal.childCount(), 3u);
}

// The face a picture shows unturned (the one a camera looking down +z sees) turns to the camera about
// the vertical only, whatever its parent's turn; seen from straight above it keeps its last turn.
TEST_F(EffectBehavioursTest, ABillboardTurnsItsFaceToTheCameraAboutTheVertical) {
    engine::SceneObject& eye = engine::SceneObject::Create("Camera");
    eye.AddComponent<engine::Camera>().isMain(true);
    engine::SceneObject& water = engine::SceneObject::Create("Water");
    water.transform().position({0, 0, 5});
    water.transform().rotation(engine::Quat::Euler(0, 90, 0));
    engine::SceneObject& lantern = engine::SceneObject::Create("Lantern", &water);
    lantern.AddComponent<FaceToCamera>();
    struct Case {
        engine::Vec3 camera;
        engine::Vec3 forward; // where the lantern's +z points afterwards: away from the camera
    };
    const Case cases[] = {
        {{0, 0, -10}, {0, 0, 1}}, // straight ahead: as authored, not mirrored
        {{10, 3, 5}, {-1, 0, 0}}, // to the right and higher: only the yaw follows
        {{-3, -2, 8}, {0.70710678f, 0, -0.70710678f}},
        {{0, 20, 5}, {0.70710678f, 0, -0.70710678f}}, // straight above: the last turn stays
    };
    for (const Case& c : cases) {
        eye.transform().position(c.camera);
        StepFrames(1);
        const engine::Vec3 forward = lantern.transform().TransformDirection({0, 0, 1});
        const engine::Vec3 up = lantern.transform().TransformDirection({0, 1, 0});
        EXPECT_NEAR(forward.x, c.forward.x, 1e-4f) << c.camera.x << "," << c.camera.z;
        EXPECT_NEAR(forward.y, 0, 1e-4f);
        EXPECT_NEAR(forward.z, c.forward.z, 1e-4f) << c.camera.x << "," << c.camera.z;
        EXPECT_NEAR(up.y, 1, 1e-4f);
    }
}

} // namespace
} // namespace game
