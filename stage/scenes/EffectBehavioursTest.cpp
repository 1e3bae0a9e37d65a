// The small effect behaviours of the stage: the picture loop, the shake on showing, the particles that
// keep moving in a pause.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/ParticleSystem.h"
#include "engine/app/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "stage/scenes/AllShake.h"
#include "stage/scenes/FilterGIF.h"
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

} // namespace
} // namespace game
