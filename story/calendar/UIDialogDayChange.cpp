/*
 * Builds each day change as one tween sequence: set the faces, flip the units one after another,
 * pause, fade to black, close. SetContent prepares a step and AppendFlips queues its turns, and
 * the ordinary, three-date and rewind runs all combine these two and end in AppendClose. The
 * scripted runs take their dates from changeIDMonth, changeIDDay and changeIDWeek, which
 * SetChangeLists must fill before a sequence is built. Show and Close form a pair around every
 * run, and the tween time scale has to be read before Show.
 */
#include "story/calendar/UIDialogDayChange.h"

#include <array>

#include "engine/app/Time.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Image.h"
#include "framework/modules/MonoCenter.h"
#include "stage/scenes/RotateSelf.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

// An ordinary change with a month flip adds up to 0.5 + 3 × 0.2 + 2.5 + 1 + 0.5 = 5.1 s; without
// the month flip it is 4.9 s.
constexpr float kFlipSeconds = 0.2f;
constexpr float kBeforeFlips = 0.5f;
constexpr float kAfterFlips = 2.5f;
constexpr float kFadeSeconds = 1.0f;
constexpr float kBeforeClose = 0.5f;

// The three lists run in parallel: one index gives the month, day and weekday of one date.
struct ScriptedDates {
    int code;
    std::vector<int> months, days, weeks;
};

// The list length selects the kind of run: three dates are flipped through, the longer lists are
// for the rewind. Code 95 shows month 12 day 25, then month 1 day 10, then month 2 day 16. The
// rewind steps use indexes up to 13, so those lists need 14 entries.
const std::array<ScriptedDates, 5>& Scripted() {
    static const std::array<ScriptedDates, 5> table{{
        {95, {12, 1, 2}, {25, 10, 16}, {1, 3, 5}},
        {96, {11, 7, 11}, {9, 17, 26}, {3, 1, 7}},
        {99, {11, 11, 11}, {3, 12, 20}, {5, 7, 1}},
        {97,
         {11, 10, 8, 1, 5, 3, 99, 3, 5, 1, 8, 10, 11, 11},
         {9, 20, 15, 30, 2, 12, 99, 12, 2, 30, 15, 20, 9, 8},
         {3, 2, 1, 6, 5, 3, 7, 2, 5, 2, 3, 7, 3, 2}},
        {98,
         {11, 10, 8, 1, 5, 3, 99, 3, 5, 1, 8, 10, 11, 11},
         {24, 20, 15, 30, 2, 12, 99, 12, 2, 30, 15, 20, 24, 7},
         {5, 2, 1, 6, 5, 3, 7, 2, 5, 2, 3, 7, 5, 1}},
    }};
    return table;
}

// The rewind: forward through dates 0 … 6 (5 → 2 loops back once), a glitch, then backward to 13.
struct RewindStep {
    // Here from and to are indexes into the date lists, not dates; time is the length of one turn
    // and wait the pause after the step.
    int from, to, dir;
    float time, wait;
};
// A step lasts three turns plus its wait when the month changes, as it does in all of these: the
// first takes 3 × 0.1 + 0.1 = 0.4 s, the whole table 2.95 s.
constexpr std::array<RewindStep, 10> kForward{{{0, 1, 1, 0.1f, 0.1f},
                                               {1, 2, 1, 0.08f, 0.16f},
                                               {2, 3, 1, 0.07f, 0.14f},
                                               {3, 4, 1, 0.06f, 0.12f},
                                               {4, 5, 1, 0.05f, 0.1f},
                                               {5, 2, 1, 0.05f, 0.1f},
                                               {2, 3, 1, 0.05f, 0.1f},
                                               {3, 4, 1, 0.05f, 0.1f},
                                               {4, 5, 1, 0.05f, 0.1f},
                                               {5, 6, 1, 0.05f, 0.1f}}};
// The last step stays in month 11, so only two units flip: 2 × 0.2 + 2.5 = 2.9 s. The whole table
// takes 7.1 s.
constexpr std::array<RewindStep, 11> kBackward{{{6, 7, -1, 0.1f, 0.2f},
                                                {7, 8, -1, 0.08f, 0.16f},
                                                {8, 9, -1, 0.06f, 0.12f},
                                                {9, 10, -1, 0.05f, 0.1f},
                                                {10, 11, -1, 0.05f, 0.1f},
                                                {11, 8, -1, 0.05f, 0.1f},
                                                {8, 9, -1, 0.05f, 0.1f},
                                                {9, 10, -1, 0.06f, 0.12f},
                                                {10, 11, -1, 0.08f, 0.16f},
                                                {11, 12, -1, 0.1f, 1.0f},
                                                {12, 13, -1, 0.2f, 2.5f}}};
constexpr float kGlitchSeconds = 1.0f;

// An index outside the list gives 1, which is a valid month, day and weekday, instead of reading
// past the end.
int At(const std::vector<int>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : 1;
}

} // namespace

void UIDialogDayChange::Show() {
    engine::Tweens::globalTimeScale(1.0f);
    HoldGameForDayChange();
    CallManager::Instance().PlayMenuSFX(kOpenSound);
    OpenUIBase();
    // The closing cover starts clear and the opening one black, so the screen stays dark until
    // something fades mask1 out.
    if (engine::Image* m = mask2.Get()) m->color({0, 0, 0, 0});
    if (engine::Image* m = mask1.Get()) m->color({0, 0, 0, 1});
    rgboffsetFollowState = true;
}

void UIDialogDayChange::ShowReady() {
    PlayCameraRootClip("Cam_DayChange");
    if (engine::Image* m = mask1.Get()) engine::Tweens::Fade(*m, 0.0f, kFadeSeconds);
}

void UIDialogDayChange::Close(int month, int day, int week, float oriTimeScale) {
    lastMonth = month, lastDay = day, lastWeek = week;
    CloseUIBase();
    ReleaseGameAfterDayChange(true);
    // Put back before Finish runs the callback, so the callback already sees the caller's time
    // scale.
    engine::Tweens::globalTimeScale(oriTimeScale);
    // Ends the glitch routine, which tests this flag once a frame.
    rgboffsetFollowState = false;
}

void UIDialogDayChange::Finish(int month, int day, int week, float oriTimeScale, const std::function<void()>& action) {
    Close(month, day, week, oriTimeScale);
    if (action) action();
}

// Prepares one step without moving anything. A backward step is the forward one in reverse: the
// two faces swap places, the hinge starts at 90 instead of -90 and the front starts shown instead
// of hidden.
void UIDialogDayChange::SetContent(int fromMonth, int month, int fromDay, int day, int fromWeek, int week, int dir) {
    if (dir != 1 && dir != -1) return;
    if (engine::Image* glitch = rgbOffset.Get()) {
        // The glitch picture is visible during backward steps only, and each of them starts it
        // without an offset.
        glitch->owner().SetActive(dir == -1);
        if (dir == -1 && glitch->material()) glitch->material()->SetFloat("_Offset", 0);
    }
    const bool forward = dir == 1;
    monthUnit.ShowFaces(forward ? fromMonth : month, forward ? month : fromMonth, weeks);
    dayUnit.ShowFaces(forward ? fromDay : day, forward ? day : fromDay, weeks);
    weekUnit.ShowFaces(forward ? fromWeek : week, forward ? week : fromWeek, weeks);
    for (const FlapUnit* unit : {&monthUnit, &dayUnit, &weekUnit}) {
        // A landing turn is not part of the sequence, so one from the step before may still be
        // moving; it is ended before the hinge goes back to its start.
        unit->KillTurns(true);
        unit->ShowFront(!forward);
        unit->Hinge({forward ? -90.0f : 90.0f, 0, 0});
    }
}

// Turns a unit in two halves, forward from -90 through 0 to 90 and backward the other way. The
// front is switched at 0, between the halves. The callback carries its own copy of the unit, not a
// reference to the parameter.
engine::Tween* UIDialogDayChange::UnitTween(const FlapUnit& unit, int dir, float time) {
    if (dir != 1 && dir != -1) return nullptr;
    engine::Tween* first = unit.Turn({0, 0, 0}, time);
    if (!first) return nullptr;
    // The landing turn runs outside the sequence, so the next unit starts while this one lands.
    first->OnComplete([unit, dir, time] {
        unit.ShowFront(dir == 1);
        if (engine::Tween* landing = unit.Turn({dir == 1 ? 90.0f : -90.0f, 0, 0}, time))
            landing->OnComplete([] { CallManager::Instance().PlayMenuSFX(kFlipSound); });
    });
    return first;
}

void UIDialogDayChange::AppendFlips(engine::Sequence& seq, int dir, float time, bool withMonth) {
    // Each flip's first turn is made when its turn in the sequence comes, after the faces are set.
    const engine::Ref<UIDialogDayChange> self(this);
    const auto flip = [self, dir, time](FlapUnit UIDialogDayChange::*unit) {
        return [self, dir, time, unit] {
            if (UIDialogDayChange* screen = self.Get()) (void)screen->UnitTween(screen->*unit, dir, time);
        };
    };
    // The interval covers only the first half, so units overlap: at 0.2 s the weekday starts at 0,
    // the day at 0.2 and the month at 0.4, and the month lands at 0.8, which is 0.2 s after this
    // part of the sequence ends.
    seq.AppendCallback(flip(&UIDialogDayChange::weekUnit)).AppendInterval(time);
    seq.AppendCallback(flip(&UIDialogDayChange::dayUnit)).AppendInterval(time);
    if (withMonth) seq.AppendCallback(flip(&UIDialogDayChange::monthUnit)).AppendInterval(time);
}

void UIDialogDayChange::Play(int month, int day, int week, std::function<void()> action, int dir) {
    PreviousDate(lastMonth, lastDay, lastWeek, "UIDialogDayChange");
    // Show sets the scale to 1, so a later read would lose the value that Close has to restore.
    const float oriScale = engine::Tweens::globalTimeScale();
    Show();
    int toMonth = month, toDay = day, toWeek = week;
    // A backward run does not use the date passed in. Its month stays the same, so the month unit
    // does not flip.
    if (dir == -1) {
        toMonth = lastMonth, toDay = lastDay - 1, toWeek = lastWeek - 1;
        SetContent(lastMonth, lastMonth, lastDay, lastDay - 1, lastWeek, lastWeek - 1, -1);
    } else {
        // Set now and not in the sequence, so the old date is in place before ShowReady uncovers
        // the screen.
        SetContent(lastMonth, month, lastDay, day, lastWeek, week, dir);
    }
    const engine::Ref<UIDialogDayChange> self(this);
    engine::Sequence& seq = engine::Tweens::NewSequence();
    seq.AppendCallback([self] {
        if (UIDialogDayChange* s = self.Get()) s->ShowReady();
    });
    seq.AppendInterval(kBeforeFlips);
    AppendFlips(seq, dir == -1 ? -1 : dir, kFlipSeconds, lastMonth != toMonth);
    seq.AppendInterval(kAfterFlips);
    AppendClose(seq, toMonth, toDay, toWeek, oriScale, std::move(action));
}

// Returns 1 when the caller still has to play the three dates, and 0 when the rewind has been
// started here with the callback. An unknown code leaves the lists alone and returns the direction
// of the last run.
int UIDialogDayChange::SetChangeLists(int changID, std::function<void()> action) {
    for (const ScriptedDates& dates : Scripted()) {
        if (dates.code != changID) continue;
        // Must come before PlayBackTime, which compares the months while it builds its sequence.
        changeIDMonth = dates.months, changeIDDay = dates.days, changeIDWeek = dates.weeks;
        if (dates.months.size() == 3) {
            changeDir = 1;
            return 1;
        }
        PlayBackTime(std::move(action));
        changeDir = 0;
        return 0;
    }
    return changeDir;
}

void UIDialogDayChange::Play(int changeID, std::function<void()> action) {
    // A new code needs both a wider range here and a row in Scripted().
    const bool known = changeID >= 95 && changeID <= 99;
    if (!known) {
        engine::Log::Warning("UIDialogDayChange: no scripted day change " + std::to_string(changeID) +
                             "; the day begins without one");
        if (action) action();
        return;
    }
    // The callback goes in as a copy. The rewind uses that copy; the three-date run drops it and
    // moves the original into its own closing, so one run holds it for its end.
    const int dir = SetChangeLists(changeID, action);
    // With 0 the rewind already has its own Show and closing, and going on would play a second
    // sequence over it.
    if (dir == 0 || dir == -1) return;
    const float oriScale = engine::Tweens::globalTimeScale();
    Show();
    const engine::Ref<UIDialogDayChange> self(this);
    const auto content = [self](int from, int to) {
        return [self, from, to] {
            if (UIDialogDayChange* s = self.Get())
                s->SetContent(At(s->changeIDMonth, from), At(s->changeIDMonth, to), At(s->changeIDDay, from),
                              At(s->changeIDDay, to), At(s->changeIDWeek, from), At(s->changeIDWeek, to), 1);
        };
    };
    // The first pair is set at once, under the black cover. The second pair has to wait in the
    // sequence, or it would replace these faces before they flip.
    content(0, 1)();
    const bool month01 = At(changeIDMonth, 0) != At(changeIDMonth, 1);
    const bool month12 = At(changeIDMonth, 1) != At(changeIDMonth, 2);
    engine::Sequence& seq = engine::Tweens::NewSequence();
    seq.AppendCallback([self] {
        if (UIDialogDayChange* s = self.Get()) s->ShowReady();
    });
    seq.AppendInterval(kBeforeFlips);
    // Code 95 flips the month twice and calls back after 0.5 + 0.6 + 0.2 + 0.6 + 2.5 + 1.5 = 5.9
    // s. Code 99 stays in month 11 and takes 0.5 + 0.4 + 0.1 + 0.4 + 2.5 + 1.5 = 5.4 s.
    AppendFlips(seq, 1, kFlipSeconds, month01);
    seq.AppendCallback(content(1, 2));
    seq.AppendInterval(month12 ? 0.2f : 0.1f);
    AppendFlips(seq, 1, kFlipSeconds, month12);
    seq.AppendInterval(kAfterFlips);
    AppendClose(seq, At(changeIDMonth, 2), At(changeIDDay, 2), At(changeIDWeek, 2), oriScale, std::move(action));
}

// Every change ends alike: the cover fades in, a pause, then the screen closes on the final date.
void UIDialogDayChange::AppendClose(engine::Sequence& seq, int month, int day, int week, float oriScale,
                                    std::function<void()> action) {
    // If the cover is missing, an interval of equal length keeps the closing time the same.
    if (engine::Image* m = mask2.Get())
        seq.Append(engine::Tweens::Fade(*m, 1.0f, kFadeSeconds));
    else
        seq.AppendInterval(kFadeSeconds);
    seq.AppendInterval(kBeforeClose);
    const engine::Ref<UIDialogDayChange> self(this);
    seq.AppendCallback([self, month, day, week, oriScale, action = std::move(action)] {
        if (UIDialogDayChange* s = self.Get()) s->Finish(month, day, week, oriScale, action);
    });
    seq.SetTarget(*this);
}

void UIDialogDayChange::AppendListStep(engine::Sequence& seq, int from, int to, int dir, float time, float wait) {
    const engine::Ref<UIDialogDayChange> self(this);
    // The faces are set when the step's turn comes, but whether the month flips is decided below
    // while the sequence is built, so the lists must not change in between.
    seq.AppendCallback([self, from, to, dir] {
        if (UIDialogDayChange* s = self.Get())
            s->SetContent(At(s->changeIDMonth, from), At(s->changeIDMonth, to), At(s->changeIDDay, from),
                          At(s->changeIDDay, to), At(s->changeIDWeek, from), At(s->changeIDWeek, to), dir);
    });
    AppendFlips(seq, dir, time, At(changeIDMonth, from) != At(changeIDMonth, to));
    seq.AppendInterval(wait);
}

void UIDialogDayChange::PlayBackTime(std::function<void()> action) {
    const float oriScale = engine::Tweens::globalTimeScale();
    Show();
    // The rewind does not use ShowReady, so it uncovers the screen itself and plays no camera
    // clip.
    if (engine::Image* m = mask1.Get()) engine::Tweens::Fade(*m, 0.0f, kFadeSeconds);
    const engine::Ref<UIDialogDayChange> self(this);
    engine::Sequence& seq = engine::Tweens::NewSequence();
    for (const RewindStep& step : kForward)
        AppendListStep(seq, step.from, step.to, step.dir, step.time, step.wait);
    // Runs after the forward table, 2.95 s in. With 1 s of glitch, 7.1 s backward and 1.5 s of
    // closing, the callback comes after 12.55 s.
    seq.AppendCallback([self] {
        UIDialogDayChange* s = self.Get();
        if (!s) return;
        engine::Tweens::ShakePosition(s->owner().transform(), 0.5f, 5.0f, 10, 90, false);
        // Both turns start together and the later one's value holds: the spinners end turning backward.
        const auto get = [] { return RotateSelf::scale; };
        const auto set = [](float v) { RotateSelf::scale = v; };
        engine::Tweens::To(get, set, 0.0f, kGlitchSeconds).SetEase(engine::Ease::Linear).SetTarget(*s);
        engine::Tweens::To(get, set, -1.0f, kGlitchSeconds).SetEase(engine::Ease::Linear).SetTarget(*s);
        s->rgboffsetFollowState = true;
        MonoCenter* hub = MonoCenter::Instance.Get();
        // The routine may run on the hub and not on this screen, so it has to watch the flag and
        // the screen reference itself to know when to stop.
        engine::Routines::Start(hub ? hub->owner() : s->owner(), s->IE_RGBoffsetAnim());
    });
    seq.AppendInterval(kGlitchSeconds);
    for (const RewindStep& step : kBackward)
        AppendListStep(seq, step.from, step.to, step.dir, step.time, step.wait);
    AppendClose(seq, At(changeIDMonth, 2), At(changeIDDay, 2), At(changeIDWeek, 2), oriScale, std::move(action));
}

engine::Routine UIDialogDayChange::IE_RGBoffsetAnim() {
    const engine::Ref<UIDialogDayChange> self(this);
    for (;;) {
        UIDialogDayChange* s = self.Get();
        if (!s || !s->rgboffsetFollowState) co_return;
        s->rgboffsetime += engine::Time::deltaTime();
        // Drawn anew each frame from -1.5 up to 2 s, so the kicks come at uneven times. A roll of
        // 0.4 gives -0.1, which the elapsed time already exceeds, and the picture jumps in that
        // frame.
        const float threshold = -1.5f + 3.5f * engine::Tweens::detail::RandomValue();
        if (engine::Image* glitch = s->rgbOffset.Get(); glitch && s->rgboffsetime > threshold) {
            s->rgboffsetime = 0;
            const float offset = -2.0f + 4.0f * engine::Tweens::detail::RandomValue();
            engine::Tween& out = engine::Tweens::MaterialFloat(*glitch, "_Offset", offset, 0.05f);
            // Brings the offset back to 0 after the kick, so one jump lasts 0.05 s out and 0.05 s
            // back.
            out.OnComplete([ref = engine::Ref<engine::Image>(glitch)] {
                if (engine::Image* g = ref.Get()) engine::Tweens::MaterialFloat(*g, "_Offset", 0.0f, 0.05f);
            });
        }
        co_await engine::WaitFrames(1);
    }
}

void UIDialogDayChange::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    monthUnit.Read(f, "month", false);
    dayUnit.Read(f, "day", false);
    weekUnit.Read(f, "week", true);
    f.Bind("mask1", mask1);
    f.Bind("mask2", mask2);
    f.Bind("rgbOffset", rgbOffset);
    weeks = ReadWeekPictures(f);
}

} // namespace game
