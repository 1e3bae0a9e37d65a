#include "story/calendar/CalendarManager.h"

#include "framework/data/DataManager.h"
#include "framework/modules/ModuleScreens.h"
#include "story/script/CallManager.h"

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
        for (const auto& [key, record] : *days)
            calendarData->calendarEventSaveDatas.SetValue(key, {key, {}, {}});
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

void CalendarManager::LoadDay(int day, bool autoLoad, bool iscrushing, int stageNum) {
    std::shared_ptr<data::Calendars> record = DataManager<data::Calendars>::GetData(day);
    if (!record) {
        engine::Log::Warning("CalendarManager: no calendar day " + std::to_string(day) + "; the day is not loaded");
        return;
    }
    currentCalendar = record;
    calendarData->currentDay = day;
    calendarData->currentStageNum = stageNum < 0 ? 0 : stageNum;
    // FIXME: no day-change screen and no empty-day skipping yet; a load enters the stage at once.
    if (autoLoad || iscrushing) LoadDayStage(calendarData->currentStageNum, true);
}

// FIXME: enters the next registered stage, its event and its chat only. The board, the hub's date, the
// thinking popup and the hub chat popup are not updated yet.
void CalendarManager::LoadDayStage(int stage, bool autoLoad) {
    if (stage > 4 || stage < 0 || !currentCalendar) return;
    if (stage >= currentCalendar->calendareventids_size()) {
        engine::Log::Warning("CalendarManager: day " + std::to_string(calendarData->currentDay) + " has no slot " +
                             std::to_string(stage) + "; the stage is not loaded");
        return;
    }
    const int id = currentCalendar->calendareventids(stage);
    // The hub floor of the stage: stages 0 to 2 on floor 1, stage 3 on floor 2, the night on floor 3.
    CallManager::Instance().CallLoadFloorPopup(stage <= 2 ? 1 : stage == 3 ? 2 : 3);
    const CalendarEventSaveData* today = calendarData->calendarEventSaveDatas.Find(calendarData->currentDay);
    const bool scripted = id == 87 || id == 88;
    if (stage <= 3 && !scripted && autoLoad && !(today && today->isRegister[static_cast<size_t>(stage)])) {
        calendarData->currentStageNum = stage;
        LoadNextState();
        return;
    }
    if (!scripted) {
        NextStageNum = 4;
        for (int s = stage + 1; s <= 3; ++s)
            if (today && today->isRegister[static_cast<size_t>(s)]) {
                NextStageNum = s;
                break;
            }
    }
    currentEvent = DataManager<data::CalendarsEvents>::GetData(id);
    if (!currentEvent) return;
    calendarData->currentStageNum = stage;
    if (!autoLoad) return;
    CallManager& call = CallManager::Instance();
    if (!currentEvent->prechatname().empty()) {
        call.CallChat(ChatType::PreConversation, currentEvent->prechatname(), currentEvent->prechatnum(), nullptr,
                      false);
        return;
    }
    if (!currentEvent->trigger() && !currentEvent->chatname().empty() && currentEvent->chatstartnum_size() > 0 &&
        currentEvent->chatstartnum(0) != 0)
        call.CallChat(ChatType::Conversation, currentEvent->chatname(), currentEvent->chatstartnum(0), nullptr, false);
}

void CalendarManager::LoadNextState() {
    const int stage = calendarData->currentStageNum;
    if (CalendarEventSaveData* today = calendarData->calendarEventSaveDatas.Find(calendarData->currentDay);
        today && stage >= 0 && stage <= 3)
        today->eventState[static_cast<size_t>(stage)] = 1;
    calendarData->currentStageNum = stage + 1;
    LoadDayStage(calendarData->currentStageNum, true);
}

void CalendarManager::LoadCalendarData(std::shared_ptr<CalendarSaveData> data) {
    if (!data) return;
    calendarData = std::move(data);
    currentCalendar = DataManager<data::Calendars>::GetData(calendarData->currentDay);
    if (!currentCalendar) {
        engine::Log::Warning("CalendarManager: saved day " + std::to_string(calendarData->currentDay) +
                             " is not in the calendar; no day is loaded");
        return;
    }
    LoadDayStage(calendarData->currentStageNum, false);
}

} // namespace game
