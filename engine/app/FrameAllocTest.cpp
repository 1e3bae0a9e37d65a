// Steady-state frames of a whole logic frame (input, pointer dispatch, behaviours, routines, tweens,
// destroys) must not touch the heap once a screen is built and the pointer rests on it.
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/UIParticles.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/PointerTestKit.h"
#include "engine/testing/VideoFixture.h"
#include "engine/text/Fonts.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

class FrameAllocTest : public testing::PointerFixture {};

TEST_F(FrameAllocTest, SteadyFramesOverAScreenAllocateNothing) {
    Canvas& canvas = MakeCanvas("Screen");
    SceneObject& panel = MakeRect("Panel", RootOf(canvas), {400, 300}, {800, 600});
    panel.AddComponent<Image>();
    panel.AddComponent<CanvasGroup>().alpha(0.9f);
    for (int i = 0; i < 20; ++i) {
        SceneObject& row = MakeRect("Row" + std::to_string(i), panel, {400, 20.0f + 28.0f * i}, {600, 24});
        row.AddComponent<Image>();
        row.AddComponent<Button>();
        SceneObject& label = MakeRect("Label", row, {400, 20.0f + 28.0f * i}, {580, 20});
        label.AddComponent<Image>().raycastTarget(false);
    }
    MoveTo({400, 20}); // hover the first row and leave the pointer there
    StepFrames(10);
    const size_t before = testing::AllocationCount();
    StepFrames(100);
    EXPECT_EQ(testing::AllocationCount() - before, 0u);
}

class FrameDrawAllocTest : public testing::VideoFixture {};

// A faded, clipped column of rows laid out by a group that a fitter sizes to its content, as the chat
// lists are.
TEST_F(FrameDrawAllocTest, SteadyDrawnFramesAllocateNothing) {
    SceneObject& root = SceneObject::CreateUI("Screen", nullptr);
    root.AddComponent<Canvas>();
    SceneObject& list = SceneObject::CreateUI("List", &root);
    list.rectTransform()->sizeDelta({400, 0});
    list.AddComponent<VerticalLayoutGroup>().spacing(4);
    list.AddComponent<ContentSizeFitter>().verticalFit(FitMode::PreferredSize);
    list.AddComponent<CanvasGroup>().alpha(0.9f);
    list.AddComponent<RectMask2D>();
    for (int i = 0; i < 10; ++i) {
        SceneObject& row = SceneObject::CreateUI("Row" + std::to_string(i), &list);
        row.AddComponent<VerticalLayoutGroup>();
        row.AddComponent<Image>().color({0.2f, 0.2f, 0.3f});
        if (!Fonts::Primary()) continue;
        SceneObject& label = SceneObject::CreateUI("Label", &row);
        label.AddComponent<Text>().text("第" + std::to_string(i) + "行 <color=red>线索</color>");
    }
    // A radial fill that changes every frame rebuilds its mesh every frame.
    SceneObject& dial = SceneObject::CreateUI("Dial", &root);
    dial.rectTransform()->sizeDelta({64, 64});
    Image& fill = dial.AddComponent<Image>();
    fill.type(Image::Type::Filled);
    fill.fillAmount(0.1f);
    Tweens::FillAmount(fill, 0.9f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    StepFrames(40); // a whole fill step, so the reused mesh buffers reach their largest size
    if (Fonts::Primary()) {
        EXPECT_GT(list.rectTransform()->rect().height, 10 * 4.0f); // the rows were laid out
    }
    const size_t before = testing::AllocationCount();
    StepFrames(100);
    EXPECT_EQ(testing::AllocationCount() - before, 0u);
}

// A face shown and hidden every frame, as a flipping dial's is: the switch walks the object's components
// and children, and the draw lists are built again, on buffers kept from earlier builds.
TEST_F(FrameDrawAllocTest, ShowingAndHidingAPictureEveryFrameAllocatesNothing) {
    const auto draw = Application::onFrameDrawn.Subscribe([] {});
    SceneObject& root = SceneObject::CreateUI("Screen", nullptr);
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasGroup>().alpha(0.9f);
    for (int i = 0; i < 5; ++i)
        SceneObject::CreateUI("Card" + std::to_string(i), &root).AddComponent<Image>();
    SceneObject& face = SceneObject::CreateUI("Face", &root);
    face.AddComponent<Image>();
    face.AddComponent<Button>(); // a behaviour: enabled and disabled with its object
    SceneObject::CreateUI("Digit", &face).AddComponent<Image>();
    SceneObject& nested = SceneObject::CreateUI("Nested", &root);
    nested.AddComponent<Canvas>().overrideSorting(true);
    SceneObject::CreateUI("Mark", &nested).AddComponent<Image>();
    for (int i = 0; i < 4; ++i) {
        face.SetActive(i % 2 == 1);
        StepFrames(1);
    }
    const size_t before = testing::AllocationCount();
    for (int i = 0; i < 100; ++i) {
        face.SetActive(i % 2 == 1);
        StepFrames(1);
    }
    EXPECT_EQ(testing::AllocationCount() - before, 0u);
    EXPECT_TRUE(face.activeInHierarchy());
    Application::onFrameDrawn.Unsubscribe(draw);
}

// A long line typing in, one character every frame, grows the draw buffers now and then, not on every
// character.
TEST_F(FrameDrawAllocTest, ALineTypingInAllocatesOnlyAsItsBuffersGrow) {
    if (!Fonts::Primary()) GTEST_SKIP() << "no font";
    // Headless, a frame draws only for a listener.
    const auto draw = Application::onFrameDrawn.Subscribe([] {});
    SceneObject& root = SceneObject::CreateUI("Screen", nullptr);
    root.AddComponent<Canvas>();
    const std::string sentence = "雾里传来脚步声，一个人举着手电走近。";
    SceneObject& warm = SceneObject::CreateUI("Warm", &root);
    warm.rectTransform()->sizeDelta({1200, 100});
    warm.AddComponent<Text>().text(sentence);
    StepFrames(2); // its glyphs reach the atlas
    warm.SetActive(false);
    SceneObject& line = SceneObject::CreateUI("Line", &root);
    line.rectTransform()->sizeDelta({1200, 600});
    Text& text = line.AddComponent<Text>();
    std::string words;
    for (int i = 0; i < 12; ++i)
        words += sentence;
    text.text(words);
    text.visibleCharacters(0);
    StepFrames(2);
    const int characters = text.characterCount();
    const size_t before = testing::AllocationCount();
    for (int n = 1; n <= characters; ++n) {
        text.visibleCharacters(n);
        StepFrames(1);
    }
    // The text's quads and vertices and the batch's vertices each double as they grow: a few dozen
    // allocations over the whole line, far from one a character.
    EXPECT_LT(testing::AllocationCount() - before, static_cast<size_t>(characters / 4))
        << "for " << characters << " characters";
    Application::onFrameDrawn.Unsubscribe(draw);
}

// A drawn particle system filling up from nothing (fog over the first seconds of a scene) takes its
// room with its first particle, not a little more on every later frame.
TEST_F(FrameDrawAllocTest, AParticleSystemFillingUpAllocatesOnlyWithItsFirstParticles) {
    const auto draw = Application::onFrameDrawn.Subscribe([] {});
    SceneObject& root = SceneObject::CreateUI("Screen", nullptr);
    root.AddComponent<Canvas>();
    const auto makeSystem = [&root](const std::string& name) -> ParticleSystem& {
        SceneObject& object = SceneObject::CreateUI(name, &root);
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        ParticleSettings& settings = system.settings();
        settings.startLifetime = MinMaxFloat(4.0f);
        settings.startSize = MinMaxFloat(20.0f);
        settings.maxParticles = 100;
        object.AddComponent<UIParticles>();
        return system;
    };
    // A system full at once brings the frame's draw buffers to the size the one measured reaches.
    ParticleSystem& full = makeSystem("Full");
    full.settings().rateOverTime = 0;
    full.settings().bursts = {ParticleBurst{0, 100, 1, 0.01f}};
    full.Play();
    StepFrames(3);
    full.owner().SetActive(false);
    ParticleSystem& fog = makeSystem("Fog");
    fog.settings().rateOverTime = 30;
    fog.Play();
    StepFrames(3);
    const size_t first = fog.particleCount();
    const size_t before = testing::AllocationCount();
    StepFrames(240); // four seconds: the system fills to its 100
    EXPECT_EQ(testing::AllocationCount() - before, 0u);
    EXPECT_GT(fog.particleCount(), first * 10) << "the system filled up";
    Application::onFrameDrawn.Unsubscribe(draw);
}

} // namespace
} // namespace engine
