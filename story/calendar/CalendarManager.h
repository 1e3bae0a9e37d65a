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
// 1 … 4 are event slots 0 … 3. A day or stage outside the table is logged and skipped.
// Closed after Init with a fresh state in which day 1, stage 4 is registered.
// FIXME: keeps the state and the registrations; loads no day from its table yet.
class CalendarManager : public ModuleManagerBase<CalendarManager> {
public:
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
    // A save's calendar becomes the live one; its day and stage are loaded again without starting a chat.
    void LoadCalendarData(std::shared_ptr<CalendarSaveData> data);
    void UpdateCalendarsViewer() {}

private:
    CalendarEventSaveData* Slot(int day, int stage, int& slot, const char* operation);
};

} // namespace game
