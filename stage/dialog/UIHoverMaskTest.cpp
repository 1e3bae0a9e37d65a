/*
 * Drives the over-mask, the saving sign and the film bars through DialogManager's screens: each
 * test starts an effect, moves time on with StepSeconds and reads alpha, position, visibility or
 * the input state. Checks sit between the turning points of an effect, not on them, so that a
 * frame more or less does not decide the result. Steps add up within a test, so changing one moves
 * every later check.
 */
#include "stage/dialog/UIHoverMask.h"

#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "stage/dialog/DialogTestSupport.h"

namespace game {
namespace {

// The over-mask, the film bars and the saving sign.
class UIHoverMaskTest : public testing::DialogFixture {
protected:
    static UIHoverMask& Mask() { return *DialogManager::Instance().uimask.Get(); }
    static engine::Image& Cover() { return *Mask().overMask.Get(); }
    static bool CoverShown() { return Cover().owner().activeSelf(); }
    static float CoverAlpha() { return Cover().color().a; }
    static bool InputOn() { return InputCenter::Instance().inputState; }
};

TEST_F(UIHoverMaskTest, OverMaskFadesEndAsAsked) {
    struct Case {
        float startAlpha, alpha, duration;
        double after;
        bool shown;
        float endAlpha;
    };
    const Case cases[] = {
        {1, 0, 1, 1.0, false, 0}, // the fade out of every start of play
        {0, 1, 0, 0.0, true, 1},  // opaque at once
        {1, 0, 0, 0.0, false, 0}, // clear at once
        {0, 1, 0.5f, 0.5, true, 1},
    };
    for (const Case& c : cases) {
        // The instant call kills a fade left by the case before and sets the start state; from
        // alpha 0 the mask is hidden here, so the next call has to show it again.
        Mask().SetOverMask(c.startAlpha, 0);
        Mask().SetOverMask(c.alpha, c.duration);
        if (c.after > 0) {
            StepSeconds(c.after * 0.5);
            EXPECT_TRUE(CoverShown());
            // The extra 0.02 s carries the check past the end: for the 0.5 s case the steps are
            // 0.25 and 0.27.
            StepSeconds(c.after * 0.5 + 0.02);
        }
        EXPECT_EQ(CoverShown(), c.shown) << c.alpha << " over " << c.duration;
        EXPECT_NEAR(CoverAlpha(), c.endAlpha, 1e-4f);
        EXPECT_EQ(Cover().color().r, 0.0f);
    }
}

TEST_F(UIHoverMaskTest, TheFadeLoopRunsItsActionInTheDarkWithInputOff) {
    int acts = 0;
    Mask().SetOverMaskLoop([&] { ++acts; }, 0.1f);
    StepSeconds(0.05);
    EXPECT_FALSE(InputOn());
    EXPECT_EQ(acts, 0);
    // 0.12 s in all: the fade to black ended at 0.1 and the hold lasts until 0.15, so the action
    // has run and the mask is still opaque.
    StepSeconds(0.07);
    EXPECT_EQ(acts, 1);
    EXPECT_NEAR(CoverAlpha(), 1.0f, 1e-4f);
    EXPECT_FALSE(InputOn());
    StepSeconds(0.15); // 0.27 s: 0.1 + 0.05 + 0.1 have passed
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(CoverShown());
    EXPECT_EQ(acts, 1);
}

TEST_F(UIHoverMaskTest, AFadeLoopCutShortStillGivesTheInputBack) {
    Mask().SetOverMaskLoop(nullptr, 0.5f);
    StepSeconds(0.2);
    EXPECT_FALSE(InputOn());
    // Cuts in at 0.2 s, before the loop is black. The full loop would need 0.5 + 0.05 + 0.5 = 1.05
    // s, so input that is back at 0.5 s comes from the cut.
    Mask().SetOverMask(0.0f, 0.2f);
    StepSeconds(0.3);
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(CoverShown());
}

TEST_F(UIHoverMaskTest, TheButtonFadeHoldsInputOffWhileItPlaysAndGivesItBack) {
    for (const bool state : {true, false}) {
        Mask().SetOverMask(state);
        EXPECT_TRUE(CoverShown());
        // Read before any time passes: the fade starts from the end opposite to its target.
        EXPECT_NEAR(CoverAlpha(), state ? 0.0f : 1.0f, 1e-4f);
        StepSeconds(0.2);
        EXPECT_FALSE(InputOn()) << state;
        StepSeconds(0.5);
        EXPECT_TRUE(InputOn()) << state;
        EXPECT_FALSE(CoverShown()) << state;
    }
}

TEST_F(UIHoverMaskTest, TheSavingSignBlinksForTwoSecondsAndCloses) {
    UIGameAutoSaving& saving = *DialogManager::Instance().uiAutoSaving.Get();
    engine::CanvasGroup& sign = *saving.savingContent.Get();
    saving.AutoSaving();
    EXPECT_TRUE(saving.isactive);
    EXPECT_EQ(sign.alpha(), 0.0f);
    struct Step {
        double until;
        float alpha;
    };
    // Times count from the start of the blink, so the loop steps only by the difference, the last
    // being 0.45 s.
    const Step steps[] = {{0.5, 1.0f}, {1.0, 0.2f}, {1.5, 1.0f}, {1.95, 0.0f}};
    double at = 0;
    for (const Step& s : steps) {
        StepSeconds(s.until - at);
        at = s.until;
        EXPECT_NEAR(sign.alpha(), s.alpha, 0.08f) << s.until;
        EXPECT_TRUE(saving.isactive) << s.until;
    }
    StepSeconds(0.1);
    EXPECT_FALSE(saving.isactive);
    EXPECT_FALSE(saving.owner().activeSelf());
}

TEST_F(UIHoverMaskTest, FilmBarsSlideInAndOutAndCloseBehindThem) {
    UIFilmMask& film = *DialogManager::Instance().uiFileMask.Get();
    film.Show(true);
    EXPECT_TRUE(film.isactive);
    EXPECT_EQ(film.upImage->anchoredPosition(), (engine::Vec2{0, 605}));
    StepSeconds(0.55);
    EXPECT_EQ(film.upImage->anchoredPosition(), (engine::Vec2{0, 475}));
    EXPECT_EQ(film.downImage->anchoredPosition(), (engine::Vec2{0, -475}));
    film.Show(false);
    // Halfway through the slide out the screen must still be open, or the bars would vanish
    // instead of leaving.
    StepSeconds(0.3);
    EXPECT_TRUE(film.isactive);
    StepSeconds(0.25);
    EXPECT_EQ(film.downImage->anchoredPosition(), (engine::Vec2{0, -605}));
    EXPECT_FALSE(film.isactive);
}

} // namespace
} // namespace game
