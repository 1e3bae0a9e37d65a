/*
 * Drives the guidance lessons through the real game scene and checks what the player would meet:
 * which module is open, which chat line is showing, and which closing actions are hung. A fixture
 * copies the built data into a per-test folder, builds the scene and opens the hub, and its
 * helpers read chats, close the shelf and file clues. Tests then open or close the apps, or start
 * a lesson directly, and step simulated time before checking. The modules are singletons, so cases
 * inside one test share state and their order matters. A second fixture starts with the
 * relationship map open at its first hint.
 */
#include "story/choice/GuidanceManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/bookshelf/BookShelfManager.h"
#include "apps/forum/BBSManager.h"
#include "apps/hub/BackGroundManager.h"
#include "engine/app/Application.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualPad.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/CustomDataManager.h"
#include "framework/data/DataManager.h"
#include "framework/data/DataTestSupport.h"
#include "framework/input/InputCenter.h"
#include "framework/modules/GameManager.h"
#include "framework/ui/UIItem.h"
#include "game/testing/GameSceneFixture.h"
#include "investigation/notebook/NoteBookManager.h"
#include "investigation/notebook/UINoteBookClue.h"
#include "investigation/relationship/RelationshipManager.h"
#include "investigation/relationship/UIRelationship.h"
#include "stage/chat/ChatManager.h"
#include "stage/dialog/UIDialogFreeItem.h"
#include "story/calendar/CalendarManager.h"

namespace game {
namespace {

// The game scene over the built story's data, in chapter 1 on day 5 (the first floor) unless a test
// says otherwise.
class GuidanceTest : public testing::GameSceneFixture {
protected:
    // The order matters. The data goes into the folder and cached tables are dropped before the
    // scene is built, so nothing is read from an earlier test's tables. The hub opens last, once
    // the calendar and the floor are in place.
    void SetUp() override {
        GameSceneFixture::SetUp();
        std::filesystem::copy(std::string(MISTLIGHT_INSTALL_DATA_DIR) + "/Data", data.folder() / "Data",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        ReleaseTables();
        BuildScene();
        GameManager::Instance().isGameEngineStart = true;
        GameManager::Instance().gameState = true;
        Calendar().currentChapter = 1;
        Calendar().calendarData = std::make_shared<CalendarSaveData>();
        Calendar().calendarData->currentDay = 5;
        Calendar().calendarData->currentStageNum = 3;
        BackGroundManager::Instance().currentFloor = 1;
        BackGroundManager::Instance().OpenModule();
    }
    // The tables are released only after the base fixture has torn down. They are held statically
    // and would otherwise outlive this test and its data folder.
    void TearDown() override {
        GameSceneFixture::TearDown();
        ReleaseTables();
    }
    // Covers the tables these tests read or replace. A table released here is loaded afresh from
    // the data folder at its next use.
    static void ReleaseTables() {
        CustomDataManager<data::ChatBase>::Release();
        DataManager<data::NoteClue>::Release();
        DataManager<data::BookList>::Release();
        DataManager<data::BBSList>::Release();
    }

    static GuidanceManager& Guidance() { return GuidanceManager::Instance(); }
    static CalendarManager& Calendar() { return CalendarManager::Instance(); }
    static ChatManager& Chat() { return ChatManager::Instance(); }
    static BookShelfManager& Shelf() { return BookShelfManager::Instance(); }
    static BBSManager& Forum() { return BBSManager::Instance(); }
    static ModuleState Hub() { return BackGroundManager::Instance().moduleState(); }
    static std::string Table() { return Chat().chatSaveData ? Chat().chatSaveData->currentChatdataName : ""; }
    static int Line() { return Chat().chatSaveData ? Chat().chatSaveData->currentChatNum : 0; }
    // Files the clues straight into the notebook without playing the chats that would award them,
    // so a test can stop exactly one clue short of a lesson's goal.
    static void Unlock(std::initializer_list<int> clues) {
        for (int id : clues)
            NoteBookManager::Instance().notebookClue.Get()->AddClue(id);
    }
    // Reads the running chat a click a line until it is shut down or paused.
    static void ReadToEnd() {
        // The loop ends on any state other than Start, so a chat paused at the guidance exit ends
        // it just as a shut down one does. The bound of 30 clicks keeps a chat that never ends
        // from hanging the test; the caller's own checks then fail.
        for (int i = 0; i < 30 && Chat().moduleState() == ModuleState::Start; ++i) {
            StepSeconds(0.5f);
            Chat().SkipChat();
        }
        // One more frame lets work that follows the chat's end run before the caller looks at the
        // modules.
        StepFrames(1);
    }
    // Closes the shelf and lets its closing routine run.
    static void CloseShelf() {
        Shelf().CloseModule();
        // The shelf finishes closing in a routine that takes kMaskSeconds; the extra 0.1 s keeps
        // the checks clear of its last frame.
        StepSeconds(BookShelfManager::kMaskSeconds + 0.1f);
    }
    // "GuidanceChat" replaced by a table of the given lines only, each a last line.
    void WriteLessonTable(const std::vector<int>& ids) {
        // Each record has next id -1, so a line ends its chat by itself. Ids left out of the list
        // are truly absent from the table, which is how a test provokes the missing-line path.
        std::vector<std::string> records;
        for (int id : ids) {
            data::ChatBase line;
            line.set_id(id);
            line.set_content("课" + std::to_string(id));
            line.set_speed(1.0f);
            line.set_nextid(-1);
            line.set_chattype("Normal");
            records.push_back(line.SerializeAsString());
        }
        data.WriteData("GuidanceChat", testing::ListBytes(records));
        // The chat tables may already be loaded; without this release the lesson would go on
        // seeing the old lines.
        CustomDataManager<data::ChatBase>::Release();
    }

    // Owns the folder the game reads its data from and collects logged errors, which tests count
    // to prove that a failure was reported.
    testing::DataFolder data;
};

TEST_F(GuidanceTest, LessonsAreRecordedOnceAndOnlyInTheFirstChapter) {
    struct Case {
        int chapter;
        GuidanceType type;
        bool first, second;
    };
    // The second call answers false in every row, for two different reasons: in chapter 1 the type
    // is already recorded, in the other chapters the lesson is refused outright. Chapters on both
    // sides of 1 are tried, so the condition must be equality and not a lower or upper bound.
    const Case cases[] = {
        {1, GuidanceType::PhoneBook, true, false}, // no lesson: recorded all the same
        {1, GuidanceType::NoteBook, true, false},
        {2, GuidanceType::PhoneMsg, false, false},
        {0, GuidanceType::PhoneBook, false, false},
    };
    for (const Case& c : cases) {
        Guidance().guidanceState.Clear();
        Calendar().currentChapter = c.chapter;
        EXPECT_EQ(Guidance().StartGuidance(c.type), c.first) << "chapter " << c.chapter;
        EXPECT_EQ(Guidance().StartGuidance(c.type), c.second) << "chapter " << c.chapter;
        // A refused start must leave no record, or the lesson would count as done without having
        // run.
        EXPECT_EQ(Guidance().Recorded(c.type), c.first) << "chapter " << c.chapter;
    }
}

TEST_F(GuidanceTest, TheCountyRecordsSendThePlayerBackToTheShelfUntilBothAreRead) {
    Chat().StartChat(ChatType::Conversation, "Day2Stage4", 1); // 周砚 hands over Book1 on line 2
    ReadToEnd();
    EXPECT_TRUE(Guidance().Recorded(GuidanceType::BookShelf));
    EXPECT_EQ(Shelf().moduleState(), ModuleState::Start); // the chat's close opened the shelf
    EXPECT_NE(Hub(), ModuleState::Start);

    // Round 0 closes the shelf with neither clue; round 1 closes it with 108 alone. Both must
    // loop, which shows that the condition needs both clues and that the closing action survives
    // being used once.
    for (int round = 0; round < 2; ++round) {
        CloseShelf(); // unread: the lesson's chat plays instead of the hub
        EXPECT_EQ(Table(), "GuidanceChat");
        EXPECT_EQ(Chat().moduleState(), ModuleState::Start);
        EXPECT_FALSE(Guidance().Recorded(GuidanceType::BookShelfChat)) << "asked again at the next closing";
        EXPECT_NE(Hub(), ModuleState::Start);
        ReadToEnd(); // to the guidance exit
        EXPECT_EQ(Chat().moduleState(), ModuleState::Shutdown) << "the exit's paused chat is shut down";
        EXPECT_EQ(Shelf().moduleState(), ModuleState::Start) << "back on the shelf, round " << round;
        if (round == 0) Unlock({GuidanceManager::kReadingClueA}); // one of the two is not enough
    }

    // The book's own chat over the shelf leaves it open.
    Chat().StartChat(ChatType::Book, "Book1", 1);
    ReadToEnd();
    EXPECT_EQ(Shelf().moduleState(), ModuleState::Start);
    // Only 108 was filed by hand, so 109 has to come from reading the book's chat. The assertion
    // stops the test here because the closing below depends on it.
    ASSERT_TRUE(NoteBookManager::Instance().notebookClue.Get()->unlockClues.Contains(GuidanceManager::kReadingClueB));

    CloseShelf();
    // Both actions must be gone before the evening's chat ends; a chat action still hung would
    // send the player back to the shelf once more.
    EXPECT_FALSE(Chat().closeAction);
    EXPECT_FALSE(Shelf().closeAction);
    EXPECT_EQ(Table(), "Day2Stage4");
    EXPECT_EQ(Line(), GuidanceManager::kShelfChatLine);
    EXPECT_NE(Hub(), ModuleState::Start) << "the hub stays closed under the evening's chat";
    ReadToEnd();
    EXPECT_EQ(Hub(), ModuleState::Start);
    EXPECT_EQ(Shelf().moduleState(), ModuleState::Shutdown);
}

TEST_F(GuidanceTest, TheShelfsClosingLessonAnswersWhetherItsChatStarted) {
    // Clues are filed as the cases go and stay filed.
    struct Case {
        bool shelfRecorded;
        std::vector<int> newClues;
        bool answer;
    };
    // Traced in order: no clues; 108 alone; both clues, but with no bookshelf lesson recorded;
    // then both clues and the record. Only the last row meets both conditions. It adds no clue
    // because 108 and 109 are still filed from the rows before it.
    const std::vector<Case> cases = {
        {true, {}, false},
        {true, {108}, false},
        {false, {109}, false},
        {true, {}, true},
    };
    for (const Case& c : cases) {
        Guidance().guidanceState.Clear();
        // Recorded() looks for the key and ignores the value, so a stored false still counts as
        // recorded.
        if (c.shelfRecorded) Guidance().guidanceState.SetValue(GuidanceType::BookShelf, false);
        for (int id : c.newClues)
            Unlock({id});
        EXPECT_EQ(Guidance().StartGuidance(GuidanceType::BookShelfChat), c.answer) << c.shelfRecorded;
        // A false answer also leaves the type unrecorded, so the next closing of the shelf can ask
        // again.
        EXPECT_EQ(Guidance().Recorded(GuidanceType::BookShelfChat), c.answer);
        EXPECT_EQ(Table() == "Day2Stage4", c.answer);
        if (c.answer) ReadToEnd();
    }
}

TEST_F(GuidanceTest, TheForumOfDayFoursNightReopensWithItsLessonUntilTheThreadIsRead) {
    // Day 4, stage 4 and floor 3 in chapter 1 together bring on the forum lesson; the next test
    // changes these values one at a time.
    Calendar().calendarData->currentDay = 4;
    Calendar().calendarData->currentStageNum = 4;
    BackGroundManager::Instance().currentFloor = 3;
    Forum().OpenModule();
    EXPECT_TRUE(Guidance().Recorded(GuidanceType::BBS));
    EXPECT_FALSE(Guidance().StartGuidance(GuidanceType::BBS));

    Forum().CloseModule();
    // No frame is stepped between the close and this check: the closing action has reopened the
    // forum by the time CloseModule returns.
    EXPECT_EQ(Forum().moduleState(), ModuleState::Start);
    EXPECT_EQ(Table(), "GuidanceChat");
    EXPECT_EQ(Line(), GuidanceManager::kForumLine);
    EXPECT_FALSE(Guidance().Recorded(GuidanceType::TV)) << "no television on the lesson's closing";
    ReadToEnd();
    EXPECT_EQ(Chat().moduleState(), ModuleState::Shutdown);
    EXPECT_EQ(Forum().moduleState(), ModuleState::Start);
    EXPECT_NE(Hub(), ModuleState::Start);

    // With the clue filed, the same closing goes through, drops its action and lets the television
    // lesson be recorded, which the earlier closing had held back.
    Unlock({GuidanceManager::kForumClue});
    Forum().CloseModule();
    EXPECT_EQ(Forum().moduleState(), ModuleState::Shutdown);
    EXPECT_FALSE(Forum().closeAction);
    EXPECT_TRUE(Guidance().Recorded(GuidanceType::TV));
    EXPECT_EQ(Hub(), ModuleState::Start);
}

TEST_F(GuidanceTest, AForumOpenedElsewhereOrInTheSecondChapterHasNoLesson) {
    struct Case {
        int chapter, day, stage, floor;
    };
    // Each row differs from the lesson's setting (chapter 1, day 4, stage 4, floor 3) in exactly
    // one value: day, stage, floor, then chapter. A condition that ignored one of them would fail
    // on its own row.
    for (const Case& c : {Case{1, 5, 4, 3}, Case{1, 4, 3, 3}, Case{1, 4, 4, 1}, Case{2, 4, 4, 3}}) {
        Guidance().guidanceState.Clear();
        Calendar().currentChapter = c.chapter;
        Calendar().calendarData->currentDay = c.day;
        Calendar().calendarData->currentStageNum = c.stage;
        BackGroundManager::Instance().currentFloor = c.floor;
        Forum().OpenModule();
        EXPECT_FALSE(Guidance().Recorded(GuidanceType::BBS)) << c.day << " " << c.stage << " " << c.floor;
        Forum().CloseModule();
        EXPECT_EQ(Forum().moduleState(), ModuleState::Shutdown);
    }
}

TEST_F(GuidanceTest, ALessonWhoseChatLineIsMissingLetsTheAppCloseAndLogs) {
    WriteLessonTable({5, 11});
    const size_t before = data.errors.size();
    Shelf().AddBook(1, false);
    Shelf().OpenModule();
    Chat().closeAction(); // as a chat's close does: the shelf's action is hung
    ASSERT_TRUE(Shelf().closeAction);
    CloseShelf();
    // Exactly one error for each closing. The count is taken relative to the start, so errors
    // logged earlier do not matter.
    EXPECT_EQ(data.errors.size(), before + 1);
    EXPECT_FALSE(Chat().closeAction);
    EXPECT_EQ(Shelf().moduleState(), ModuleState::Shutdown);
    EXPECT_EQ(Hub(), ModuleState::Start);

    Calendar().calendarData->currentDay = 4;
    Calendar().calendarData->currentStageNum = 4;
    BackGroundManager::Instance().currentFloor = 3;
    Forum().OpenModule();
    Forum().CloseModule();
    EXPECT_EQ(data.errors.size(), before + 2);
    EXPECT_EQ(Forum().moduleState(), ModuleState::Shutdown);
    EXPECT_FALSE(Forum().closeAction);
}

TEST_F(GuidanceTest, ALoadHangsTheLoopsOfLessonsStillShortOfTheirClues) {
    // Clues are filed as the cases go and stay filed.
    struct Case {
        std::vector<int> newClues;
        bool shelfLoop, forumLoop;
    };
    // With no clue both loops return. 102 settles the forum, while 108 alone leaves the shelf's
    // loop hanging. 109 then completes the pair, and neither loop returns.
    const std::vector<Case> cases = {{{}, true, true}, {{102, 108}, true, false}, {{109}, false, false}};
    for (const Case& c : cases) {
        // Emptied for each case, so an action found afterwards can only have been hung by
        // RestoreLessons and is not left over from the previous case.
        Chat().closeAction = nullptr;
        Shelf().closeAction = nullptr;
        Forum().closeAction = nullptr;
        Guidance().guidanceState.Clear();
        Guidance().guidanceState.SetValue(GuidanceType::BookShelf, false);
        Guidance().guidanceState.SetValue(GuidanceType::BBS, false);
        for (int id : c.newClues)
            Unlock({id});
        Guidance().RestoreLessons();
        EXPECT_EQ(static_cast<bool>(Chat().closeAction), c.shelfLoop) << c.newClues.size();
        EXPECT_EQ(static_cast<bool>(Shelf().closeAction), c.shelfLoop) << c.newClues.size();
        EXPECT_EQ(static_cast<bool>(Forum().closeAction), c.forumLoop) << c.newClues.size();
    }
    Chat().closeAction = nullptr;
    Forum().closeAction = nullptr;
    Guidance().guidanceState.Clear();
    Guidance().RestoreLessons(); // nothing recorded: nothing hung
    EXPECT_FALSE(Chat().closeAction);
    EXPECT_FALSE(Forum().closeAction);
}

TEST_F(GuidanceTest, TheNotebookWaitsForItsLessonAndTheChatComesBackOnItsLine) {
    Chat().StartChat(ChatType::Conversation, "Day2Stage4", 3);
    StepSeconds(0.5f);
    Chat().PauseChat(true, true); // as the post's opening leaves it
    engine::SceneObject& badge = Chat().uichat.Get()->uinotebookPopup.Get()->owner();
    badge.SetActive(false); // as the choice before the post leaves it
    NoteBookManager::Instance().OpenModule();
    // Counts calls of the action that was hung before the lesson; one call at the end proves that
    // this very action came back and not merely some action.
    int held = 0;
    Chat().closeAction = [&held] { ++held; }; // another lesson's, put aside meanwhile
    ASSERT_TRUE(Guidance().StartGuidance(GuidanceType::NoteBookPop));
    EXPECT_EQ(NoteBookManager::Instance().moduleState(), ModuleState::Pause);
    EXPECT_EQ(Table(), "GuidanceChat");
    EXPECT_EQ(Line(), GuidanceManager::kNoteBookLine);
    // Waits on the notebook and not on the chat, because the interrupted chat comes back paused
    // and its state alone would not show that the lesson is over.
    for (int i = 0; i < 30 && NoteBookManager::Instance().moduleState() == ModuleState::Pause; ++i) {
        StepSeconds(0.5f);
        Chat().SkipChat();
    }
    EXPECT_EQ(NoteBookManager::Instance().moduleState(), ModuleState::Start);
    EXPECT_EQ(Table(), "Day2Stage4");
    EXPECT_EQ(Line(), 3);
    EXPECT_EQ(Chat().moduleState(), ModuleState::Pause);
    EXPECT_EQ(Chat().chatSaveData->chatType, ChatType::Conversation);
    EXPECT_FALSE(badge.activeSelf()) << "the line shown again keeps the badge as it was";
    // Must hold before the call below: calling an empty std::function throws.
    ASSERT_TRUE(Chat().closeAction);
    Chat().closeAction();
    EXPECT_EQ(held, 1) << "the chat's own closing action is back";
    // The action captures the local counter by reference, so it must not remain hung after the
    // test returns.
    Chat().closeAction = nullptr;
}

class RelationshipLessonTest : public GuidanceTest {
protected:
    // Opening the map starts the lesson by itself. Waiting just past the input-off time puts each
    // test at hint 1, ready for a click.
    void SetUp() override {
        GuidanceTest::SetUp();
        RelationshipManager::Instance().OpenModule();
        StepSeconds(GuidanceManager::kInputOffSeconds + 0.1f);
    }
    static UIRelationship& Map() { return *RelationshipManager::Instance().uiRelationship.Get(); }
    // Press and release fall in separate frames, so each call is seen as a fresh press; two calls
    // in a row pass two hints.
    static void Click() {
        engine::Input::InjectMouseButton(0, true);
        StepFrames(1);
        engine::Input::InjectMouseButton(0, false);
        StepFrames(1);
    }
};

TEST_F(RelationshipLessonTest, InputIsOffWhileTheMapFliesInThenTheFirstHintHoldsIt) {
    EXPECT_TRUE(Guidance().Recorded(GuidanceType::Relationship));
    EXPECT_EQ(Guidance().relationshipHint(), 1);
    // The timed input-off is over by now. From here the hint does the holding, through the map's
    // pause, its mask and the input centre's firstEvent.
    EXPECT_TRUE(GameManager::Instance().isGameEngineStart);
    EXPECT_TRUE(Map().pause);
    EXPECT_TRUE(Map().dialogMask.Get()->activeSelf());
    EXPECT_TRUE(InputCenter::Instance().firstEvent);
    EXPECT_EQ(Map().dialog.Get()->content.Get()->text(), "我可以在这里确认最近接触的人与事件。");
    EXPECT_FALSE(Map().dialog.Get()->texture.Get()->enabled()) << "a hint box shows no picture";
}

TEST_F(RelationshipLessonTest, ASpreadOfTwoFingersOrTheWheelZoomsInAndShowsTheThirdHint) {
    enum class Gesture { Fingers, Wheel, Trigger };
    for (Gesture gesture : {Gesture::Fingers, Gesture::Wheel, Gesture::Trigger}) {
        // The lesson runs once and each gesture moves it on to hint 3, so the later gestures get a
        // rebuilt scene. The first one uses the scene that the framework's own SetUp made.
        if (gesture != Gesture::Fingers) {
            TearDown();
            SetUp();
        }
        SCOPED_TRACE(static_cast<int>(gesture));
        Click();
        ASSERT_EQ(Guidance().relationshipHint(), 2);
        EXPECT_NE(Map().dialog.Get()->content.Get()->text().find("鼠标滚轮"), std::string::npos);
        switch (gesture) {
        case Gesture::Fingers: {
            // The fingers start 100 apart. The first move makes the distance 110, which only sets
            // the reference and must not pass the hint; the second makes it 200, clearly a spread.
            const engine::Vec2 c = engine::Application::screenSize() * 0.5f;
            engine::Input::InjectFinger(1, engine::Input::TouchPhase::Began, c + engine::Vec2{-50, 0});
            engine::Input::InjectFinger(2, engine::Input::TouchPhase::Began, c + engine::Vec2{50, 0});
            StepFrames(1);
            engine::Input::InjectFinger(2, engine::Input::TouchPhase::Moved,
                                        c + engine::Vec2{60, 0}); // the first distance
            StepFrames(1);
            EXPECT_EQ(Guidance().relationshipHint(), 2);
            engine::Input::InjectFinger(2, engine::Input::TouchPhase::Moved, c + engine::Vec2{150, 0});
            StepFrames(2);
            engine::Input::InjectFinger(1, engine::Input::TouchPhase::Ended, c + engine::Vec2{-50, 0});
            engine::Input::InjectFinger(2, engine::Input::TouchPhase::Ended, c + engine::Vec2{150, 0});
            break;
        }
        case Gesture::Wheel:
            engine::Input::InjectWheel({0, 1});
            break;
        case Gesture::Trigger:
            m_pad = std::make_unique<engine::VirtualPad>(0x1234, 0x5678);
            ASSERT_TRUE(m_pad->ok());
            // Gives the new pad time to be noticed before its trigger moves.
            StepSeconds(0.5f);
            m_pad->Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
            break;
        }
        StepFrames(2);
        EXPECT_EQ(Guidance().relationshipHint(), 3);
        // The hint changes at once, but the camera reaches level 2 only after its zoom time.
        StepSeconds(UIRelationship::kZoomTime + 0.1f);
        EXPECT_EQ(Map().camLevel, 2);
    }
}

TEST_F(RelationshipLessonTest, TheLastHintsPinchGivesTheMapBackAtItsOverview) {
    // The five hints in order: a click passes 1, wheel up passes 2, two clicks pass 3 and 4, and
    // wheel down passes 5. The zoom is waited out before the next click.
    Click();
    engine::Input::InjectWheel({0, 1});
    StepSeconds(UIRelationship::kZoomTime + 0.1f);
    Click();
    Click();
    ASSERT_EQ(Guidance().relationshipHint(), 5);
    engine::Input::InjectWheel({0, -1});
    StepSeconds(UIRelationship::kZoomTime + 0.1f);
    EXPECT_EQ(Guidance().relationshipHint(), 0);
    EXPECT_FALSE(Map().pause);
    EXPECT_FALSE(Map().dialogMask.Get()->activeSelf());
    EXPECT_FALSE(InputCenter::Instance().firstEvent);
    // Hint 2 had zoomed the map to level 2, so level 1 shows that the closing pinch really moved
    // the camera back.
    EXPECT_EQ(Map().camLevel, 1);
}

TEST_F(RelationshipLessonTest, ClosingTheMapMidLessonGivesTheInputBack) {
    // The fixture leaves hint 1 showing, so the map closes while the lesson holds the input. The
    // frames that follow let the routine notice the closing and release it; no gesture is made.
    RelationshipManager::Instance().CloseModule();
    StepFrames(2);
    EXPECT_EQ(Guidance().relationshipHint(), 0);
    EXPECT_FALSE(InputCenter::Instance().firstEvent);
    EXPECT_FALSE(Map().pause);
}

} // namespace
} // namespace game
