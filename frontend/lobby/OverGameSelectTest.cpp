/*
 * Runs the OverGameSelect screen through simulated seconds and checks its dissolve value, active
 * flags, tweens and recorded calls at chosen moments. The fixture builds a small object tree by
 * hand and assigns the component's fields directly, so no template is read. A test opens the
 * screen with Init, steps time with StepSeconds and then inspects the state; it clears calls first
 * where earlier ones must not count.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "frontend/lobby/OverGameSelect.h"
#include "story/script/ScriptTestSupport.h"

namespace game {
namespace {

class OverGameSelectTest : public testing::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        engine::SceneObject& root = engine::SceneObject::CreateUI("UIOverGameSelect", nullptr);
        // Switched off before the component is added, so the fields below are filled first and
        // Init is what brings the screen up.
        root.SetActive(false);
        first = &engine::SceneObject::CreateUI("Q1", &root);
        second = &engine::SceneObject::CreateUI("Q2", &root);
        second->SetActive(false);
        engine::SceneObject& cover = engine::SceneObject::CreateUI("FadeMask", &root);
        screen = &root.AddComponent<OverGameSelect>();
        screen->mat = engine::Material::Create("UI/Dissolve");
        screen->lastOne = engine::Ref<engine::SceneObject>(first);
        screen->mask = engine::Ref<engine::SceneObject>(engine::SceneObject::CreateUI("Mask", &root));
        screen->mask->SetActive(false);
        screen->fadeMask = engine::Ref<engine::Image>(cover.AddComponent<engine::Image>());
        // The first panel is both the one shown and the shaken target, so its transform tells
        // whether the shake runs.
        screen->targets = {engine::Ref<engine::Transform>(first->transform())};
    }
    float Dissolve() const { return screen->mat->GetFloat(OverGameSelect::kDissolve); }

    OverGameSelect* screen = nullptr;
    engine::SceneObject* first = nullptr;
    engine::SceneObject* second = nullptr;
};

TEST_F(OverGameSelectTest, OpeningDissolvesThePanelsInAndShakesTheTargets) {
    screen->Init();
    EXPECT_TRUE(screen->owner().activeSelf());
    EXPECT_FLOAT_EQ(Dissolve(), 0.0f);
    StepSeconds(1.05);
    EXPECT_FALSE(screen->fadeMask->owner().activeSelf());
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(Dissolve(), 1.0f);
    EXPECT_TRUE(engine::Tweens::IsTweening(first->transform())) << "the shake never ends by itself";
}

TEST_F(OverGameSelectTest, NextQuestionDissolvesOutSwapsAndDissolvesInBehindTheMask) {
    struct Case {
        const char* name;
        bool samePanel;
    };
    // Asking for the panel already shown still has to switch it off and on again, so both cases
    // expect first to be off during the gap.
    for (const Case& c : {Case{"another panel", false}, Case{"the panel shown", true}}) {
        screen->Init();
        // Past the opening, so the dissolve out starts from the full value 1.
        StepSeconds(2.1);
        engine::SceneObject& next = c.samePanel ? *first : *second;
        calls.clear();
        screen->BTN_NextQuestion(next);
        EXPECT_TRUE(Called("PlayMenuSFX(1003)")) << c.name;
        StepSeconds(0.4);
        EXPECT_TRUE(screen->mask->activeSelf()) << c.name;
        EXPECT_GT(Dissolve(), 0.0f) << c.name;
        EXPECT_LT(Dissolve(), 1.0f) << c.name;
        StepSeconds(0.42); // 0.82 s: dissolved, the shown panel off, the gap
        EXPECT_FALSE(first->activeSelf()) << c.name;
        StepSeconds(0.1);
        EXPECT_TRUE(next.activeSelf()) << c.name;
        EXPECT_EQ(screen->lastOne.Get(), &next) << c.name;
        // 0.4 + 0.42 + 0.1 + 0.8 = 1.72 s after the click, when the dissolve in must be over.
        StepSeconds(0.8);
        EXPECT_FLOAT_EQ(Dissolve(), 1.0f) << c.name;
        EXPECT_FALSE(screen->mask->activeSelf()) << c.name;
        EXPECT_EQ(first->activeSelf(), c.samePanel) << c.name;
        // back to the first panel for the next case
        second->SetActive(false);
        first->SetActive(true);
        screen->lastOne = engine::Ref<engine::SceneObject>(first);
    }
}

TEST_F(OverGameSelectTest, GameStartStopsTheShakeLiftsTheOverMaskAndCallsTheFirstDay) {
    screen->Init();
    // Still inside the opening, so GameStart has to end a shake while the panels are coming in.
    StepSeconds(0.5);
    calls.clear();
    screen->GameStart();
    EXPECT_FALSE(screen->owner().activeSelf());
    EXPECT_FALSE(engine::Tweens::IsTweening(first->transform()));
    EXPECT_TRUE(Called("CallOverMask(0,2)")) << (calls.empty() ? "" : calls.front());
    EXPECT_TRUE(Called("CallDay(4)"));
}

} // namespace
} // namespace game
