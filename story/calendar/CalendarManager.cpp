#include "story/calendar/CalendarManager.h"

#include "framework/data/DataManager.h"
#include "framework/modules/ModuleScreens.h"

namespace game {

void CalendarManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(10, "Calendar", 1, true));
    uicalendarList = AddScreen<UICalendarList>(uiviewerBase.Get(), "Calendar/UICalendarsList", 1);
    if (UICalendarList* list = uicalendarList.Get())
        uicalendarBoard = Ref<UICalendarBoard>(list->owner().GetComponent<UICalendarBoard>());
    SetPlaneDistance(uiviewerBase.Get(), 350);
    InitCalendar();
}

void CalendarManager::InitCalendar() {
    calendarData = std::make_shared<CalendarSaveData>();
    if (auto days = DataManager<data::Calendars>::GetDictionary())
        for (const auto& [key, record] : *days) calendarData->calendarEventSaveDatas.SetValue(key, {key, {}, {}});
    RegisterEvent(1, 4);
    CloseModule();
}

void CalendarManager::OpenModule() {
    ModuleBase::OpenModule();
    OpenScreen(uicalendarList);
}

void CalendarManager::CloseModule() {
    ModuleBase::CloseModule();
    CloseScreen(uicalendarList);
}

CalendarEventSaveData* CalendarManager::Slot(int day, int stage, int& slot, const char* operation) {
    const int key = day + 3;
    slot = stage - 1;
    CalendarEventSaveData* data = calendarData ? calendarData->calendarEventSaveDatas.Find(key) : nullptr;
    if (!data || slot < 0 || slot > 3) {
        engine::Log::Warning(std::string("CalendarManager: ") + operation + " of day " + std::to_string(day) +
                             " stage " + std::to_string(stage) + " skipped: no such day or slot");
        return nullptr;
    }
    return data;
}

void CalendarManager::RegisterEvent(int day, int stage) {
    int slot = 0;
    CalendarEventSaveData* data = Slot(day, stage, slot, "RegisterEvent");
    if (!data) return;
    data->isRegister[slot] = true;
    data->eventState[slot] = 2;
    if (day + 3 - calendarData->currentDay <= 3) UpdateCalendarsViewer();
}

void CalendarManager::UnRegisterEvent(int day, int stage) {
    int slot = 0;
    CalendarEventSaveData* data = Slot(day, stage, slot, "UnRegisterEvent");
    if (!data) return;
    data->isRegister[slot] = false;
    data->eventState[slot] = 0;
    if (day + 3 - calendarData->currentDay <= 3) UpdateCalendarsViewer();
}

void CalendarManager::LoadDay(int day, bool, bool, int stageNum) {
    std::shared_ptr<data::Calendars> record = DataManager<data::Calendars>::GetData(day);
    if (!record) {
        engine::Log::Warning("CalendarManager: no calendar day " + std::to_string(day) + "; the day is not loaded");
        return;
    }
    currentCalendar = record;
    calendarData->currentDay = day;
    calendarData->currentStageNum = stageNum < 0 ? 0 : stageNum;
}

} // namespace game
