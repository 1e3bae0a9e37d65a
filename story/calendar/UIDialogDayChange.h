#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"
#include "story/calendar/FlapUnit.h"

namespace engine {
class Image;
class Sequence;
class Sprite;
} // namespace engine

namespace game {

// The day-change screen: a split-flap calendar of month, day of month and weekday that flips from the
// day before to the new day, then fades to black and calls back (the calendar enters the stage there).
// - Play(month, day, week, …) is the ordinary change; Play(code, …) the scripted ones: 95, 96 and 99
//   flip through three dates, 97 and 98 rewind (the flaps race forward, glitch and run backward).
// - Each flip: the weekday first, then the day, then the month when it changes; a click (10142) as each
//   unit lands. The ordinary change calls back 5.1 s after it starts when the month flips.
// - From Show to Close the game is not playable, the chat is locked and hidden and the hub closed;
//   Close gives them back before the callback runs. Any code but 95 … 99 is logged and calls back at once.
class UIDialogDayChange : public UIBase {
public:
    static constexpr int kFlipSound = 10142;
    static constexpr int kOpenSound = 10141;

    FlapUnit monthUnit, dayUnit, weekUnit;
    engine::Ref<engine::Image> mask1;
    engine::Ref<engine::Image> mask2;
    engine::Ref<engine::Image> rgbOffset;
    std::vector<std::shared_ptr<engine::Sprite>> weeks;
    int lastMonth = 0, lastDay = 0, lastWeek = 0;
    std::vector<int> changeIDMonth, changeIDDay, changeIDWeek;
    int changeDir = 0;
    bool rgboffsetFollowState = false;
    float rgboffsetime = 0;

    void Play(int month, int day, int week, std::function<void()> action, int dir);
    void Play(int changeID, std::function<void()> action);
    int SetChangeLists(int changID, std::function<void()> action);
    void PlayBackTime(std::function<void()> action);
    void Show();
    void ShowReady();
    void Close(int month, int day, int week, float oriTimeScale);
    void SetContent(int lastMonth, int month, int lastDay, int day, int lastWeek, int week, int dir);

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    // One flip step into `seq`: weekday, day, and the month when `withMonth`.
    void AppendFlips(engine::Sequence& seq, int dir, float time, bool withMonth);
    void AppendListStep(engine::Sequence& seq, int from, int to, int dir, float time, float wait);
    void AppendClose(engine::Sequence& seq, int month, int day, int week, float oriScale, std::function<void()> action);
    engine::Tween* UnitTween(const FlapUnit& unit, int dir, float time);
    engine::Routine IE_RGBoffsetAnim();
    void Finish(int month, int day, int week, float oriTimeScale, const std::function<void()>& action);
};

} // namespace game
