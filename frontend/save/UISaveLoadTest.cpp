/*
 * Checks the save/load panel, its cards and its pad navigation against the real game scene, with
 * saves written to a folder of the test's own. Two plain tests cover pure functions; the others go
 * through the fixture, which builds the scene in Start, prepares slots with Seed or SeedDamaged
 * and opens the panel with Open. Time moves only by StepFrames and StepSeconds, so a check made
 * right after a call sees the state before slides and fades have run. SaveLoadPadTest adds a
 * virtual pad and reads the focus from the button manager. The managers are process-wide
 * singletons and are cleared around each test.
 */
#include "frontend/save/UISaveLoad.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/input/VirtualPad.h"
#include "engine/render/Material.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/FaultyFileLayer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/DataTestSupport.h"
#include "framework/modules/GameManager.h"
#include "framework/ui/UIButtonChoose.h"
#include "framework/ui/UIButtonChooseGroup.h"
#include "framework/ui/UIManager.h"
#include "frontend/lobby/StartLobby.h"
#include "frontend/save/ButtonsManagerSaveLoad.h"
#include "frontend/save/SaveManager.h"
#include "frontend/save/UISaveLoadItem.h"
#include "frontend/settings/GameSettingManager.h"
#include "game/CommandLine.h"
#include "game/GameScenes.h"

namespace game {
namespace {

// A calendar record of the day key, stage and the date the card shows.
save::GameSaveData Record(int day, int stage, const std::string& month, const std::string& date,
                          bool secondPart = false) {
    // Play time 3725 s is 1 h, 2 min and 5 s, which the card shows as 01:02:05. The format is set
    // to the current one so that the record counts as readable.
    save::GameSaveData r;
    r.set_format(SaveManager::kSaveFormat);
    r.set_time("2026/12/29 15:30");
    r.set_gametime(3725.0f);
    r.set_issecondparton(secondPart);
    r.mutable_calendarsavedata()->set_currentday(day);
    r.mutable_calendarsavedata()->set_currentstagenum(stage);
    r.mutable_calendarsavedata()->set_mounth(month);
    r.mutable_calendarsavedata()->set_day(date);
    return r;
}

// Slot 0 has a label of its own and 44 is the last slot on the nine pages. The date cases surround
// the all-clear rule from each side: the right day with stage 2, and the day after with stage 3,
// both still give a date.
TEST(UISaveLoadItemText, LabelsAndTheInGameDate) {
    EXPECT_EQ(UISaveLoadItem::Label(0), "自动存档");
    EXPECT_EQ(UISaveLoadItem::Label(1), "NO.1");
    EXPECT_EQ(UISaveLoadItem::Label(44), "NO.44");
    struct Case {
        int day, stage;
        const char* expected;
    };
    const int last = SaveManager::kAllClearDay;
    const Case cases[] = {{4, 1, "10月  20日"},
                          {last, 2, "10月  20日"},
                          {last, 3, "通关模式"},
                          {last, 4, "通关模式"},
                          {last + 1, 3, "10月  20日"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.stage));
        EXPECT_EQ(UISaveLoadItem::StageText(Record(c.day, c.stage, "10", "20")), c.expected);
    }
}

// Action3Tab is a pure function, so the walk is checked without a scene. In the game with an
// all-clear save it runs save, load, chapter and back to save; without one it swaps save and load.
// In the lobby it does not lead to save, so with no all-clear save load stays on load. Delete mode
// gives -1, no tab.
TEST(ButtonsManagerSaveLoadTable, Action3WalksTheTabsByInstanceAllClearAndMode) {
    using T = SaveLoadType;
    struct Case {
        bool lobby, allClear;
        T mode;
        int tab; // 0 save, 1 load, 2 chapter, -1 none
    };
    const Case cases[] = {
        {false, true, T::save, 1},    {false, true, T::load, 2},    {false, true, T::chapter, 0},
        {false, false, T::save, 1},   {false, false, T::load, 0},   {false, false, T::chapter, 0},
        {true, true, T::save, 1},     {true, true, T::load, 2},     {true, true, T::chapter, 1},
        {true, false, T::save, 1},    {true, false, T::load, 1},    {true, false, T::chapter, 1},
        {false, true, T::Delete, -1}, {true, false, T::Delete, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lobby) + std::to_string(c.allClear) + std::to_string(static_cast<int>(c.mode)));
        EXPECT_EQ(ButtonsManagerSaveLoad::Action3Tab(c.lobby, c.allClear, c.mode), c.tab);
    }
}

// The game scene over the shipped templates, with saves in a fresh writable folder.
class SaveLoadPanelTest : public engine::testing::EngineFixture {
protected:
    // The base fixture comes up first. Cached resources and shared preferences are then dropped,
    // so that neither templates nor a last-save key from an earlier test reach this one.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Paths::SetInstallDir(MISTLIGHT_INSTALL_DATA_DIR);
        engine::Resources::ClearCache();
        engine::Preferences::ResetShared();
        ClearAll();
    }
    // The pad is released while the engine is still up, and the managers are cleared only after
    // the base fixture has shut down.
    void TearDown() override {
        m_pad.reset();
        EngineFixture::TearDown();
        ClearAll();
        engine::Preferences::ResetShared();
    }
    // These objects outlive a single test in the same process; a manager left over would bring its
    // slot list and dialog into the next scene.
    static void ClearAll() {
        GameManager::Instance().ClearManagers();
        GameManager::Clear();
        GameSettingManager::Clear();
        SaveManager::Clear();
        UIManager::Clear();
        StartLobby::ScreenOriResolution = {0, 0};
    }
    // Scenes are registered before the game scene is built, and two frames let its components come
    // up. Panel, Item and Dialog dereference what this creates, so call it first.
    void Start() {
        CommandLine options;
        RegisterGameScenes(options);
        BuildGameScene(options);
        StepFrames(2);
        ASSERT_NE(UISaveLoad::Instance.Get(), nullptr);
    }
    static SaveManager& Saves() { return SaveManager::Instance(); }
    static UISaveLoad& Panel() { return *UISaveLoad::Instance.Get(); }
    // The index is the card's place on the page, not the slot: on page 6, Item(0) is slot 25.
    static UISaveLoadItem& Item(int i) { return *Panel().items[static_cast<size_t>(i)].Get(); }
    static UIGameSettingDialog& Dialog() { return *GameSettingManager::Instance().uiSettingDialog.Get(); }
    // An empty string means that no dialog is open, which is how the tests check that no question
    // was asked.
    static std::string DialogText() {
        const UIGameSettingDialog& d = Dialog();
        return d.isactive && d.content ? d.content->text() : "";
    }
    static bool CrossShown(int i) { return Item(i).btn_close && Item(i).btn_close->owner().activeSelf(); }
    // A tween of whatever kind on the card's transform counts, so ask only when no page change is
    // running.
    static bool Wobbles(int i) { return engine::Tweens::IsTweening(Item(i).transform()); }
    // Stores a record for `slot` and names it in the list.
    static void Seed(int slot, const save::GameSaveData& record) {
        // The list is loaded before it is changed, then saved, so the name is added to what is on
        // disk. The record goes in first and the name after it. The panel reads names through
        // SaveManager, so a slot may also be seeded while the panel is open.
        Saves().LoadList();
        ASSERT_TRUE(Saves().store().Put(std::to_string(slot), record));
        Saves().saveDataList.SetValue(slot, std::to_string(slot));
        ASSERT_TRUE(Saves().SaveList());
    }
    // Names `slot` in the list over bytes that do not decode.
    void SeedDamaged(int slot) {
        // The file is written past the store, which would only write a proper record. Its folder
        // may not exist yet in a fresh test, so it is made first. The name in the list is what
        // makes the slot damaged and not empty.
        Saves().LoadList();
        ASSERT_TRUE(engine::FileLayer::Posix().MakeDirectory(data.folder() / "GameSaves"));
        ASSERT_TRUE(
            engine::FileLayer::Posix().Write(data.folder() / ("GameSaves/" + std::to_string(slot)), "\xff\xff"));
        Saves().saveDataList.SetValue(slot, std::to_string(slot));
        ASSERT_TRUE(Saves().SaveList());
    }
    // Opens the panel as the menu's buttons do, over the open menu.
    void Open(SaveLoadType type) {
        // The menu module is opened once; a later call in the same test finds it started and goes
        // straight to the panel.
        GameSettingManager& settings = GameSettingManager::Instance();
        if (settings.moduleState() != ModuleState::Start) {
            settings.OpenModule();
            StepSeconds(0.3);
        }
        Panel().OpenUIBase(type);
        // 0.6 s covers the card's 0.5 s fade and the frame it waits before it.
        StepSeconds(0.6); // the cards fade in
    }
    // Entry i stands for page i + 1. Without the pages object the result is empty and fails the
    // comparison with nine entries.
    std::vector<bool> PageButtonsShown() const {
        std::vector<bool> shown;
        engine::SceneObject* pages = Panel().pages.Get();
        for (size_t i = 0; pages && i < pages->childCount(); ++i)
            shown.push_back(pages->GetChild(i)->activeSelf());
        return shown;
    }

    // A member, so the folder is still there while TearDown clears the managers.
    testing::DataFolder data;
    // Null except in the pad tests.
    std::unique_ptr<engine::VirtualPad> m_pad;
};

// Slots 0 and 1 hold records, 2 is damaged and 3 is not named, so one page shows the three looks
// side by side. Slot 1 is also the all-clear and second-content case.
TEST_F(SaveLoadPanelTest, OpeningShowsPageOneWithFilledEmptyAndDamagedSlots) {
    Start();
    Seed(0, Record(4, 1, "10", "20"));
    Seed(1, Record(SaveManager::kAllClearDay, 3, "10", "28", true));
    SeedDamaged(2);
    Open(SaveLoadType::load);
    EXPECT_TRUE(Panel().isOpen());
    EXPECT_EQ(Panel().currentPage, 1);
    EXPECT_EQ(Item(0).t_Num->text(), "自动存档");
    EXPECT_EQ(Item(4).t_Num->text(), "NO.4");
    EXPECT_TRUE(Item(0).info->activeSelf());
    EXPECT_EQ(Item(0).t_Stage->text(), "10月  20日");
    EXPECT_EQ(Item(0).t_GameTime->text(), "01:02:05");
    EXPECT_EQ(Item(1).t_Stage->text(), "通关模式");
    EXPECT_EQ(Item(1).mode->sprite(), Item(1).modeSpites[0]); // saved with the second content on
    EXPECT_EQ(Item(0).mode->sprite(), Item(0).modeSpites[1]);
    EXPECT_TRUE(Item(1).state);
    EXPECT_FLOAT_EQ(Item(1).currentMat->GetFloat("_Dissloveamount"), 1.0f);
    // The damaged slot is not an empty one: it says so, with no thumbnail and no mode icon.
    EXPECT_TRUE(Item(2).damaged);
    EXPECT_FALSE(Item(2).info->activeSelf());
    EXPECT_EQ(Item(2).t_Empty->text(), UISaveLoadItem::kDamagedText);
    EXPECT_FALSE(Item(2).mode->owner().activeSelf());
    EXPECT_EQ(Item(3).t_Empty->text(), "空");
    EXPECT_EQ(Item(3).currentData, nullptr);

    // Page 6 starts at slot (6 - 1) * 5 = 25.
    Panel().BTN_ShowPage(6);
    StepSeconds(2);
    EXPECT_EQ(Panel().currentPage, 6);
    EXPECT_EQ(Item(0).t_Num->text(), "NO.25");
    Panel().CloseUIBase();
    EXPECT_FALSE(Panel().isOpen());
    // Opening again after page 6 has to return to page 1, whatever page was left.
    Open(SaveLoadType::save);
    EXPECT_EQ(Panel().currentPage, 1);
    EXPECT_EQ(Item(0).t_Num->text(), "自动存档");
}

// An odd page puts itself in the middle of the five buttons where it can: page 5 shows 3 to 7,
// page 7 shows 5 to 9. Pages 3 and 9 sit at the limits, with first buttons 1 and 5. An even page
// keeps the window it finds, so the steps depend on their order: page 8 comes after 9 and still
// shows 5 to 9.
TEST_F(SaveLoadPanelTest, ThePageButtonWindowMovesOnOddPagesAndTheArrowsStopAtTheEnds) {
    Start();
    Open(SaveLoadType::load);
    struct Step {
        int page;
        int first; // first page button shown; five show
        bool left, right;
    };
    const Step steps[] = {{1, 1, false, true}, {3, 1, true, true},  {4, 1, true, true}, {5, 3, true, true},
                          {7, 5, true, true},  {9, 5, true, false}, {8, 5, true, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.page);
        Panel().BTN_ShowPage(s.page);
        StepSeconds(1.5);
        std::vector<bool> expected(9, false);
        for (int p = s.first; p < s.first + 5; ++p)
            expected[p - 1] = true;
        EXPECT_EQ(PageButtonsShown(), expected);
        EXPECT_EQ(Panel().leftPage->interactable(), s.left);
        EXPECT_EQ(Panel().rightPage->interactable(), s.right);
        // The mark is moved by making it a child of the current page's button.
        EXPECT_EQ(Panel().pageMark->owner().parent(), Panel().pages->GetChild(static_cast<size_t>(s.page - 1)));
    }
    // The last step left page 8, so one arrow to the left gives 7.
    Panel().BTN_SelectPage(-1);
    StepSeconds(1.5);
    EXPECT_EQ(Panel().currentPage, 7);
}

// Follows one animated change from page 1 to 2. Two frames in, tabs and cards are locked and a
// direct BTN_SetState is refused as well, so the guard is not only in the tab buttons.
TEST_F(SaveLoadPanelTest, AnAnimatedPageChangeLocksTabsAndCardsUntilTheLastCardIsFilled) {
    Start();
    Open(SaveLoadType::load);
    Panel().BTN_ShowPage(2);
    StepFrames(2);
    EXPECT_TRUE(Panel().IsSliding());
    for (const engine::Ref<UIButtonChoose>& tab : Panel().triggerButtons)
        EXPECT_FALSE(tab->canUse);
    EXPECT_FALSE(Item(0).canUse);
    Panel().BTN_SetState(static_cast<int>(SaveLoadType::Delete)); // ignored while it slides
    EXPECT_EQ(Panel().isSave, SaveLoadType::load);
    // Just past the 0.75 s slide the fifth card is still at its start depth of -1000; a second
    // later it stands at 0 and the locks are off.
    StepSeconds(0.8);
    EXPECT_FLOAT_EQ(Item(4).transform().localPosition().z, UISaveLoad::kItemDepth); // the last card rises last
    StepSeconds(1.0);
    EXPECT_TRUE(Item(4).canUse);
    EXPECT_FLOAT_EQ(Item(4).transform().localPosition().z, 0.0f);
    for (const engine::Ref<UIButtonChoose>& tab : Panel().triggerButtons)
        EXPECT_TRUE(tab->canUse);
}

// PointerClick is called directly, so canUse plays no part and the checks meet the card's own
// rules. Slot 0 stays unchanged in save mode but loads in load mode.
TEST_F(SaveLoadPanelTest, TheAutomaticSaveOnlyLoadsAndALoadNamesTheSaveAndStartsAgain) {
    Start();
    Seed(0, Record(4, 1, "10", "20"));
    Open(SaveLoadType::save);
    Item(0).PointerClick();
    EXPECT_EQ(DialogText(), "");
    Item(3).PointerClick(); // empty: saved at once, no question
    EXPECT_EQ(DialogText(), "");
    // Long enough for the 0.1 s fade-out, the save, the 0.5 s fade-in and the frames between them.
    StepSeconds(1);
    EXPECT_EQ(Saves().SlotName(3), "3");
    EXPECT_TRUE(Item(3).info->activeSelf());
    EXPECT_NE(Item(3).currentData, nullptr);
    EXPECT_EQ(engine::Preferences::Shared().GetString(SaveManager::kLastSaveKey), "3");

    Panel().BTN_SetState(static_cast<int>(SaveLoadType::load));
    StepFrames(1);
    Item(2).PointerClick(); // an empty slot loads nothing
    // Still empty although slot 3 was just saved: saving sets the last-save key, and only starting
    // a game names the current save.
    EXPECT_EQ(Saves().currentDataName, "");
    Item(0).PointerClick();
    EXPECT_EQ(Saves().currentDataName, "0");
    // Starting the game switches the panel's button manager off, so the pad no longer drives the
    // panel.
    EXPECT_FALSE(Panel().btnsMgrSaveLoad->enabled());
}

// Answers the question once with no and once with yes. Records are compared by pointer: the cache
// hands out the same object until the slot is saved again, so an equal pointer shows that nothing
// was written.
TEST_F(SaveLoadPanelTest, OverwritingAsksFirstAndNoLeavesTheSlotAsItWas) {
    Start();
    Seed(1, Record(4, 1, "10", "20"));
    SeedDamaged(2);
    Open(SaveLoadType::save);
    const std::shared_ptr<const save::GameSaveData> before = Item(1).currentData;
    Item(1).PointerClick();
    EXPECT_NE(DialogText().find("是否覆盖当前存档？"), std::string::npos);
    Dialog().no->PointerClick();
    StepSeconds(1);
    EXPECT_EQ(Item(1).currentData, before);
    EXPECT_EQ(Saves().LoadData("1"), before);

    // The slot has no record to lose, yet its name is in use, so the card asks before it writes.
    Item(2).PointerClick(); // a damaged slot asks too; yes saves over it
    EXPECT_NE(DialogText().find("是否覆盖当前存档？"), std::string::npos);
    Dialog().yes->PointerClick();
    StepSeconds(1);
    EXPECT_FALSE(Item(2).damaged);
    EXPECT_NE(Item(2).currentData, nullptr);
    EXPECT_EQ(Saves().StateOf(2), SaveManager::SlotState::Filled);
}

// An empty currentDataName and a button manager still enabled show together that no game was
// started, not merely that a message came up.
TEST_F(SaveLoadPanelTest, ADamagedSlotRefusesToLoadAndSaysSo) {
    Start();
    SeedDamaged(2);
    Open(SaveLoadType::load);
    Item(2).PointerClick();
    EXPECT_EQ(DialogText(), UISaveLoadItem::kUnreadableText);
    EXPECT_EQ(Saves().currentDataName, "");
    EXPECT_TRUE(Panel().btnsMgrSaveLoad->enabled());
}

TEST_F(SaveLoadPanelTest, AFailedSaveKeepsWhatTheSlotShowedAndSaysSo) {
    Start();
    Seed(1, Record(4, 1, "10", "20"));
    Open(SaveLoadType::save);
    const std::shared_ptr<const save::GameSaveData> before = Item(1).currentData;
    // From here the saves go through a file layer whose rename fails. It is put in after the panel
    // has opened, so the slot was filled through the ordinary files.
    engine::testing::FaultyFileLayer faulty(data.folder().path());
    faulty.failRename = true;
    Saves().UseFiles(faulty);
    Item(1).PointerClick();
    Dialog().yes->PointerClick();
    // Covers the 0.1 s fade-out and the frame after the save, when the card restores its old
    // record and reports the failure.
    StepSeconds(0.3);
    EXPECT_EQ(DialogText(), UISaveLoadItem::kSaveFailedText);
    EXPECT_EQ(Item(1).currentData, before);
    EXPECT_EQ(Item(1).t_Stage->text(), "10月  20日");
    // Lets the restored card finish fading in before the files are switched back.
    StepSeconds(1);
    Saves().UseFiles(engine::FileLayer::Posix());
    save::GameSaveData stored;
    // Reads the store itself, not the cached record, to show that the bytes on disk are those from
    // before the failed save.
    ASSERT_TRUE(Saves().store().Get("1", stored));
    EXPECT_EQ(stored.SerializeAsString(), before->SerializeAsString());
}

// Five slots cover the cases: 0 is named but automatic, 1 holds a record, 3 is damaged, 2 and 4
// are empty. Only 1 and 3 wobble and show a cross, because a name is enough and the record need
// not be readable.
TEST_F(SaveLoadPanelTest, DeleteModeWobblesNamedSlotsButTheAutomaticSaveAndACrossDeletes) {
    Start();
    Seed(0, Record(4, 1, "10", "20"));
    Seed(1, Record(4, 1, "10", "20"));
    SeedDamaged(3);
    Open(SaveLoadType::save);
    Panel().BTN_SetState(static_cast<int>(SaveLoadType::Delete));
    StepFrames(2);
    EXPECT_EQ(Panel().isSave, SaveLoadType::Delete);
    EXPECT_EQ(Panel().oriType, SaveLoadType::save);
    const bool crosses[] = {false, true, false, true, false};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CrossShown(i), crosses[i]);
        EXPECT_EQ(Wobbles(i), crosses[i]);
    }
    Item(0).PointerClick(); // the automatic save is not deleted by a click either
    EXPECT_EQ(Saves().SlotName(0), "0");
    // Deletes without a dialog, so the empty name, the still card and the empty text can be
    // checked without stepping time.
    Item(3).btn_close->Press();
    EXPECT_EQ(Saves().SlotName(3), "");
    EXPECT_FALSE(Wobbles(3));
    EXPECT_FALSE(CrossShown(3));
    EXPECT_EQ(Item(3).t_Empty->text(), "空");
    Item(1).btn_close->Press();
    EXPECT_EQ(Saves().StateOf(1), SaveManager::SlotState::Empty);

    // Delete mode was entered from save, and oriType says so, but this button still ends in load.
    Panel().BTN_Quitebutton(); // leaves delete mode into load
    StepFrames(1);
    EXPECT_EQ(Panel().isSave, SaveLoadType::load);
    EXPECT_FALSE(Wobbles(1));
}

// Slot 98 lies beyond the nine pages and serves only as the all-clear mark. The panel is closed
// and opened again around Seed, because opening is what shows or hides the tab.
TEST_F(SaveLoadPanelTest, TheChapterTabNeedsTheAllClearSaveAndItsDeleteTabDiffersByInstance) {
    Start();
    Open(SaveLoadType::load);
    EXPECT_FALSE(Panel().button_LoadChapter->activeSelf());
    Panel().CloseUIBase();
    Seed(98, Record(SaveManager::kAllClearDay, 4, "10", "28"));
    Open(SaveLoadType::load);
    ASSERT_TRUE(Panel().button_LoadChapter->activeSelf());

    // Mode, chapter number and text change with the click itself; the contents are swapped only
    // once the slide is over, hence the wait of 0.8 s against 0.75 s.
    Panel().triggerButtons[2]->PointerClick();
    EXPECT_EQ(Panel().isSave, SaveLoadType::chapter);
    EXPECT_EQ(Panel().chapterNum, 91);
    EXPECT_EQ(Panel().text_ChapterContent->text(), Panel().chapterContents[0]);
    EXPECT_EQ(Panel().btnsMgrSaveLoad->type, SaveLoadType::chapter);
    StepSeconds(0.8);
    EXPECT_TRUE(Panel().loadChapterContent->activeSelf());
    EXPECT_FALSE(Panel().saveLoadContent->owner().activeSelf());

    // Chapter 93 is entry 93 - 91 = 2 of the contents. The 1.1 s leave room for two spans of
    // kChapterSwap, 0.5 s each, after which the new picture is fully shown.
    Panel().BTN_OpenChapter(93);
    StepSeconds(1.1);
    EXPECT_EQ(Panel().chapterNum, 93);
    EXPECT_EQ(Panel().text_ChapterContent->text(), Panel().chapterContents[2]);
    EXPECT_FLOAT_EQ(Panel().image_Chapter->material()->GetFloat("_Dissloveamount"), 1.0f);

    // In the game the delete tab does nothing from the chapter panel; in the lobby it slides back.
    Panel().BTN_SetState(static_cast<int>(SaveLoadType::Delete));
    StepSeconds(0.8);
    EXPECT_EQ(Panel().isSave, SaveLoadType::chapter);
    Panel().isInLobby = true;
    Panel().BTN_SetState(static_cast<int>(SaveLoadType::Delete));
    StepSeconds(0.8);
    EXPECT_EQ(Panel().isSave, SaveLoadType::Delete);
    EXPECT_EQ(Panel().oriType, SaveLoadType::load); // the lobby's Menu returns into load
    EXPECT_TRUE(Panel().saveLoadContent->owner().activeSelf());
    EXPECT_FALSE(Panel().loadChapterContent->activeSelf());
    Panel().isInLobby = false;
}

// isInLobby is set before the panel first opens, as the lobby does it. A save request then ends in
// load at opening, and later through BTN_SetState, even though the call does not pass through the
// disabled tab.
TEST_F(SaveLoadPanelTest, TheLobbyPanelCannotSaveAndStartsThroughTheLobby) {
    Start();
    Seed(1, Record(4, 1, "10", "20"));
    Panel().isInLobby = true;
    int starts = 0;
    Panel().onLobbyStart = [&] { ++starts; };
    Open(SaveLoadType::save); // the lobby opens to load whatever it is asked
    EXPECT_EQ(Panel().isSave, SaveLoadType::load);
    EXPECT_FALSE(Panel().triggerButtons[0]->canUse);
    Panel().BTN_SetState(static_cast<int>(SaveLoadType::save));
    EXPECT_EQ(Panel().isSave, SaveLoadType::load);
    // The click goes through the card's Load to StartGameWith, which names the save and calls
    // onLobbyStart once instead of ending the game.
    Item(1).PointerClick();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Saves().currentDataName, "1");
    Panel().isInLobby = false;
}

// The panel driven by a virtual pad.
class SaveLoadPadTest : public SaveLoadPanelTest {
protected:
    // The scene comes first, then the pad, then a frame in which the engine can notice the device,
    // so the panel opens with the pad already known. nav points into the scene and is valid only
    // while the panel lives.
    void OpenWithPad(SaveLoadType type, uint16_t vendor = 0x1234, uint16_t product = 0x5678) {
        Start();
        m_pad = std::make_unique<engine::VirtualPad>(vendor, product);
        ASSERT_TRUE(m_pad->ok()) << SDL_GetError();
        StepFrames(1);
        Open(type);
        nav = Panel().btnsMgrSaveLoad.Get();
        ASSERT_NE(nav, nullptr);
    }
    // Press and release get a frame each. Without the release a second tap of the same button
    // would be no new press.
    void Tap(SDL_GameControllerButton button) {
        m_pad->Button(button, true);
        StepFrames(1);
        m_pad->Button(button, false);
        StepFrames(1);
    }
    // Gives the place of the focused button in the list for the current mode, or -1 without focus.
    // The same number therefore means a card in load mode and a chapter in chapter mode.
    int Current() const {
        for (size_t i = 0; i < nav->canUseButons.size(); ++i)
            if (nav->currentBtn && nav->canUseButons[i] == nav->currentBtn) return static_cast<int>(i);
        return -1;
    }

    ButtonsManagerSaveLoad* nav = nullptr;
};

// The moves form one walk, each starting at the card the last one reached: 0, 1, 2, 3, 4, 2, 1, 0.
// Up from card 4 goes to 2 and not to 3, so the links are not just steps through the list.
TEST_F(SaveLoadPadTest, TheFiveCardGraphAndConfirmOnTheAutomaticSaveInSaveMode) {
    OpenWithPad(SaveLoadType::save);
    EXPECT_EQ(nav->type, SaveLoadType::save);
    ASSERT_EQ(nav->canUseButons.size(), 5u);
    constexpr auto L = SDL_CONTROLLER_BUTTON_DPAD_LEFT, R = SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                   U = SDL_CONTROLLER_BUTTON_DPAD_UP, D = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    Tap(D); // the first press focuses card 0
    EXPECT_EQ(Current(), 0);
    const std::pair<SDL_GameControllerButton, int> moves[] = {{R, 1}, {D, 2}, {D, 3}, {R, 4}, {U, 2}, {U, 1}, {L, 0}};
    for (const auto& [button, expected] : moves) {
        Tap(button);
        EXPECT_EQ(Current(), expected);
    }
    // The walk ended on card 0, so confirm meets slot 0 in save mode. One step right reaches slot
    // 1, which is empty and is saved without a question.
    Tap(SDL_CONTROLLER_BUTTON_A); // confirm on the automatic save: nothing is saved or asked
    StepSeconds(0.3);
    EXPECT_EQ(Saves().SlotName(0), "");
    EXPECT_EQ(DialogText(), "");
    Tap(R);
    Tap(SDL_CONTROLLER_BUTTON_A);
    StepSeconds(1);
    EXPECT_EQ(Saves().SlotName(1), "1");
}

// A tap takes two frames, far less than the 0.75 s slide, so the second bumper and the direction
// press both fall within it and are dropped.
TEST_F(SaveLoadPadTest, BumpersPageWithinOneToNineAndNothingIsReadWhileThePageSlides) {
    OpenWithPad(SaveLoadType::load);
    Tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(Panel().currentPage, 2);
    Tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER); // the page content is sliding: ignored
    EXPECT_EQ(Panel().currentPage, 2);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Current(), -1);
    StepSeconds(2);
    Tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(Panel().currentPage, 1);
    StepSeconds(2);
    Tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER); // clamped at 1: the page shown, nothing slides
    EXPECT_EQ(Panel().currentPage, 1);
    EXPECT_FALSE(Panel().IsSliding());
    // A page with focus on it is needed here: at the last page the bumper changes nothing but the
    // focus, from 0 to -1.
    Panel().BTN_ShowPage(9);
    StepSeconds(2);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(Current(), 0);
    Tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER); // clamped at 9: only the focus is cleared
    EXPECT_EQ(Panel().currentPage, 9);
    EXPECT_EQ(Current(), -1);
    EXPECT_FALSE(Panel().IsSliding());
}

// Menu leads from load into delete mode and back to load. Action3 then follows the table of
// Action3Tab, first without and then with the all-clear save.
TEST_F(SaveLoadPadTest, MenuTogglesDeleteModeAndAction3WalksTheTabsButNotInDeleteOrChapterPaging) {
    OpenWithPad(SaveLoadType::load);
    Tap(SDL_CONTROLLER_BUTTON_START); // Menu
    EXPECT_EQ(Panel().isSave, SaveLoadType::Delete);
    EXPECT_EQ(nav->type, SaveLoadType::Delete);
    Tap(SDL_CONTROLLER_BUTTON_X); // Action3: nothing in delete mode
    EXPECT_EQ(Panel().isSave, SaveLoadType::Delete);
    Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(Panel().isSave, SaveLoadType::load);
    Tap(SDL_CONTROLLER_BUTTON_X); // without the all-clear save: load, then save
    EXPECT_EQ(Panel().isSave, SaveLoadType::save);
    Tap(SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(Panel().isSave, SaveLoadType::load);

    // Seeded with the panel open: the next press asks for the all-clear save anew, so the way to
    // the chapters is there without opening the panel again.
    Seed(98, Record(SaveManager::kAllClearDay, 4, "10", "28"));
    Tap(SDL_CONTROLLER_BUTTON_X); // with it, load leads to the chapters, focused on the first
    EXPECT_EQ(Panel().isSave, SaveLoadType::chapter);
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(Panel().chapterNum, 91);
    // Waits out the slide, during which the pad is not read.
    StepSeconds(0.8);
    // The focus moves from entry 0 to 1, and 91 + 1 gives chapter 92.
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN); // focusing a chapter entry chooses it
    EXPECT_EQ(Panel().chapterNum, 92);
    Tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER); // no paging in chapter mode
    EXPECT_EQ(Panel().currentPage, 1);
    EXPECT_FALSE(Panel().IsSliding());
}

// The pad's ids decide which of the two hint objects shows, so this test passes its own instead of
// the defaults.
TEST_F(SaveLoadPadTest, APlayStationPadShowsItsHintsAndUnpluggingFadesThemOut) {
    OpenWithPad(SaveLoadType::load, engine::VirtualPad::kSony, engine::VirtualPad::kDualShock4);
    engine::CanvasGroup* teach = Panel().teach.Get();
    ASSERT_NE(teach, nullptr);
    EXPECT_FLOAT_EQ(teach->alpha(), 1.0f);
    EXPECT_TRUE(Panel().ds4teach->activeSelf());
    EXPECT_FALSE(Panel().xboxteach->activeSelf());
    // Dropping the pad counts as unplugging it. After 0.25 s the hints are still active but partly
    // faded; after 0.6 s in all the object is switched off, so the fade ends between the two
    // checks.
    m_pad.reset();
    StepSeconds(0.25);
    EXPECT_TRUE(teach->owner().activeSelf());
    EXPECT_LT(teach->alpha(), 1.0f);
    StepSeconds(0.35);
    EXPECT_FALSE(teach->owner().activeSelf());
}

} // namespace
} // namespace game
