/*
 * Runs the picture player frame by frame and watches which sprite the image holds. One test covers
 * order, pace and stopping with time, the other a sequence without pictures.
 */
#include "framework/ui/GifImage.h"

#include <gtest/gtest.h>

#include "engine/app/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

class GifImageTest : public engine::testing::EngineFixture {
protected:
    // The first test ends with time stopped, and the scale is global, so it is put back here.
    void TearDown() override {
        engine::Time::timeScale(1);
        EngineFixture::TearDown();
    }
};

TEST_F(GifImageTest, ThreeFramesCycleEverySixOrSevenEngineFramesAndStopWithTime) {
    // Three separate sprites, so comparing pointers tells which picture is on screen.
    auto data = std::make_shared<GifDataObject>();
    for (int i = 0; i < 3; ++i)
        data->sprites.push_back(engine::Sprite::Create(engine::Texture::FromPixels(2, 2, nullptr)));
    engine::SceneObject& obj = engine::SceneObject::CreateUI("Gif", nullptr);
    engine::Image& image = obj.AddComponent<engine::Image>();
    obj.AddComponent<GifImage>().dataobj = data;

    // Only changes are recorded: the index of the new picture and the engine frame in which it
    // appeared.
    std::vector<int> shown;
    std::vector<int> changes;
    for (int frame = 1; frame <= 60; ++frame) {
        StepFrames(1);
        for (int i = 0; i < 3; ++i)
            if (image.sprite() == data->sprites[i] && (shown.empty() || shown.back() != i)) {
                shown.push_back(i);
                changes.push_back(frame);
            }
    }
    // At 7 engine frames per picture, 60 frames still give 8 changes.
    ASSERT_GE(shown.size(), 8u);
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], static_cast<int>(i % 3)) << i;
    // Starts at 1 because each gap needs the change before it. A picture lasts 0.1 s, and rounding
    // in the summed frame times may cost one frame more.
    for (size_t i = 1; i < changes.size(); ++i) {
        EXPECT_GE(changes[i] - changes[i - 1], 6);
        EXPECT_LE(changes[i] - changes[i - 1], 7);
    }

    engine::Time::timeScale(0);
    const std::shared_ptr<engine::Sprite> frozen = image.sprite();
    StepFrames(30);
    EXPECT_EQ(image.sprite(), frozen);
}

TEST_F(GifImageTest, AnEmptySequenceShowsNothing) {
    engine::SceneObject& obj = engine::SceneObject::CreateUI("Gif", nullptr);
    engine::Image& image = obj.AddComponent<engine::Image>();
    obj.AddComponent<GifImage>().dataobj = std::make_shared<GifDataObject>();
    StepFrames(20);
    EXPECT_EQ(image.sprite(), nullptr);
}

} // namespace
} // namespace game
