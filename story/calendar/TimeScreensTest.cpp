/*
 * Plays the dial, flap and crushing screens frame by frame and checks the angles, texts, sounds,
 * callbacks and locks they leave behind. A test opens a screen, mostly through the dialog manager,
 * steps frames or seconds, then reads the screen's public fields. Durations are taken on the
 * unscaled clock because the dial changes the time scale. The fixture's `calls` and `warnings`
 * pile up within a test, so a test that counts more than once clears them in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Time.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "stage/scenes/RotateSelf.h"
#include "story/calendar/CalendarTestSupport.h"
#include "story/calendar/UIDialogCrushingDayChange.h"
#include "story/calendar/UIDialogDayChange.h"
#include "story/calendar/UIDialogTimeZoom.h"

namespace game {
namespace {

class TimeScreensTest : public testing::CalendarFixture {
protected:
    void SetUp() override {
        CalendarFixture::SetUp();
        StartMonth();
    }
    // The three accessors look the screen up on each call and dereference it unchecked, so they
    // need a screen that is still alive.
    static UIDialogTimeZoom& Dial() { return *Dialogs().uiTimeZoom.Get(); }
    static UIDialogDayChange& Flaps() { return *Dialogs().uiDayChange.Get(); }
    static UIDialogCrushingDayChange& Crushing() { return *Dialogs().uiCrushingDayChange.Get(); }
    // The 0.01 margins make 180 and -180 both read as -180, so a half turn compares equal
    // whichever sign the engine stores. For example 337.5 reads as -22.5, and 112.5 stays as it
    // is.
    static float Angle(const engine::Ref<engine::RectTransform>& t) {
        // In (-180, 180], with a half turn read as -180.
        float z = std::fmod(t.Get()->localEulerAngles().z, 360.0f);
        if (z > 180.0f - 0.01f) z -= 360.0f;
        if (z < -180.0f - 0.01f) z += 360.0f;
        return z;
    }
    // `group` counts from 0 and is not range-checked. A group without a highlight object reads as
    // not highlighted.
    static bool Highlighted(int group) {
        const engine::SceneObject* hi = Dial().timezoomGroups[static_cast<size_t>(group)].hiPoint.Get();
        return hi && hi->activeSelf();
    }
    static std::string Shown(const UIDialogDayChange& s) {
        return std::to_string(s.lastMonth) + "/" + std::to_string(s.lastDay) + "/" + std::to_string(s.lastWeek);
    }
    // Steps until `done` or `seconds` of unscaled time have passed; answers the seconds taken.
    template <typename F> double StepUntil(F done, double seconds) {
        const double start = engine::Time::unscaledTimeAsDouble();
        while (!done() && engine::Time::unscaledTimeAsDouble() - start < seconds)
            StepFrames(1);
        return engine::Time::unscaledTimeAsDouble() - start;
    }
};

TEST_F(TimeScreensTest, TheDialSweepsToItsEndStageAndReleasesTheChat) {
    struct Case {
        int start, end;
        float pointer, board;
        int highlighted; // -1: none changes at the end
    };
    // Stage 1 points at 22.5 and each further stage adds 45, so ending at 3 gives 22.5 + 90 =
    // 112.5. The change from 2 to 5 instead ends with the board half turned and the pointer at 90.
    const Case cases[] = {{1, 3, 112.5f, 0.0f, 2}, {2, 5, 90.0f, -180.0f, 1}, {2, 2, 67.5f, 0.0f, 1}};
    for (const Case& c : cases) {
        // Resetting first keeps the half turn the second case leaves on the board out of the third
        // case's start.
        Dialogs().ResetTimeZoom();
        Dialogs().ShowTimeZoom(c.start, c.end);
        EXPECT_TRUE(Chat().lockChat);
        EXPECT_NEAR(Angle(Dial().pointer), UIDialogTimeZoom::PointerAngle(c.start), 0.01f);
        // The scale is back at 1 when the sweep ends, so its lowest value has to be collected on
        // every frame by the wait condition itself.
        float slowest = 1.0f;
        StepUntil(
            [&] {
                slowest = std::min(slowest, engine::Time::timeScale());
                return !Dial().playing();
            },
            20);
        EXPECT_NEAR(slowest, 0.5f, 0.01f) << c.start << "-" << c.end << ": the sweep is slowed";
        EXPECT_FALSE(Dial().playing());
        EXPECT_FALSE(Dial().isactive);
        EXPECT_FALSE(Chat().lockChat);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_NEAR(Angle(Dial().pointer), c.pointer, 0.01f) << c.start << "-" << c.end;
        EXPECT_NEAR(Angle(Dial().mainBoard), c.board, 0.01f) << c.start << "-" << c.end;
        EXPECT_TRUE(Highlighted(c.highlighted)) << c.start << "-" << c.end;
    }
    Dialogs().ResetTimeZoom();
    EXPECT_NEAR(Angle(Dial().mainBoard), 0.0f, 0.01f);
    EXPECT_NEAR(Angle(Dial().pointer), 22.5f, 0.01f);
}

TEST_F(TimeScreensTest, AnEqualEndSweepsShorterAndBadStagesAreClamped) {
    Dialogs().ShowTimeZoom(2, 2);
    const double same = StepUntil([] { return !Dial().playing(); }, 20);
    Dialogs().ShowTimeZoom(1, 3);
    const double two = StepUntil([] { return !Dial().playing(); }, 20);
    // The difference is in unscaled seconds: at a time scale of 0.5, half a second of game time
    // takes a full second here.
    EXPECT_GT(two - same, 0.9) << "two stages sweep a second longer (in slowed time)";

    // Stage 0 is raised to 1, whose angle is 22.5. Nothing clears `warnings` before this, so a
    // count of 1 also shows that the two valid sweeps logged nothing.
    Dialogs().ShowTimeZoom(0, 3);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_NEAR(Angle(Dial().pointer), 22.5f, 0.01f);
    StepUntil([] { return !Dial().playing(); }, 20);
    Dialogs().ShowTimeZoom(3, 1);
    StepUntil([] { return !Dial().playing(); }, 20);
    EXPECT_NEAR(Angle(Dial().pointer), 112.5f, 0.01f) << "an end below the start stays at the start";
    EXPECT_FALSE(Chat().lockChat);
}

TEST_F(TimeScreensTest, ADialCutShortLeavesNormalTime) {
    Dialogs().ShowTimeZoom(1, 4);
    StepUntil([] { return engine::Time::timeScale() < 1.0f; }, 5);
    // Without this guard the later check for a scale of 1 would pass even if the sweep had never
    // slowed time.
    ASSERT_LT(engine::Time::timeScale(), 1.0f);
    engine::Tweens::KillAll(); // game over kills tweens without completing them
    StepUntil([] { return !Dial().playing(); }, 20);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    Dialogs().ShowTimeZoom(1, 4);
    StepUntil([] { return engine::Time::timeScale() < 1.0f; }, 5);
    ASSERT_LT(engine::Time::timeScale(), 1.0f);
    // Here the dial cannot finish its own play, so normal time must come back through its
    // destruction. Dial() must not be called after this.
    Dial().owner().Destroy(); // a scene change
    StepFrames(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(TimeScreensTest, AnOrdinaryChangeFlipsWeekdayDayAndMonthThenCallsBack) {
    State().currentDay = 16; // the day before is 10/31, a Saturday
    int called = 0;
    bool playableInCallback = true;
    Dialogs().ShowDayChange(11, 1, 7, [&] {
        ++called;
        playableInCallback = GameManager::Instance().gameState;
    });
    EXPECT_FALSE(GameManager::Instance().gameState);
    EXPECT_EQ(Count("PlayMenuSFX(10141)"), 1);
    // Index 0 is face 1 with the old day, index 2 is face 3 with the new one: 31 turns into 1.
    EXPECT_EQ(Flaps().dayUnit.texts[0].Get()->text(), "31");
    EXPECT_EQ(Flaps().dayUnit.texts[2].Get()->text(), "1");
    StepSeconds(5.0);
    // Together with the check 0.2 s later this places the callback between 5.0 and 5.2 s, after
    // all three clicks.
    EXPECT_EQ(called, 0);
    EXPECT_EQ(Count("PlayMenuSFX(10142)"), 3) << "weekday, day and month each land with a click";
    StepSeconds(0.2);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(playableInCallback) << "the screen gives the game back before the callback";
    EXPECT_EQ(Shown(Flaps()), "11/1/7");
    EXPECT_FALSE(Chat().lockChat);

    // Within a month only two units flip; without a day before, the flaps start from 1/1, Monday.
    calls.clear();
    warnings.clear();
    State().currentDay = 1;
    Dialogs().ShowDayChange(1, 2, 2, [] {});
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(Flaps().monthUnit.texts[0].Get()->text(), "1");
    StepSeconds(6);
    EXPECT_EQ(Count("PlayMenuSFX(10142)"), 2);
}

TEST_F(TimeScreensTest, ScriptedChangesFlipThroughTheirDates) {
    struct Case {
        int code;
        int clicks;
        const char* date;
        double seconds;
    };
    // `seconds` must outlast the change, because a screen still playing would refuse the next
    // case. The clicks are counted per case, since `calls` is cleared at the top of the loop.
    const Case cases[] = {{99, 4, "11/20/1", 7}, {96, 6, "11/26/7", 7}, {95, 6, "2/16/5", 7}, {97, 62, "8/15/1", 14}};
    for (const Case& c : cases) {
        calls.clear();
        int called = 0;
        Dialogs().ShowDayChange(c.code, [&] { ++called; });
        StepSeconds(c.seconds);
        EXPECT_EQ(called, 1) << c.code;
        EXPECT_EQ(Count("PlayMenuSFX(10142)"), c.clicks) << c.code;
        EXPECT_EQ(Shown(Flaps()), c.date) << c.code;
    }
    // The spinner scale is static and outlives this test, so it is put back for those that follow.
    RotateSelf::scale = 1.0f;
}

TEST_F(TimeScreensTest, TheRewindGlitchesOnlyWhenItRunsBackward) {
    Dialogs().ShowDayChange(98, [] {});
    const engine::SceneObject& glitch = Flaps().rgbOffset.Get()->owner();
    bool shownForward = false;
    StepUntil(
        [&] {
            // The glitch is sampled before the scale is tested, so it must still be hidden on the
            // very frame the spinners first slow down.
            shownForward |= glitch.activeSelf();
            return RotateSelf::scale < 1.0f;
        },
        10);
    EXPECT_FALSE(shownForward);
    StepSeconds(1.2);
    EXPECT_TRUE(glitch.activeSelf());
    EXPECT_FLOAT_EQ(RotateSelf::scale, -1.0f) << "the spinners end turning backward";
    StepSeconds(10);
    EXPECT_EQ(Shown(Flaps()), "8/15/1");
    EXPECT_FALSE(Dialogs().TimeScreenPlaying());
    RotateSelf::scale = 1.0f;
}

TEST_F(TimeScreensTest, ACodeWithoutAScriptedChangeStillCallsBack) {
    int called = 0;
    // Play is called on the screen directly and no frame is stepped, so the callback has to run
    // before Play returns; otherwise a caller waiting for it would hang.
    Flaps().Play(120, [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(TimeScreensTest, ASecondTimeScreenWhileOnePlaysIsRefused) {
    State().currentDay = 16;
    int first = 0, second = 0;
    Dialogs().ShowDayChange(11, 1, 7, [&] { ++first; });
    // The refusal holds across screens: both the crushing screen and a second flap change are
    // turned away while the first plays, each with one warning, and their callbacks are dropped
    // rather than queued.
    Dialogs().ShowCrushingDayChange([&] { ++second; });
    Dialogs().ShowDayChange(99, [&] { ++second; });
    EXPECT_EQ(warnings.size(), 2u);
    StepSeconds(8);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(TimeScreensTest, TheCrushingChangeRunsAwayUnderOneSound) {
    // Going past the limit wraps by subtracting it: 30 + 3 = 33, and 33 - 31 = 2. Landing exactly
    // on it does not wrap, so 28 + 3 stays 31 and never becomes 0.
    EXPECT_EQ(UIDialogCrushingDayChange::Advance(30, 3, 31, 31), 2);
    EXPECT_EQ(UIDialogCrushingDayChange::Advance(12, 2, 12, 12), 2);
    EXPECT_EQ(UIDialogCrushingDayChange::Advance(7, 4, 7, 7), 4);
    EXPECT_EQ(UIDialogCrushingDayChange::Advance(28, 3, 31, 31), 31);

    State().currentDay = 16;
    // Starting from true means that a callback that never runs fails the check below.
    bool playableInCallback = true;
    double calledAt = 0;
    const double start = engine::Time::unscaledTimeAsDouble();
    Dialogs().ShowCrushingDayChange([&] {
        calledAt = engine::Time::unscaledTimeAsDouble() - start;
        playableInCallback = GameManager::Instance().gameState;
    });
    UIDialogCrushingDayChange& s = Crushing();
    EXPECT_EQ(s.dayUnit.texts[0].Get()->text(), "31");
    EXPECT_EQ(s.dayUnit.texts[2].Get()->text(), "2");
    EXPECT_EQ(s.monthUnit.texts[2].Get()->text(), "2");
    StepSeconds(2);
    EXPECT_NE(s.dayUnit.texts[2].Get()->text(), "2") << "the day has flipped on";
    StepSeconds(5);
    EXPECT_NEAR(calledAt, 6.5, 0.1);
    // This is the reverse of the ordinary change: the callback runs while the game is still held,
    // and the game is playable again only afterwards.
    EXPECT_FALSE(playableInCallback);
    EXPECT_TRUE(GameManager::Instance().gameState);
    EXPECT_EQ(Count("PlaySFX(49,false)"), 1);
    EXPECT_FALSE(Dialogs().TimeScreenPlaying());
    // The day is read once the screen has stopped; a flip still running would change it within the
    // next second.
    const std::string day = s.dayUnit.texts[2].Get()->text();
    StepSeconds(1);
    EXPECT_EQ(s.dayUnit.texts[2].Get()->text(), day) << "the chains stop with the screen";
}

} // namespace
} // namespace game
