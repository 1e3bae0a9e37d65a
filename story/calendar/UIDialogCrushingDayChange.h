#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"
#include "story/calendar/FlapUnit.h"

namespace engine {
class Image;
class Sprite;
} // namespace engine

namespace game {

// The crushing day change: the split-flap calendar runs away. The day jumps by 2 … 4, the weekday by
// 2 … 4 and the month by 1 … 2 at every flip, over and over, under one sound (49, played once); after
// 4.5 s the screen fades to black for 2 s, calls back (the calendar enters stage 0) and only then
// makes the game playable again.
// - The flip chains belong to the screen: they stop when it closes or goes, and a later play starts
//   new ones from the day before the then current day.
class UIDialogCrushingDayChange : public UIBase {
public:
    static constexpr int kSound = 49;
    static constexpr float kRunSeconds = 4.5f;
    static constexpr float kFadeSeconds = 2.0f;

    FlapUnit monthUnit, dayUnit, weekUnit;
    engine::Ref<engine::Image> mask1;
    engine::Ref<engine::Image> mask2;
    std::vector<std::shared_ptr<engine::Sprite>> weeks;
    int lastMonth = 0, lastDay = 0, lastWeek = 0;
    const std::vector<int> longMonth{1, 3, 5, 7, 8, 10, 12};
    const std::vector<int> shortMonth{4, 6, 9, 11};

    void Play(std::function<void()> action);
    void DayChange(int day);
    void WeekChange(int week);
    void MonthChange(int month);
    // The value after `value` moved on by `step`: above `wrapAbove` it is taken modulo `modulus`.
    static int Advance(int value, int step, int wrapAbove, int modulus);

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    struct UnitRule {
        float delay, time;
        int minStep, maxStep, wrapAbove, modulus;
    };
    void Flip(FlapUnit UIDialogCrushingDayChange::*unit, int UIDialogCrushingDayChange::*last, const UnitRule& rule,
              int target);
    void Closing(float oriTimeScale, const std::function<void()>& action);
    bool m_running = false;
};

} // namespace game
