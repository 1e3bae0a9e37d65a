/*
 * Moves the story through calendar days and their stages. LoadDay turns a day code into a table
 * key, passes empty days and plays a day change, whose callback enters LoadDayStage. That either
 * starts the stage's chat or, for an unregistered stage, goes through LoadNextState to the
 * following one. `calendarData` holds the current day, stage and slot flags of each day, and
 * `currentCalendar` must be the record of that same day. Changes to the day or to registrations
 * are drawn by UpdateCalendarsViewer, with today in the middle column.
 */
#include "story/calendar/CalendarManager.h"

#include "apps/hub/BackGroundManager.h"
#include "apps/hub/UISmokePopup.h"
#include "apps/phone/PhoneManager.h"
#include "framework/data/DataManager.h"
#include "framework/data/PoolManager.h"
#include "framework/modules/EngineManager.h"
#include "framework/modules/ModuleScreens.h"
#include "framework/sound/SoundManager.h"
#include "framework/util/Extensions.h"
#include "investigation/notebook/NoteBookManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/dialog/DialogManager.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

constexpr int kScriptedEventA = 87;
constexpr int kScriptedEventB = 88;

// These events are entered without being registered, and LoadDayStage leaves `NextStageNum` as it
// was for them.
bool IsScriptedEvent(int id) {
    return id == kScriptedEventA || id == kScriptedEventB;
}

// The hub floor of a stage: stages 0 … 2 on floor 1, stage 3 on floor 2, the night on floor 3.
int FloorOf(int stage) {
    if (stage <= 2) return 1;
    return stage == 3 ? 2 : 3;
}

void Warn(const std::string& message) {
    engine::Log::Warning("CalendarManager: " + message);
}

} // namespace

void CalendarManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(10, "Calendar", 1, true));
    uicalendarList = AddScreen<UICalendarList>(uiviewerBase.Get(), "Calendar/UICalendarsList", 1);
    if (UICalendarList* list = uicalendarList.Get())
        uicalendarBoard = Ref<UICalendarBoard>(list->owner().GetComponent<UICalendarBoard>());
    SetPlaneDistance(uiviewerBase.Get(), 350);
    // Comes after the screens exist, because registering an event in it already redraws them.
    InitCalendar();
}

void CalendarManager::InitCalendar() {
    UICalendarEvent::LoadSprite();
    // Each day of the table gets an entry with its flags unset. Slot and Today find only days
    // entered here or restored from a save.
    calendarData = std::make_shared<CalendarSaveData>();
    if (auto days = DataManager<data::Calendars>::GetDictionary())
        for (const auto& [key, record] : *days)
            calendarData->calendarEventSaveDatas.SetValue(key, {key, {}, {}});
    // Day 1, stage 4 is key 4, slot 3 (see Slot).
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

// Turns the callers' numbering, where stages count from 1 and days lie 3 below the table key, into
// an entry and a slot: day 1, stage 4 becomes key 4, slot 3. `slot` is written even on failure and
// may then be out of range, so callers test the returned pointer before using it.
CalendarEventSaveData* CalendarManager::Slot(int day, int stage, int& slot, const char* operation) {
    const int key = day + 3;
    slot = stage - 1;
    CalendarEventSaveData* data = calendarData ? calendarData->calendarEventSaveDatas.Find(key) : nullptr;
    if (!data || slot < 0 || slot > 3) {
        Warn(std::string(operation) + " of day " + std::to_string(day) + " stage " + std::to_string(stage) +
             " skipped: no such day or slot");
        return nullptr;
    }
    return data;
}

CalendarEventSaveData* CalendarManager::Today() {
    return calendarData ? calendarData->calendarEventSaveDatas.Find(calendarData->currentDay) : nullptr;
}

void CalendarManager::RegisterEvent(int day, int stage) {
    int slot = 0;
    CalendarEventSaveData* data = Slot(day, stage, slot, "RegisterEvent");
    if (!data) return;
    // The flag is what makes LoadDayStage stop at this stage instead of passing it over.
    data->isRegister[slot] = true;
    data->eventState[slot] = 2;
    // The screens reach 3 days ahead. With current day 10, key 13 redraws them and key 14 does not
    // need to.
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

// Codes 0 to 94 are table keys themselves, and −1 and 95 to 99 are special. On day 10 both −1 and
// 97 give key 11, but only −1 asks for the dial to be reset. When it returns false, `key` is left
// untouched.
bool CalendarManager::ResolveDayCode(int code, int currentDay, int& key, bool& resetDial) {
    resetDial = code == -1;
    switch (code) {
    case -1:
    case 97:
        key = currentDay + 1;
        return true;
    case 95:
        key = 48;
        return true;
    case 96:
        key = 41;
        return true;
    case 98:
        key = 32;
        return true;
    case 99:
        key = 25;
        return true;
    default:
        break;
    }
    if (code > 94 || code < 0) return false;
    key = code;
    return true;
}

// Empty means exactly one event id, and that id 0; a record listing no ids at all does not count.
bool CalendarManager::IsEmptyDay(const data::Calendars& record) {
    return record.calendareventids_size() == 1 && record.calendareventids(0) == 0;
}

// The refusals come first, so a rejected call leaves the current day, chapter and music alone.
// `autoLoad` or `iscrushing` makes it go on into a stage; with neither, only the day, its chapter
// and the screens change.
void CalendarManager::LoadDay(int day, bool autoLoad, bool iscrushing, int stageNum) {
    if (!calendarData) calendarData = std::make_shared<CalendarSaveData>();
    int key = 0;
    bool resetDial = false;
    if (!ResolveDayCode(day, calendarData->currentDay, key, resetDial)) {
        Warn("day code " + std::to_string(day) + " is neither a day key nor -1 or 95 to 99; the day is not loaded");
        return;
    }
    if (DialogManager::HasInstance() && DialogManager::Instance().TimeScreenPlaying()) {
        Warn("day " + std::to_string(key) + " is not loaded while a time screen plays");
        return;
    }
    // Empty days are passed one by one; the record is found before anything changes, so a run of empty
    // days past the table's end leaves the day as it was.
    int target = key;
    // If keys 10 and 11 are empty and 12 is not, `target` ends at 12 while `key` stays 10 for the
    // chapter loop below.
    std::shared_ptr<data::Calendars> record = DataManager<data::Calendars>::GetData(target);
    while (record && IsEmptyDay(*record))
        record = DataManager<data::Calendars>::GetData(++target);
    if (!record) {
        Warn("no calendar day " + std::to_string(target) + "; the day stays " +
             std::to_string(calendarData->currentDay));
        return;
    }
    CallManager::Instance().StopBGM();
    // Each empty day passed over applies its chapter and loads the next one as code −1 would.
    for (int passed = key; passed < target; ++passed)
        if (auto empty = DataManager<data::Calendars>::GetData(passed)) SetChapterConfig(empty->chapter());
    // The caller's wishes applied to the empty day, so they are dropped: even a call that asked
    // for no stage now plays the ordinary day change and starts at stage 0.
    if (target != key) {
        day = -1;
        autoLoad = true;
        iscrushing = false;
        stageNum = -1;
        resetDial = true;
    }
    if (resetDial && DialogManager::HasInstance()) DialogManager::Instance().ResetTimeZoom();
    // Day and record change together, before the redraw, which counts its columns from
    // `currentDay`.
    calendarData->currentDay = target;
    currentCalendar = record;
    SetChapterConfig(record->chapter());

    if (BackGroundManager::HasInstance())
        if (UIBackGround* hub = BackGroundManager::Instance().uiBackGround.Get()) hub->ClearChatPopupCharacters();
    UpdateCalendarsViewer();
    // LoadCalendarData relies on this return: the saved stage number stays as it was and it enters
    // the stage itself.
    if (!autoLoad && !iscrushing) return;

    if (autoLoad && PhoneManager::HasInstance())
        for (auto& [character, inform] : PhoneManager::Instance().characterInforms)
            if (inform.linkState) {
                PhoneManager::Instance().SetPhonePopupValue(character, -1);
                inform.linkState = false;
            }

    calendarData->currentStageNum = iscrushing || stageNum < 0 ? 0 : stageNum;
    // The first day has no day before it to change from, so its stage is entered at once.
    if (target == kFirstDay) {
        LoadDayStage(calendarData->currentStageNum, true);
        return;
    }
    // The code is passed on, not the key, because it selects which day-change screen plays.
    PlayDayChange(day, iscrushing);
}

void CalendarManager::PlayDayChange(int code, bool crushing) {
    // The stage is read when the screen calls back, not now, so the callback carries no copy that
    // could go stale.
    auto enter = [] {
        CalendarManager& calendar = CalendarManager::Instance();
        if (calendar.calendarData) calendar.LoadDayStage(calendar.calendarData->currentStageNum, true);
    };
    CallManager& call = CallManager::Instance();
    if (crushing) {
        // Crushing wins over the code. Otherwise 95 to 99 play a screen chosen by code, and plain
        // keys and −1 show the date of `currentCalendar`, which LoadDay has set by now.
        call.PlayCrushingDayChange(enter);
    } else if (code > 94) {
        call.PlayDayChange(code, enter);
    } else {
        int month = 0, dayOfMonth = 0, week = 0;
        StringExtension::SpliteTimeData(currentCalendar->date(), month, dayOfMonth, week);
        call.PlayDayChange(month, dayOfMonth, week, enter);
    }
}

// The upper end is checked here; a negative stage has to be turned away by the caller, as
// LoadDayStage does.
int CalendarManager::EventIdOf(int stage) const {
    if (!currentCalendar) return 0;
    if (stage >= currentCalendar->calendareventids_size()) {
        Warn("day " + std::to_string(currentCalendar->id()) + " lists no event for stage " + std::to_string(stage) +
             "; it reads as none");
        return 0;
    }
    return currentCalendar->calendareventids(stage);
}

// Enters a stage of the current day. `autoLoad` is true when the story moves forward and false
// when a save is restored; a restored stage is never passed over and does not start its chat by
// itself.
void CalendarManager::LoadDayStage(int stage, bool autoLoad) {
    SoundManager::Instance().ShutBGM();
    // LoadNextState after the night arrives here with a stage beyond it. The day then waits, with
    // the music already stopped, for another LoadDay.
    if (stage > kNight) return;
    if (stage < 0 || !currentCalendar || !calendarData) {
        Warn("stage " + std::to_string(stage) + " is not entered: no such stage or no current day");
        return;
    }
    if (autoLoad) chatpopupsData = nullptr;
    ShowStageDate(stage);

    const int id = EventIdOf(stage);
    CallManager::Instance().CallLoadFloorPopup(FloorOf(stage));
    const CalendarEventSaveData* today = Today();
    const bool scripted = IsScriptedEvent(id);
    // With only stage 3 registered, entering at 0 completes 0, 1 and 2 in turn and stops at 3. A
    // day without an entry counts as wholly unregistered. The recursion ends because each pass
    // raises the stage by one and stages above 3 are not tested.
    if (stage <= 3 && !scripted && autoLoad && !(today && today->isRegister[static_cast<size_t>(stage)])) {
        // An unregistered stage is completed and passed over.
        calendarData->currentStageNum = stage;
        LoadNextState();
        return;
    }
    if (!scripted) {
        // Looks ahead for the stage that passing over would reach: at stage 0 with 2 and 3
        // registered it is 2, and with none registered it is the night.
        NextStageNum = kNight;
        for (int s = stage + 1; s <= 3; ++s)
            if (today && today->isRegister[static_cast<size_t>(s)]) {
                NextStageNum = s;
                break;
            }
    }
    currentEvent = DataManager<data::CalendarsEvents>::GetData(id);
    // Without a record no chat starts and the stored stage number stays, though the date and floor
    // have already changed.
    if (!currentEvent) return;
    calendarData->currentStageNum = stage;
    StartStageChat(autoLoad);
}

// Needs `currentCalendar` and `calendarData`, which LoadDayStage has checked.
void CalendarManager::ShowStageDate(int stage) {
    const StringExtension::TimeParts date = StringExtension::SpliteTimeData(currentCalendar->date());
    calendarData->mounth = date.mounth;
    calendarData->day = date.day;
    if (UICalendarList* list = uicalendarList.Get()) list->SetMonth(date.mounth);
    if (UICalendarBoard* board = uicalendarBoard.Get())
        if (UICalendarBoardItem* column = board->Column(3))
            for (int slot = 0; slot <= 3; ++slot) {
                // At stage 1, slot 0 is checked, slot 1 current and slots 2 and 3 still to come.
                // At night all four stay checked.
                UICalendarEvent::CalendarCurrentState look = UICalendarEvent::CalendarCurrentState::isChecked;
                if (stage < kNight && slot == stage) look = UICalendarEvent::CalendarCurrentState::isCurrent;
                if (stage < kNight && slot > stage) look = UICalendarEvent::CalendarCurrentState::isWilldo;
                if (UICalendarEvent* card = column->Event(slot)) card->SetState(look);
            }
    if (BackGroundManager::HasInstance())
        if (UIBackGround* hub = BackGroundManager::Instance().uiBackGround.Get())
            hub->SetCalendarDate(date.mounth, date.day, date.CNweek, stage);
}

// `currentEvent` must be set, since it is dereferenced at once.
void CalendarManager::StartStageChat(bool autoLoad) {
    const data::CalendarsEvents& event = *currentEvent;
    // The thinking badge shows only while the stage has a thinking chat.
    if (event.thinkselfchat().empty())
        UISmokePopup::InitSmokeChat("", 0);
    else if (event.thinkselfnum_size() == 0)
        Warn("event " + std::to_string(event.id()) + " names a thinking chat without a line; no thinking badge");
    else
        UISmokePopup::InitSmokeChat(event.thinkselfchat(), event.thinkselfnum(0));
    ChatManager& chat = ChatManager::Instance();
    // A restored stage only offers its popup; starting the chat is left for later.
    if (!autoLoad) {
        chat.CallPopup(currentEvent);
        return;
    }
    // A start line of 0 counts as no chat, like an empty name or an empty list.
    const bool hasCards = !event.chatname().empty() && event.chatstartnum_size() > 0 && event.chatstartnum(0) != 0;
    CallManager& call = CallManager::Instance();
    if (!event.prechatname().empty()) {
        // A start number set on the engine manager overrides the record's: 5 there and 1 in the
        // event starts at 5. Here −1 means not set.
        const int start = EngineManager::Instance ? EngineManager::Instance->preChatStartNum : -1;
        call.CallChat(ChatType::PreConversation, event.prechatname(), start != -1 ? start : event.prechatnum(), nullptr,
                      false);
        // After a pre-conversation the cards appear at once only if the event's first popup
        // character is named.
        if (hasCards && event.chatstartcharapopup_size() > 0 && !event.chatstartcharapopup(0).empty())
            chat.CallPopup(currentEvent);
        return;
    }
    // An event with `trigger` set does not start its chat here, but its popup is still called
    // below.
    if (!event.trigger() && hasCards)
        call.CallChat(ChatType::Conversation, event.chatname(), event.chatstartnum(0), nullptr, false);
    // No saving sign here: the stage entry writes no save, and the sign never shows without one.
    chat.CallPopup(currentEvent);
}

void CalendarManager::LoadNextState() {
    if (!calendarData) return;
    // Completion uses the stored stage, so it has to come before the increment.
    CompleteEvent(calendarData->currentStageNum);
    calendarData->currentStageNum += 1;
    LoadDayStage(calendarData->currentStageNum, true);
}

// Works on today, in the middle column. The night has no slot, so leaving it through LoadNextState
// returns here without a warning.
void CalendarManager::CompleteEvent(int stage) {
    if (stage < 0 || stage > 3) return;
    if (CalendarEventSaveData* today = Today()) today->eventState[static_cast<size_t>(stage)] = 1;
    if (UICalendarBoard* board = uicalendarBoard.Get())
        if (UICalendarBoardItem* column = board->Column(3)) column->CompleteEvent(stage, "");
}

// Unlike RegisterEvent, this takes the table key itself and a stage counted from 0. It also marks
// the slot as registered.
void CalendarManager::CompleteEvent(int day, int stage, const std::string& content) {
    CalendarEventSaveData* data = calendarData ? calendarData->calendarEventSaveDatas.Find(day) : nullptr;
    if (!data || stage < 0 || stage > 3) {
        Warn("CompleteEvent of day " + std::to_string(day) + " stage " + std::to_string(stage) +
             " skipped: no such day or slot");
        return;
    }
    data->eventState[static_cast<size_t>(stage)] = 1;
    data->isRegister[static_cast<size_t>(stage)] = true;
    // The flags are kept for any day in the data, but only a week is on the board: with current
    // day 10, day 12 is column 5 and day 14 is not drawn.
    const int offset = day - calendarData->currentDay;
    if (offset < -3 || offset > 3) return;
    if (UICalendarBoard* board = uicalendarBoard.Get())
        if (UICalendarBoardItem* column = board->Column(offset + 3)) column->CompleteEvent(stage, content);
}

void CalendarManager::SetChapterConfig(int chapter) {
    // Days of one chapter follow each other, so the notebook and pools are touched only when the
    // chapter changes.
    if (chapter == currentChapter) return;
    currentChapter = chapter;
    if (NoteBookManager::HasInstance()) NoteBookManager::Instance().UnlockChapterNoteBook(chapter);
    EngineManager* engineManager = EngineManager::Instance.Get();
    PoolManager* pools = engineManager ? engineManager->backGroundPools.Get() : nullptr;
    if (!pools) return;
    engineManager->backGroundPool = pools->ActivePool(chapter);
    // Chapter 1 has no chapter before it whose pool could be put away.
    if (chapter > 1) pools->DeactivePool(chapter - 1);
}

void CalendarManager::UpdateCalendarsViewer() {
    if (!calendarData) return;
    UICalendarList* list = uicalendarList.Get();
    UICalendarBoard* board = uicalendarBoard.Get();
    if (!list && !board) return;
    for (int column = 0; column < 7; ++column) {
        // Day 10 fills the seven columns with keys 7 to 13. Near the ends of the table a key may
        // have no record, and the column is then given null.
        const int key = calendarData->currentDay - 3 + column;
        std::shared_ptr<data::Calendars> record = DataManager<data::Calendars>::GetData(key);
        if (list)
            if (UICalendarListItem* item = list->Column(column)) item->Init(record.get());
        if (board)
            if (UICalendarBoardItem* item = board->Column(column))
                item->InitCalendarBoardItemDetial(record.get(), calendarData->calendarEventSaveDatas.Find(key));
    }
}

void CalendarManager::LoadCalendarData(std::shared_ptr<CalendarSaveData> saveData) {
    if (!saveData) {
        Warn("no saved calendar; the calendar is not restored");
        return;
    }
    // Replaces the whole calendar before LoadDay, which reads the current day from it.
    calendarData = std::move(saveData);
    LoadDay(calendarData->currentDay, false, false, -1);
    // Past the night (its chat over, the day not yet ended) the hub stays upstairs, as it did then.
    if (calendarData->currentStageNum > kNight)
        CallManager::Instance().CallLoadFloorPopup(FloorOf(kNight));
    else
        LoadDayStage(calendarData->currentStageNum, false);
    // Comes last because both LoadDay and LoadDayStage stop the music.
    if (BackGroundManager::HasInstance() && BackGroundManager::Instance().moduleState() == ModuleState::Start &&
        calendarData->currentStageNum == kNight)
        CallManager::Instance().PlayBGM(2);
}

} // namespace game
