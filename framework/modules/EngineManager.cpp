/*
 * Brings the game scene up and moves it into play, either from a save or as a new game. Awake
 * prepares the pools and then has GameManager build the game. EngineStart later starts IE_LoadDay,
 * which waits, registers the calendar's events and calls StartNewData. From there a save goes
 * through IE_GameWarm, while a new game waits on its first screen until GameStart. Both ways end
 * by setting GameManager's gameState, and the remaining methods are developer shortcuts.
 */
#include "framework/modules/EngineManager.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "apps/bookshelf/BookShelfManager.h"
#include "apps/hub/BackGroundManager.h"
#include "devtools/DebugAutoLoad.h"
#include "engine/app/Time.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Pool.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/DataManager.h"
#include "framework/data/PoolManager.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/ui/PopupManager.h"
#include "frontend/lobby/GameModeChoise.h"
#include "frontend/save/SaveManager.h"
#include "frontend/settings/GameSettingManager.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "investigation/notebook/NoteBookManager.h"
#include "proto/DataRecords.pb.h"
#include "stage/dialog/DialogManager.h"
#include "story/calendar/CalendarManager.h"
#include "story/characters/CharacterManager.h"
#include "story/script/CallManager.h"

namespace game {

namespace {

constexpr const char* kBackGroundPools = "Prefabs/BackGroundPools";

// The chapters' background pools as the content lays them out, else one empty pool per chapter. An
// install without the template is a plain one (test folders); a template that does not load is logged.
PoolManager& MakeBackGroundPools(engine::SceneObject& parent) {
    std::string error;
    // The error text is used only when the load fails and the file exists, which separates a
    // broken template from an install that has none.
    if (std::shared_ptr<const engine::Template> tmpl = engine::Resources::LoadTemplate(kBackGroundPools, &error)) {
        engine::SceneObject* object = engine::Templates::Instantiate(tmpl, &parent);
        if (PoolManager* pools = object ? object->GetComponent<PoolManager>() : nullptr) return *pools;
        engine::Log::Warning(std::string("EngineManager: ") + kBackGroundPools +
                             " makes no PoolManager; the chapters get empty pools");
        // Removes the unusable instance, so it does not stay under the parent beside the empty
        // pools made below.
        if (object) object->Destroy();
    } else if (std::filesystem::exists(engine::Paths::installDir() + "/" + kBackGroundPools + ".json")) {
        engine::Log::Warning(std::string("EngineManager: ") + kBackGroundPools + ": " + error);
    }
    return engine::SceneObject::Create("BackGroundPools", &parent).AddComponent<PoolManager>();
}

} // namespace

void EngineManager::Awake() {
    // Instance and the pools are set before GameManager's Init and GameStart, so whatever those
    // two calls run can already reach them.
    Instance = engine::Ref<EngineManager>(this);
    if (!backGroundPools) backGroundPools = engine::Ref<PoolManager>(&MakeBackGroundPools(owner()));
    if (!closeUpPool) closeUpPool = std::make_unique<engine::Pool>("CloseUpPool", &owner());
    // The story starts in chapter 1; a chapter change switches the pool later.
    if (!backGroundPool)
        if (PoolManager* pools = backGroundPools.Get()) backGroundPool = pools->ActivePool(1);
    GameManager& gm = GameManager::Instance();
    gm.Init();
    gm.GameStart();
}

void EngineManager::OnDestroy() {
    // Only the manager that Instance points to may clear it; if a newer one has taken over in
    // Awake, its entry stays.
    if (Instance.Get() == this) Instance.Reset();
}

void EngineManager::Update() {
    // Adds the frame's time on every Update, without asking whether isGameEngineStart or gameState
    // is set.
    GameManager::Instance().gameTime += engine::Time::deltaTime();
}

void EngineManager::EngineStart() {
    testchara = CharacterManager::Instance().PlayerCharacter();
    engine::Routines::Start(owner(), IE_LoadDay());
    UIGameSettingPopup::settingLock = false;
    UIGameSettingPopup::SetActive(true);
}

// Runs on this object and keeps a fixed order: mask first, then the delay, then event
// registration, and only then the save or the new game, so the events are registered before either
// begins.
engine::Routine EngineManager::IE_LoadDay() {
    CallManager::Instance().CallOverMask(1, 0);
    co_await engine::WaitSeconds(kLoadDelay);
    UnlockAllEvents();
    StartNewData();
    // Reached on every path through StartNewData, including the unreadable save, so the overlay
    // does not stay over the dialog.
    if (engine::SceneObject* loading = Loading.Get()) loading->SetActive(false);
    co_await engine::WaitFrames(1);
}

void EngineManager::UnlockAllEvents() {
    std::shared_ptr<DataTable<data::Calendars>> days = DataManager<data::Calendars>::GetDictionary();
    if (!days) {
        engine::Log::Warning("EngineManager: no calendar table; no event is registered");
        return;
    }
    CallManager& call = CallManager::Instance();
    for (const auto& [id, day] : *days) {
        if (!day || day->calendareventids_size() < 2) continue; // one entry marks a day without events
        // Lists hold five entries (four stages and the night); a shorter one is read as far as it goes.
        const int slots = std::min(day->calendareventids_size(), 4);
        // Slots count from 0 but stages from 1, and the registered day is the table id minus 3. A
        // day with id 4 and the list 0, 7, 0, 0, 9 gives one call, for day 1 and stage 2; the
        // fifth entry lies beyond the four slots.
        for (int slot = 0; slot < slots; ++slot)
            if (day->calendareventids(slot) != 0) call.CallCalendarEventRegister(day->id() - 3, slot + 1);
    }
}

void EngineManager::TellUnreadableSave() {
    UIGameSettingDialog* dialog =
        GameSettingManager::HasInstance() ? GameSettingManager::Instance().uiSettingDialog.Get() : nullptr;
    // Without a settings manager or its dialog there is no way to show the message, so the game
    // goes back to the title at once.
    if (!dialog) {
        GameManager::Instance().GameOver(1);
        return;
    }
    // The start's black over-mask takes every click; nothing is restored under it now.
    CallManager::Instance().CallOverMask(0, 0);
    // The single answer runs the same GameOver(1) as the path without a dialog. The callback
    // captures nothing, so it does not depend on this manager still being alive when the player
    // answers.
    dialog->Set(
        kUnreadableSave, UIGameSettingDialog::SettingDialogType::SingleYes, [] { GameManager::Instance().GameOver(1); },
        nullptr, true);
}

void EngineManager::StartNewData() {
    SaveManager& save = SaveManager::Instance();
    // A name in currentDataName means that a save was chosen; an empty one means a new game.
    if (!save.currentDataName.empty()) {
        // A failed load leaves before any screen is closed or the warm-up starts, so gameState is
        // not set from here.
        if (!save.Load()) {
            TellUnreadableSave();
            return;
        }
        UIGameSettingPopup::SetActive(true);
        if (UIBase* film = DialogManager::Instance().uiFileMask.Get()) film->CloseUIBase();
        // Hides the parent of the new-game screen, and with it everything else under that parent,
        // since a loaded save skips that step.
        if (GameModeChoise* select = ogSelect.Get())
            if (engine::SceneObject* parent = select->owner().parent()) parent->SetActive(false);
        // The warm-up runs on the hub's object, not on this one, so it needs a MonoCenter in the
        // scene. The wait time is read only after Load has succeeded.
        if (MonoCenter* hub = MonoCenter::Instance.Get())
            engine::Routines::Start(hub->owner(), IE_GameWarm(save.waittime));
        return;
    }
    UIGameSettingPopup::SetActive(false);
    if (GameModeChoise* select = ogSelect.Get())
        select->Init();
    else
        engine::Log::Warning("EngineManager: no new-game screen in the scene; the first day cannot be confirmed");
    PopupManager::Instance().SetPopupValue(PopupType::relationship, true, 1, true);
    // Marks the engine as started while gameState waits for GameStart; a loaded save sets both
    // together in IE_GameWarm.
    GameManager::Instance().isGameEngineStart = true;
}

// The cast keeps fractions of a second: 450 gives 0.5 s, where integer division would give 0, and
// 1800 gives 2 s. The flags are set before the mask is changed, so play is already on when the
// scene shows.
engine::Routine EngineManager::IE_GameWarm(int time) {
    // Milliseconds to seconds by the warm-up divisor; the text-speed setting does not apply here.
    co_await engine::WaitSeconds(static_cast<double>(time) / kWarmDivisor);
    GameManager& gm = GameManager::Instance();
    gm.isGameEngineStart = true;
    gm.gameState = true;
    CallManager::Instance().CallOverMask(0, 1);
}

void EngineManager::GameStart() {
    CallManager& call = CallManager::Instance();
    call.CallOverMask(0, 1);
    // A DebugAutoLoad in the scene replaces the normal first day with its own day, stage and
    // starting line.
    if (DebugAutoLoad* debug = DebugAutoLoad::Instance.Get()) {
        CalendarManager::Instance().LoadDay(debug->day, true, false, debug->stage);
        preChatStartNum = debug->startNum;
        // Both the hub background and its next-stage control may be absent, so each is tested
        // before use.
        if (UIBackGround* hub = BackGroundManager::Instance().uiBackGround.Get())
            if (UINextStage* next = hub->floor1nextStage.Get()) next->SetChange(0);
        // The developer start stands on the floor of its stage (the night upstairs).
        call.CallLoadFloorPopup(debug->stage <= 2 ? 1 : debug->stage == 3 ? 2 : 3);
    } else {
        call.CallDay(4);
    }
    // Set last, after either branch has started its day.
    GameManager::Instance().gameState = true;
}

void EngineManager::BTN_CallChat() {
    CallManager::Instance().CallChat(ChatType::Conversation, "Day1Stage1", 1, nullptr, false);
}

void EngineManager::BTN_CallUnlockNoteQuestion() {
    // Each press offers the next id, starting from 1. The counter moves on even when there is no
    // question page to take the id.
    if (UINoteBookQuestion* questions = NoteBookManager::Instance().notebookQuestion.Get())
        questions->AddQuestion(questionID);
    ++questionID;
}

// Works like the question button but with its own counter, so clues and questions advance
// separately.
void EngineManager::BTN_CallUnlockNoteClue() {
    if (UINoteBookClue* clues = NoteBookManager::Instance().notebookClue.Get()) clues->AddClue(clueID);
    ++clueID;
}

void EngineManager::BTN_CallUnlockBook() {
    for (int id : {1, 2, 3})
        BookShelfManager::Instance().AddBook(id, false);
}

void EngineManager::UnlockAllNote() {
    NoteBookManager& notebook = NoteBookManager::Instance();
    // The table and the notebook page are both tested once before the loop; if either is missing,
    // clues are skipped and the questions below are still tried.
    if (auto clues = DataManager<data::NoteClue>::GetDictionary(); clues && notebook.notebookClue)
        for (const auto& [id, clue] : *clues)
            notebook.notebookClue.Get()->AddClue(id);
    if (auto questions = DataManager<data::NoteQuestion>::GetDictionary(); questions && notebook.notebookQuestion)
        for (const auto& [id, question] : *questions)
            notebook.notebookQuestion.Get()->AddQuestion(id);
}

} // namespace game
