/*
 * Checks the panel slider by driving it directly and with injected touches, then reading the view
 * number, the panel positions and the arrows. Time is stepped by hand, so a test can stop in the
 * middle of a slide or before the touch gate opens. The last test covers the popup badge's hold on
 * left clicks instead.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "framework/input/InputCenter.h"
#include "investigation/notebook/NoteBookTestSupport.h"
#include "investigation/notebook/UINoteBookPopup.h"

namespace game::testing {
namespace {

using engine::Input;

class UINoteBookViewerTweenTest : public NoteBookFixture {
protected:
    static engine::Vec2 QuestionAt() { return Slider().questionRoot.Get()->anchoredPosition(); }
    static engine::Vec2 ClueAt() { return Slider().clueRoot.Get()->anchoredPosition(); }
    // A finger down at x0 and up at x1 a few frames later; a second finger stays down when twoFingers.
    void Swipe(float x0, float x1, bool twoFingers = false) {
        // The second finger goes down first, so two touches are already present when finger 1
        // begins and its start is never recorded as a swipe.
        if (twoFingers) Input::InjectFinger(2, Input::TouchPhase::Began, {100, 100});
        Input::InjectFinger(1, Input::TouchPhase::Began, {x0, 500});
        // Each phase gets a frame of its own, so the slider's Update sees the touch begin before
        // it sees it end.
        StepFrames(1);
        Input::InjectFinger(1, Input::TouchPhase::Moved, {(x0 + x1) / 2, 500});
        StepFrames(1);
        Input::InjectFinger(1, Input::TouchPhase::Ended, {x1, 500});
        StepFrames(1);
        if (twoFingers) Input::InjectFinger(2, Input::TouchPhase::Ended, {100, 100});
        StepFrames(2); // an ended finger leaves the list a frame later
    }
};

TEST_F(UINoteBookViewerTweenTest, ShowPagePutsBothPanelsAtTheViewAtOnce) {
    Notebook().OpenModule();
    Slider().ShowPage(kClueView);
    // No time is stepped after ShowPage, so a panel that slid instead of jumping would fail here.
    EXPECT_EQ(QuestionAt(), (engine::Vec2{-1066, 0}));
    EXPECT_EQ(ClueAt(), (engine::Vec2{-1066, 0}));
    EXPECT_EQ(Notebook().viewPage, kClueView);
    EXPECT_TRUE(Slider().left.Get()->canUse);
    EXPECT_FALSE(Slider().right.Get()->canUse);
    Slider().ShowPage(kQuestionView);
    EXPECT_FALSE(Slider().left.Get()->canUse);
    EXPECT_TRUE(Slider().right.Get()->canUse);
}

TEST_F(UINoteBookViewerTweenTest, ChangePageClampsAndAlwaysSlides) {
    Notebook().OpenModule();
    struct Case {
        int from, step, to;
    };
    // The first, second and last cases overshoot and are clamped: 2 + 1 to 2, 1 - 2 to 0, 0 - 1 to
    // 0.
    for (const Case& c : {Case{2, 1, 2}, Case{1, -2, 0}, Case{0, 1, 1}, Case{0, -1, 0}}) {
        Slider().ShowPage(c.from);
        calls.clear();
        Slider().ChangePage(c.step);
        EXPECT_EQ(Slider().count, c.to) << c.from << " + " << c.step;
        // The manager has the new view as soon as the call returns, before the panels have moved.
        EXPECT_EQ(Notebook().viewPage, c.to);
        EXPECT_EQ(Sounds(UINoteBookViewerTween::kSlideSound), 1) << "a slide to the same place still sounds";
        // Just longer than the one-second slide, so the panels have arrived.
        StepSeconds(1.1);
        EXPECT_EQ(QuestionAt(), Slider().targetPoss[static_cast<size_t>(c.to)]);
    }
}

TEST_F(UINoteBookViewerTweenTest, TheLaterOfTwoOverlappingSlidesWins) {
    Notebook().OpenModule();
    Slider().ShowPage(kQuestionView);
    Slider().ChangePage(2);
    StepSeconds(0.5);
    // Steps back from view 2, where the first slide was heading, and so lands on the posting view,
    // although the panels are still on their way.
    Slider().ChangePage(-1);
    // By now 1.2 s have passed since the first slide began, so it would have finished if still
    // alive; the next 0.5 s lets the second one end too.
    StepSeconds(0.7);
    StepSeconds(0.5);
    EXPECT_EQ(QuestionAt(), Slider().targetPoss[kPostingView]);
    EXPECT_EQ(ClueAt(), Slider().targetPoss[kPostingView]);
}

TEST_F(UINoteBookViewerTweenTest, OnlyALongOneFingerSwipeOutsideThePostingViewJumps) {
    Notebook().OpenModule();
    StepSeconds(1.1); // past the touch gate
    struct Case {
        const char* name;
        int from;
        float x0, x1;
        bool twoFingers;
        int to;
    };
    // The two-finger case repeats the 250 px swipe that works with one finger, so only the extra
    // finger can explain the different result.
    const Case cases[] = {
        {"150 px", kQuestionView, 800, 650, false, kQuestionView},
        {"250 px left", kQuestionView, 800, 550, false, kClueView},
        {"250 px right", kClueView, 550, 800, false, kQuestionView},
        {"posting view", kPostingView, 800, 550, false, kPostingView},
        {"two fingers", kQuestionView, 800, 550, true, kQuestionView},
    };
    for (const Case& c : cases) {
        Slider().ShowPage(c.from);
        Swipe(c.x0, c.x1, c.twoFingers);
        // Needs no wait for the slide, since count changes as soon as the swipe is accepted.
        EXPECT_EQ(Slider().count, c.to) << c.name;
    }
}

TEST_F(UINoteBookViewerTweenTest, SwipesWaitASecondAfterThePanelsShow) {
    Notebook().OpenModule();
    // Half the gate time: a 300 px swipe is long enough but must be ignored. The further 0.6 s
    // takes the total past one second, and the same swipe then works.
    StepSeconds(0.5);
    Swipe(800, 500);
    EXPECT_EQ(Slider().count, kQuestionView);
    StepSeconds(0.6);
    Swipe(800, 500);
    EXPECT_EQ(Slider().count, kClueView);
}

TEST_F(UINoteBookViewerTweenTest, TheBadgeKeepsLeftClicksToItselfWhileThePointerIsOverIt) {
    Notebook().OpenModule();
    StepSeconds(0.5);
    UIPopupItem* item = Page().notePopup.Get()->popupItem.Get();
    item->PointerEnter();
    EXPECT_TRUE(InputCenter::Instance().overClickLeft);
    item->PointerExit();
    EXPECT_FALSE(InputCenter::Instance().overClickLeft);
    // Raises the flag again so that the deactivation below, with no PointerExit call, is what has
    // to clear it.
    item->PointerEnter();
    item->owner().SetActive(false);
    EXPECT_FALSE(InputCenter::Instance().overClickLeft) << "a badge that vanishes under the pointer lets go";
}

} // namespace
} // namespace game::testing
