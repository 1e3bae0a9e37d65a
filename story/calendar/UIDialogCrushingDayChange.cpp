/*
 * Runs three split-flap units at their own pace while one sequence times the whole screen. Play
 * saves the tween time scale, holds the game and starts a chain for each unit; a chain is Flip,
 * whose landing callback picks the next value and calls Flip again. The chains share m_running,
 * which Play sets and Closing clears, so they have no end of their own. Closing undoes what Play
 * changed, in a fixed order around the callback.
 */
#include "story/calendar/UIDialogCrushingDayChange.h"

#include <algorithm>

#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Image.h"
#include "framework/modules/GameManager.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

constexpr float kOpenFadeSeconds = 1.0f;
constexpr float kLandingTimeScale = 1.5f;

} // namespace

// A value equal to wrapAbove is kept, so 31 stays 31 while day 30 moved by 3 gives 33 % 31 = 2.
// With the steps used here a sum stays below twice the modulus, so the remainder is not 0.
int UIDialogCrushingDayChange::Advance(int value, int step, int wrapAbove, int modulus) {
    const int next = value + step;
    return next > wrapAbove && modulus > 0 ? next % modulus : next;
}

void UIDialogCrushingDayChange::Play(std::function<void()> action) {
    PreviousDate(lastMonth, lastDay, lastWeek, "UIDialogCrushingDayChange");
    // Read before the scale is forced to 1, and carried by the callback so that Closing can put it
    // back.
    const float oriScale = engine::Tweens::globalTimeScale();
    engine::Tweens::globalTimeScale(1.0f);
    HoldGameForDayChange();
    OpenUIBase();
    CallManager::Instance().PlaySFX(kSound, false);
    if (engine::Image* m = mask2.Get()) m->color({0, 0, 0, 0});
    if (engine::Image* m = mask1.Get()) {
        m->color({0, 0, 0, 1});
        engine::Tweens::Fade(*m, 0.0f, kOpenFadeSeconds);
    }
    PlayCameraRootClip("Cam_DayChange1");
    const engine::Ref<UIDialogCrushingDayChange> self(this);
    engine::Sequence& seq = engine::Tweens::NewSequence();
    seq.AppendInterval(kRunSeconds);
    // Without the mask an empty interval of the same length keeps Closing at 4.5 + 2 = 6.5 s.
    if (engine::Image* m = mask2.Get())
        seq.Append(engine::Tweens::Fade(*m, 1.0f, kFadeSeconds));
    else
        seq.AppendInterval(kFadeSeconds);
    seq.AppendCallback([self, oriScale, action = std::move(action)] {
        if (UIDialogCrushingDayChange* s = self.Get()) s->Closing(oriScale, action);
    });
    seq.SetTarget(*this);
    // Must be set before the three calls below, because Flip returns at once while it is false.
    m_running = true;
    DayChange(2);
    WeekChange(3);
    MonthChange(2);
}

void UIDialogCrushingDayChange::DayChange(int day) {
    // The order is delay, turn time, smallest and largest step, wrapAbove, modulus. One day flip
    // takes 0.04 + 0.08 + 0.08 / 1.5, about 0.17 s.
    static constexpr UnitRule kDay{0.04f, 0.08f, 2, 4, 31, 31};
    Flip(&UIDialogCrushingDayChange::dayUnit, &UIDialogCrushingDayChange::lastDay, kDay, day);
}

void UIDialogCrushingDayChange::WeekChange(int week) {
    static constexpr UnitRule kWeek{0.0f, 0.08f, 2, 4, 7, 7};
    Flip(&UIDialogCrushingDayChange::weekUnit, &UIDialogCrushingDayChange::lastWeek, kWeek, week);
}

void UIDialogCrushingDayChange::MonthChange(int month) {
    static constexpr UnitRule kMonth{0.08f, 0.1f, 1, 2, 12, 12};
    Flip(&UIDialogCrushingDayChange::monthUnit, &UIDialogCrushingDayChange::lastMonth, kMonth, month);
}

// The member pointers let one body serve all three units, and let the callbacks find the unit
// again through the screen reference instead of holding a raw pointer to it.
void UIDialogCrushingDayChange::Flip(FlapUnit UIDialogCrushingDayChange::*unitOf,
                                     int UIDialogCrushingDayChange::*lastOf, const UnitRule& rule, int target) {
    if (!m_running) return;
    FlapUnit& unit = this->*unitOf;
    unit.KillTurns(false);
    unit.Hinge({0, 0, 0});
    unit.ShowFront(false);
    unit.ShowFaces(this->*lastOf, target, weeks);
    engine::Tween* out = unit.Turn({90, 0, 0}, rule.time);
    if (!out) return;
    out->SetDelay(rule.delay);
    const engine::Ref<UIDialogCrushingDayChange> self(this);
    out->OnComplete([self, unitOf, lastOf, rule, target] {
        UIDialogCrushingDayChange* s = self.Get();
        if (!s || !s->m_running) return;
        FlapUnit& u = s->*unitOf;
        // The flap stands edge-on at 90 degrees here, so the change of face is not seen.
        u.ShowFront(true);
        engine::Tween* landing = u.Turn({180, 0, 0}, rule.time);
        if (!landing) return;
        landing->SetTimeScale(kLandingTimeScale);
        landing->OnComplete([self, unitOf, lastOf, rule, target] {
            UIDialogCrushingDayChange* screen = self.Get();
            if (!screen || !screen->m_running) return;
            // The landed value becomes the starting face of the next flip.
            screen->*lastOf = target;
            // For days, a roll of 0.5 gives 2 + int(1.5) = 3. A roll of exactly 1 would give 5,
            // which the min below brings back to 4.
            const float roll = engine::Tweens::detail::RandomValue();
            const int step =
                rule.minStep + static_cast<int>(roll * static_cast<float>(rule.maxStep - rule.minStep + 1));
            screen->Flip(unitOf, lastOf, rule,
                         Advance(target, std::min(step, rule.maxStep), rule.wrapAbove, rule.modulus));
        });
    });
}

void UIDialogCrushingDayChange::Closing(float oriTimeScale, const std::function<void()>& action) {
    engine::Tweens::globalTimeScale(oriTimeScale);
    // Cleared before the turns are killed, so that a turn callback running from here on cannot
    // start another flip.
    m_running = false;
    for (const FlapUnit* unit : {&monthUnit, &dayUnit, &weekUnit})
        unit->KillTurns(false);
    CloseUIBase();
    ReleaseGameAfterDayChange(false);
    if (action) action();
    GameManager::Instance().gameState = true;
}

void UIDialogCrushingDayChange::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    monthUnit.Read(f, "month", false);
    dayUnit.Read(f, "day", false);
    weekUnit.Read(f, "week", true);
    f.Bind("mask1", mask1);
    f.Bind("mask2", mask2);
    weeks = ReadWeekPictures(f);
}

} // namespace game
