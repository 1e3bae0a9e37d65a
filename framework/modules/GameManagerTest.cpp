/*
 * Builds the real game scene and steps it by frames and seconds to check start-up, the new-game
 * note, restoring of module records and game over. The fixture clears all singletons, writes a
 * small calendar table and records the names sent by the two trace events; a test then calls Start
 * and moves time on itself. Because singletons and events are static, each test depends on SetUp
 * and TearDown leaving nothing behind. Many checks sit just before or just after a delay, so the
 * number of steps taken between them is part of the test.
 */
#include "framework/modules/GameManager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "apps/bookshelf/BookShelfManager.h"
#include "apps/forum/BBSManager.h"
#include "apps/hub/BackGroundManager.h"
#include "apps/phone/PhoneManager.h"
#include "apps/secondpart/SecoundPartManager.h"
#include "apps/tv/TVManager.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/data/DataManager.h"
#include "framework/data/DataTestSupport.h"
#include "framework/data/ProtoManager.h"
#include "framework/input/InputCenter.h"
#include "framework/modules/EngineManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/TextImageManager.h"
#include "framework/ui/UIManager.h"
#include "frontend/lobby/GameModeChoise.h"
#include "frontend/save/SaveManager.h"
#include "frontend/save/UISaveLoad.h"
#include "frontend/settings/GameSettingManager.h"
#include "game/GameScenes.h"
#include "investigation/notebook/NoteBookManager.h"
#include "investigation/relationship/RelationshipManager.h"
#include "proto/DataRecords.pb.h"
#include "stage/camera/CameraManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/dialog/DialogManager.h"
#include "story/calendar/CalendarManager.h"
#include "story/characters/CharacterManager.h"
#include "story/choice/ChoiseManager.h"
#include "story/choice/GuidanceManager.h"
#include "story/choice/ObserveManager.h"
#include "story/script/CallManager.h"
#include "story/script/FlagStateManager.h"

namespace game {
namespace {

using Names = std::vector<std::string>;

// Whether each of the 22 scene managers has an instance, in the order game over clears them.
std::vector<bool> SceneManagerSlots() {
    // Asks HasInstance and not Instance(), since the latter would build the missing managers and
    // make every slot look filled.
    return {SoundManager::HasInstance(),     CallManager::HasInstance(),        PopupManager::HasInstance(),
            DialogManager::HasInstance(),    FlagStateManager::HasInstance(),   CameraManager::HasInstance(),
            ChoiseManager::HasInstance(),    ObserveManager::HasInstance(),     PhoneManager::HasInstance(),
            ChatManager::HasInstance(),      SecoundPartManager::HasInstance(), CalendarManager::HasInstance(),
            NoteBookManager::HasInstance(),  BookShelfManager::HasInstance(),   InputCenter::HasInstance(),
            BBSManager::HasInstance(),       TVManager::HasInstance(),          RelationshipManager::HasInstance(),
            CharacterManager::HasInstance(), BackGroundManager::HasInstance(),  TextImageManager::HasInstance(),
            GuidanceManager::HasInstance()};
}

// The id is the day's key and the position in the list is the event slot; a 0 holds a place
// without an event. The date is the same for all days, so tests must tell them apart by id.
data::Calendars Day(int id, std::vector<int> events) {
    data::Calendars day;
    day.set_id(id);
    day.set_date("1998/10/20/周二");
    for (int e : events)
        day.add_calendareventids(e);
    return day;
}

// The game scene as the executable builds it, over the shipped screen templates and a calendar table
// of the test's own.
class GameStartTest : public engine::testing::EngineFixture {
protected:
    // The singletons are cleared after the base set-up and before the table is written, so the
    // test starts from empty slots whatever ran before it.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Paths::SetInstallDir(MISTLIGHT_CONTENT_DIR);
        engine::Resources::ClearCache();
        ClearAll();
        // The rows differ in length on purpose, from one entry to five, to cover each way the
        // event lists are read.
        WriteCalendar(
            {Day(4, {1, 0, 0, 0, 9}), Day(5, {0}), Day(6, {3, 0}), Day(7, {1, 2, 3, 4}), Day(8, {0, 5, 0, 7, 9})});
        m_initToken = GameManager::onManagerInit.Subscribe([this](std::string_view n) { inits.emplace_back(n); });
        m_shutToken =
            GameManager::onManagerShutDown.Subscribe([this](std::string_view n) { shutdowns.emplace_back(n); });
    }
    // The events are static and the handlers capture this fixture, so they have to be unsubscribed
    // before it is destroyed.
    void TearDown() override {
        GameManager::onManagerInit.Unsubscribe(m_initToken);
        GameManager::onManagerShutDown.Unsubscribe(m_shutToken);
        EngineFixture::TearDown(); // destroys the scene (and the routines) before the managers go
        ClearAll();
    }
    // The calendar table is held outside the singletons that ResetGameSingletons empties, so it is
    // released separately.
    static void ClearAll() {
        ResetGameSingletons();
        DataManager<data::Calendars>::Release();
    }
    // Encodes each day on its own, joins the results into one list and writes that as the
    // Calendars file. The release comes after the write, so that a table loaded earlier is not
    // used in place of the new one.
    void WriteCalendar(const std::vector<data::Calendars>& days) {
        std::vector<std::string> encoded;
        for (const data::Calendars& d : days)
            encoded.push_back(ProtoManager<data::Calendars>::Data2Byte(d));
        data.WriteData("Calendars", testing::ListBytes(encoded));
        DataManager<data::Calendars>::Release();
    }
    // Builds the first scene directly instead of loading it, so the managers' Init calls have run
    // when this returns. Registering the scenes as well lets a later GameOver(2) load the game
    // again.
    void Start(CommandLine options = {}) {
        RegisterGameScenes(options);
        BuildGameScene(options);
    }
    // False means either that the day has no record or that the slot is not registered. Slots run
    // from 0 to 3, and calendarData must exist, so call it after Start.
    static bool Registered(int key, int slot) {
        const CalendarEventSaveData* d = CalendarManager::Instance().calendarData->calendarEventSaveDatas.Find(key);
        return d && d->isRegister[slot];
    }
    // Gives null if the hover mask or its image is missing, so tests assert the pointer before
    // they read the colour.
    static engine::Image* OverMask() {
        UIHoverMask* mask = DialogManager::Instance().uimask.Get();
        return mask ? mask->overMask.Get() : nullptr;
    }
    static GameModeChoise* NewGameNote() {
        EngineManager* em = EngineManager::Instance.Get();
        return em ? em->ogSelect.Get() : nullptr;
    }

    // A member named like the namespace does no harm: in a name such as data::Calendars, lookup
    // before the double colon ignores variables.
    testing::DataFolder data;
    Names inits;
    Names shutdowns;

private:
    uint64_t m_initToken = 0;
    uint64_t m_shutToken = 0;
};

// No frame is stepped before the checks, which shows that initialisation happens within Start. The
// 22 names leave out CallManager, which is fetched but has no Init call.
TEST_F(GameStartTest, StartUpInitialisesEveryManagerInOrderAndTablesTheTypedOnes) {
    Start();
    EXPECT_EQ(inits, (Names{"InputCenter",       "SoundManager",      "GuidanceManager",    "TextImageManager",
                            "CameraManager",     "FlagStateManager",  "PopupManager",       "DialogManager",
                            "BackGroundManager", "ChatManager",       "SecoundPartManager", "NoteBookManager",
                            "CalendarManager",   "PhoneManager",      "BookShelfManager",   "ChoiseManager",
                            "ObserveManager",    "BBSManager",        "TVManager",          "RelationshipManager",
                            "CharacterManager",  "GameSettingManager"}));

    // The map yields its entries in the order they were added, so this compares order as well as
    // content. The eleven types are those handed to Init in place of NULL_.
    std::vector<ModuleType> table;
    for (const auto& [type, record] : GameManager::Instance().moduleDatas)
        table.push_back(type);
    EXPECT_EQ(table, (std::vector<ModuleType>{ModuleType::Dialog, ModuleType::BackGround, ModuleType::Chat,
                                              ModuleType::SecoundPart, ModuleType::NoteBook, ModuleType::Calendar,
                                              ModuleType::Phone, ModuleType::BookShelf, ModuleType::Choise,
                                              ModuleType::BBS, ModuleType::Relationship}));

    // Viewers come into being in registration order; a shared layer keeps its first name and settings.
    std::vector<int> layers;
    for (const auto& [layer, viewer] : UIManager::Instance().uiviewers)
        layers.push_back(layer);
    EXPECT_EQ(layers, (std::vector<int>{125, 124, 99, 127, -10, 20, 80, 126, 119, 10, 19, 81, 82, 40, 190}));
    // Calendar and bookshelf share layer 10. CalendarManager is initialised first, so the viewer
    // carries its name and plane distance.
    UIViewer* shared = UIManager::Instance().GetViewer(10);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->owner().name(), "UIVIEWER LAYER:Calendar");
    EXPECT_FLOAT_EQ(shared->canvas()->planeDistance(), 350.0f);
    EXPECT_EQ(UIManager::Instance().GetViewer(20)->owner().layer(), "UIBackGround");
    EXPECT_EQ(UIManager::Instance().GetViewer(190)->owner().layer(), "UISetting");
    EXPECT_EQ(ChoiseManager::Instance().uiPhoneChoise->cursorType, InputCursorType::Phone);

    // Every screen of every viewer was made from its template.
    for (const auto& [layer, ref] : UIManager::Instance().uiviewers)
        for (const auto& [path, screen] : ref.Get()->uibases)
            EXPECT_TRUE(screen.Get()) << path;
    EXPECT_EQ(CharacterManager::Instance().moduleState(), ModuleState::Start);
    EXPECT_EQ(ChatManager::Instance().moduleState(), ModuleState::Shutdown);
}

// Checks the moments on both sides of the load delay. Before it the mask is opaque and no event is
// registered; after it day 7's first entry, 1, has filled slot 0 and the note is on screen.
TEST_F(GameStartTest, TimelineMasksAtOnceRegistersEventsAfterTheDelayAndShowsTheNewGameNote) {
    Start();
    StepFrames(2); // frame 0: managers; frame 1: engine start
    engine::Image* mask = OverMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->owner().activeSelf());
    EXPECT_FLOAT_EQ(mask->color().a, 1.0f);
    EXPECT_FALSE(Registered(7, 0));
    EXPECT_FALSE(GameManager::Instance().isGameEngineStart);

    StepSeconds(EngineManager::kLoadDelay);
    EXPECT_TRUE(Registered(7, 0));
    EXPECT_TRUE(GameManager::Instance().isGameEngineStart);
    // The two flags part here: the scene counts as running, and so polls input, while play itself
    // is still off.
    EXPECT_FALSE(GameManager::Instance().gameState); // play waits for the note's confirmation
    ASSERT_NE(NewGameNote(), nullptr);
    EXPECT_TRUE(NewGameNote()->owner().activeInHierarchy());
    EXPECT_EQ(PopupManager::Instance().savePopupsdata()->GetValue(PopupType::relationship), 1);
}

// A slot is registered when its entry exists and is not 0, for the first four entries of a list
// longer than one. Day 8 holds 0, 5, 0, 7, 9, so slots 1 and 3 are set and the 9 has no slot.
TEST_F(GameStartTest, UnlockAllEventsReadsListsOfTwoToFourOnlyAsFarAsTheyGo) {
    Start();
    StepFrames(2);
    StepSeconds(EngineManager::kLoadDelay);
    struct Case {
        int key;
        std::array<bool, 4> registered;
    };
    const Case cases[] = {
        {5, {false, false, false, false}}, // one entry: a day without events
        {6, {true, false, false, false}},  // two entries, the second 0
        {7, {true, true, true, true}},     // four entries
        {8, {false, true, false, true}},   // five: 0, 5, 0, 7 and the night, which is not read
    };
    // Checks all four slots of each day, so an event landing in a wrong slot fails as well as a
    // missing one.
    for (const Case& c : cases)
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(Registered(c.key, slot), c.registered[slot]) << "day key " << c.key << " slot " << slot;
}

// Plays two whole games in one test, so the second pass also relies on the first game over having
// cleared the managers.
TEST_F(GameStartTest, ConfirmingTheNoteStartsDayFourOrTheDeveloperStart) {
    struct Case {
        bool debug;
        int expectedDay;
    };
    for (const Case c : {Case{false, 4}, Case{true, 7}}) {
        SCOPED_TRACE(c.debug ? "developer start" : "new game");
        CommandLine options;
        options.debugStart = c.debug;
        options.debugDay = 7;
        options.debugStage = 2;
        options.debugLine = 12;
        // Scene 2 is registered anew on each pass to bring in that pass's options. The builder
        // captures them by value because the load happens in a later frame, not inside LoadScene.
        engine::SceneManager::Register(2, "Game", [options](engine::Scene&) { BuildGameScene(options); });
        engine::SceneManager::LoadScene(2);
        StepFrames(3);
        StepSeconds(EngineManager::kLoadDelay);
        // The key is pressed and released while the note is still appearing, and the note must
        // stay. Without the release, the later press would not be a new one.
        engine::Input::InjectKey(SDLK_SPACE, true); // before the note is fully shown: ignored
        StepFrames(2);
        engine::Input::InjectKey(SDLK_SPACE, false);
        ASSERT_NE(NewGameNote(), nullptr);
        EXPECT_TRUE(NewGameNote()->owner().activeSelf());
        StepSeconds(GameModeChoise::kShowTime);
        engine::Input::InjectKey(SDLK_SPACE, true);
        StepFrames(1);
        engine::Input::InjectKey(SDLK_SPACE, false);
        // The extra 0.05 s takes the test past the end of the hiding, so the checks do not fall on
        // its last frame.
        StepSeconds(GameModeChoise::kHideTime + 0.05);
        EXPECT_FALSE(NewGameNote()->owner().activeSelf());
        EXPECT_TRUE(GameManager::Instance().gameState);
        EXPECT_EQ(CalendarManager::Instance().calendarData->currentDay, c.expectedDay);
        // The developer start passes its line, 12, on to the chat; a new game leaves the value at
        // −1.
        EXPECT_EQ(EngineManager::Instance->preChatStartNum, c.debug ? 12 : -1);
        // With −1 nothing is loaded, so the next pass loads the scene itself. The 3 s cover the 2
        // s delay and the frames around it.
        GameManager::Instance().GameOver(-1);
        StepSeconds(3);
    }
}

// The wait in seconds is the given number divided by 900, so 1800 gives 2 s. The checks at 1.9 s
// and 2.1 s enclose that moment.
TEST_F(GameStartTest, WarmUpWaitsTheSaveTimeOverNineHundred) {
    Start();
    StepFrames(2);
    EngineManager* em = EngineManager::Instance.Get();
    ASSERT_NE(em, nullptr);
    engine::Routines::Start(MonoCenter::Instance.Get()->owner(), em->IE_GameWarm(1800)); // 2 s
    StepSeconds(1.9);
    EXPECT_FALSE(GameManager::Instance().gameState);
    StepSeconds(0.2);
    EXPECT_TRUE(GameManager::Instance().gameState);
    EXPECT_TRUE(GameManager::Instance().isGameEngineStart);
    engine::Routines::Start(MonoCenter::Instance.Get()->owner(), em->IE_GameWarm(0));
    StepFrames(1); // no warm-up: play is enabled one frame later
    EXPECT_TRUE(GameManager::Instance().gameState);
}

TEST_F(GameStartTest, RefeshModuleRestoresStatesAndSkipsTheChoiceRecord) {
    Start();
    StepFrames(2);
    // Each call makes a separate record, so no two modules share one.
    auto record = [](ModuleState state) {
        auto data = std::make_shared<ModuleData>();
        data->moduleState = state;
        return data;
    };
    engine::OrderedMap<ModuleType, std::shared_ptr<ModuleData>> saved;
    saved.SetValue(ModuleType::Calendar, record(ModuleState::Pause));
    saved.SetValue(ModuleType::BackGround, record(ModuleState::Start));
    saved.SetValue(ModuleType::Phone, record(ModuleState::Shutdown));
    // For this record and the two after it ModuleOf returns nullptr, so they must pass without
    // effect. The 99 stands for a type that no module uses.
    saved.SetValue(ModuleType::Choise, record(ModuleState::Start));
    saved.SetValue(ModuleType::NULL_, record(ModuleState::Start));
    saved.SetValue(static_cast<ModuleType>(99), record(ModuleState::Start));
    GameManager::Instance().RefeshModule(saved);

    EXPECT_EQ(CalendarManager::Instance().moduleState(), ModuleState::Pause);
    EXPECT_TRUE(CalendarManager::Instance().uicalendarList->isactive); // opened before the pause
    // BackGround and Phone cover the two plain states: one is started with its screen open, the
    // other stays shut down.
    EXPECT_EQ(BackGroundManager::Instance().moduleState(), ModuleState::Start);
    EXPECT_TRUE(BackGroundManager::Instance().uiBackGround->isactive);
    EXPECT_EQ(PhoneManager::Instance().moduleState(), ModuleState::Shutdown);
    EXPECT_EQ(ChoiseManager::Instance().moduleState(), ModuleState::Shutdown); // as its Init left it
    EXPECT_FALSE(ChoiseManager::Instance().uiChatNormalChoise->isactive);
}

TEST_F(GameStartTest, GameOverWithoutASceneShutsEverythingDownAndLoadsNothing) {
    Start();
    StepFrames(2);
    // Both references are taken before game over because the ways to reach these objects disappear
    // with the shut-down. They turn empty when their object is destroyed, which is what the later
    // checks read.
    engine::Ref<engine::SceneObject> hubObject(&MonoCenter::Instance.Get()->owner());
    engine::Ref<UIViewer> shared(UIManager::Instance().GetViewer(10)); // calendar and bookshelf
    // A 10 s tween moves this value from 0 to 1 and would still be running at game over. Killed
    // after a frame or two it stays below 0.1; run to completion it would be 1 and the callback
    // would have set the flag.
    float value = 0;
    bool completed = false;
    engine::Tweens::To(
        hubObject->transform(), [&value](engine::Transform&) { return value; },
        [&value](engine::Transform&, float v) { value = v; }, 1.0f, 10.0f)
        .OnComplete([&completed] { completed = true; });
    GameManager::Instance().GameOver(-1);
    EXPECT_FALSE(GameManager::Instance().isGameEngineStart);
    // The first wait in IE_GameOver is one frame, so two frames are enough to reach the killing of
    // the tweens and the start of the cover's fade.
    StepFrames(2);
    EXPECT_EQ(engine::Tweens::TotalActive(), 1u); // only the save/load cover's fade is left
    EXPECT_FALSE(completed) << "tweens are killed, not completed";
    EXPECT_LT(value, 0.1f);
    UISaveLoad* saveload = GameSettingManager::Instance().uiGameSetting->saveload.Get();
    ASSERT_NE(saveload, nullptr);
    engine::Image* cover = saveload->topMask.Get();
    // This is the length of the fade, but well short of the 2 s delay, so the cover is opaque
    // while all 22 managers still exist.
    StepSeconds(0.5);
    EXPECT_TRUE(cover->owner().activeInHierarchy()) << "the cover is drawn, not just switched on";
    EXPECT_TRUE(cover->canvas() && cover->canvas()->isActiveAndEnabled());
    EXPECT_FLOAT_EQ(cover->color().a, 1.0f);
    EXPECT_EQ(std::vector<bool>(22, true), SceneManagerSlots());

    // Brings the total to about 2.6 s, past the delay and the shut-down that follows it.
    StepSeconds(2.1);
    EXPECT_EQ(std::vector<bool>(22, false), SceneManagerSlots());
    // InputCenter is not among the 21 names, since the routine shuts it down directly without the
    // trace event. MonoCenter is listed although it has no slot among the 22.
    EXPECT_EQ(shutdowns, (Names{"GuidanceManager",   "MonoCenter",          "CameraManager",    "FlagStateManager",
                                "PopupManager",      "DialogManager",       "ChatManager",      "SecoundPartManager",
                                "NoteBookManager",   "CalendarManager",     "PhoneManager",     "BookShelfManager",
                                "ChoiseManager",     "BackGroundManager",   "ObserveManager",   "BBSManager",
                                "TVManager",         "RelationshipManager", "CharacterManager", "SoundManager",
                                "GameSettingManager"}));
    EXPECT_EQ(MonoCenter::Instance.Get(), nullptr);
    EXPECT_TRUE(hubObject); // the hub's object stays until the scene changes
    EXPECT_FALSE(shared);   // destroyed once, by whichever sharing module shut down first
    // The settings manager was shut down, which emptied its viewers, but its slot is not cleared.
    EXPECT_TRUE(GameSettingManager::HasInstance());
    EXPECT_TRUE(GameSettingManager::Instance().allViewers.empty());
    StepFrames(3);
    EXPECT_FALSE(engine::SceneManager::HasPendingLoad());
    EXPECT_TRUE(hubObject);
}

TEST_F(GameStartTest, ASecondGameFindsFreshManagersAndANewHub) {
    Start();
    StepFrames(2);
    // Marks the first game's chat manager. If the second game got the same instance back, the flag
    // would still be true below.
    ChatManager::Instance().lockChat = true;
    engine::Ref<engine::SceneObject> firstHub(&MonoCenter::Instance.Get()->owner());
    GameManager::Instance().GameOver(2);
    // The 2.5 s pass the shut-down delay, and the three frames leave time for the scene change and
    // the new start-up.
    StepSeconds(2.5);
    StepFrames(3);
    EXPECT_FALSE(firstHub); // went with the old scene
    ASSERT_NE(MonoCenter::Instance.Get(), nullptr);
    EXPECT_FALSE(ChatManager::Instance().lockChat);
    EXPECT_EQ(ChatManager::Instance().moduleState(), ModuleState::Shutdown);
    // Eleven again: Init empties the table and start-up fills it with the same types.
    EXPECT_EQ(GameManager::Instance().moduleDatas.size(), 11u);

    GameManager::Instance().GameOver(-1); // and the second game over shuts the fresh ones down
    StepSeconds(2.5);
    EXPECT_EQ(std::vector<bool>(22, false), SceneManagerSlots());
}

TEST_F(GameStartTest, RoutinesOnTheHubOutliveItsShutDown) {
    Start();
    MonoCenter* hub = MonoCenter::Instance.Get();
    ASSERT_NE(hub, nullptr);
    int steps = 0;
    // The counter comes in as a parameter because a coroutine copies its parameters into its own
    // frame, while captures stay in the lambda object, which might be gone when the routine
    // resumes.
    auto count = [](int* n) -> engine::Routine {
        for (;;) {
            ++*n;
            co_await engine::WaitFrames(1);
        }
    };
    engine::Routines::Start(hub->owner(), count(&steps));
    hub->ShutDown();
    StepFrames(3);
    // Start runs the first step at once and each of the three frames adds one, 1 + 3 = 4. Had the
    // hub's ShutDown stopped its routines, the count would have stayed at 1.
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(MonoCenter::Instance.Get(), nullptr);
}

// Start is not called, so there is no hub and GameOver returns before it starts a routine. Two
// frames later there must still be no load waiting, even though a real scene number was given.
TEST_F(GameStartTest, GameOverWithoutAGameIsRefused) {
    GameManager::Instance().GameOver(2); // no hub: logged, nothing starts
    StepFrames(2);
    EXPECT_FALSE(engine::SceneManager::HasPendingLoad());
}

} // namespace
} // namespace game
