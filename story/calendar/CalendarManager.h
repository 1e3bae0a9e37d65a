#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/OrderedMap.h"
#include "framework/modules/ModuleManagerBase.h"
#include "proto/DataRecords.pb.h"
#include "story/calendar/UICalendarBoard.h"
#include "story/calendar/UICalendarList.h"

namespace game {

// One day's event slots (0 … 3): 0 nothing, 1 complete, 2 registered.
struct CalendarEventSaveData {
    int day = 0;
    std::array<int, 4> eventState{};
    std::array<bool, 4> isRegister{};
};

// The calendar's saved state.
struct CalendarSaveData {
    engine::OrderedMap<int, CalendarEventSaveData> calendarEventSaveDatas;
    int currentDay = 0;
    std::string mounth;
    std::string day;
    int currentStageNum = 0;
};

// The calendar of days, stages and registered events. Script day d is day key d + 3; script stages
// 1 … 4 are event slots 0 … 3; stage 4 of a day is its night.
// - LoadDay takes a day key or a code: −1 the next day (the dial is reset), 97 the next day, 95, 96,
//   98, 99 the fixed keys 48, 41, 32, 25. Any other code above 94 is refused with a log line; so is a
//   key without a record: the day stays as it was. Empty days (one event id 0) are passed over, and the
//   first day with events shows the ordinary day-change screen.
// - Key 4 enters its stage at once; any other day enters it when the day-change screen calls back. A
//   load while a time screen plays is refused with a log line, so one screen enters one stage.
// - LoadDayStage lays out the board, the hub's date and floor, passes over an unregistered event stage
//   (except events 87 and 88) and starts the stage's chat. A slot that the day's list lacks reads as
//   event 0 (logged); a stage below 0 is logged and ignored, one above 4 does nothing.
// - LoadCalendarData adopts the saved object itself (a save compares it by identity) and re-enters the
//   saved day and stage without a chat.
// Closed after Init with a fresh state in which day 1, stage 4 is registered.
class CalendarManager : public ModuleManagerBase<CalendarManager> {
public:
    static constexpr int kFirstDay = 4;
    static constexpr int kNight = 4;

    Ref<UICalendarList> uicalendarList;
    Ref<UICalendarBoard> uicalendarBoard;
    std::shared_ptr<data::Calendars> currentCalendar;
    std::shared_ptr<data::CalendarsEvents> currentEvent;
    std::shared_ptr<CalendarSaveData> calendarData = std::make_shared<CalendarSaveData>();
    std::shared_ptr<engine::OrderedMap<int, int>> chatpopupsData = std::make_shared<engine::OrderedMap<int, int>>();
    int currentChapter = 0;
    int NextStageNum = 0;

    void Init(ModuleType type) override;
    void OpenModule() override;
    void CloseModule() override;
    void InitCalendar();
    void RegisterEvent(int day, int stage);
    void UnRegisterEvent(int day, int stage);
    void LoadDay(int day, bool autoLoad, bool iscrushing, int stageNum);
    void LoadDayStage(int stage, bool autoLoad);
    void LoadNextState();
    void CompleteEvent(int stage);
    void CompleteEvent(int day, int stage, const std::string& content);
    void SetChapterConfig(int chapter);
    void UpdateCalendarsViewer();
    void LoadCalendarData(std::shared_ptr<CalendarSaveData> saveData);

    // The day key a LoadDay code leads to from `currentDay`; false for a code above 94 that is not one
    // of 95 … 99. `resetDial` tells whether the dial goes back to its first stage.
    static bool ResolveDayCode(int code, int currentDay, int& key, bool& resetDial);
    // A record with exactly one event id, 0, marks a day without events.
    static bool IsEmptyDay(const data::Calendars& record);

private:
    CalendarEventSaveData* Slot(int day, int stage, int& slot, const char* operation);
    CalendarEventSaveData* Today();
    int EventIdOf(int stage) const;
    void PlayDayChange(int code, bool crushing);
    void ShowStageDate(int stage);
    void StartStageChat(bool autoLoad);
};

} // namespace game
