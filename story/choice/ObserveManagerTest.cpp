/*
 * Drives ObserveManager through a running chat: the fixture writes the observation records, a
 * "Look" table for sub-chats and a "Scene" table whose lines open and finish an observation. Most
 * tests follow the order StartScene, OpenChoice, Take, Advance, then read the table, line, badge
 * and state the chat has reached. Others set the recorded option or the current observation
 * directly to reach one step without the clicks before it. The manager and the chat are shared
 * objects, so SetUp calls Init for a fresh state.
 */
#include "story/choice/ObserveManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineGraphic.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIButtonChoose.h"
#include "stage/presenter/StageTestSupport.h"
#include "story/choice/UIChatObserve.h"

namespace game {
namespace {

using testing::TestLine;

data::Vector3* Set(data::Vector3* v, float x, float y) {
    v->set_x(x);
    v->set_y(y);
    v->set_z(0);
    return v;
}

// Observation 3 looks at the room (character 0) with two options in table "Look"; observation 4 looks
// at character 4 with one; observation 5 names a table that is not there.
class ObserveManagerTest : public testing::StageFixture {
protected:
    // The base set-up comes first, since the records and tables are written through the fixture it
    // prepares. Init comes last, because it fetches the dictionary of records.
    void SetUp() override {
        StageFixture::SetUp();
        std::vector<std::string> records;
        auto add = [&](int id, const std::string& title, int character, std::vector<int> choices,
                       std::vector<int> overs) {
            data::ChatObserveID r;
            r.set_id(id);
            r.set_title(title);
            r.set_characterid(character);
            for (int c : choices)
                r.add_observechoiseids(c);
            for (int o : overs)
                r.add_observeoverids(o);
            // Every record gets the same three points; the pointer line test expects exactly these
            // numbers.
            Set(r.mutable_oriposb(), -500, 100);
            Set(r.mutable_posb1(), 1000, -200);
            Set(r.mutable_posb2(), 400, 0);
            records.push_back(r.SerializeAsString());
        };
        add(3, "Look", 0, {10, 20}, {30, 40});
        add(4, "Look", 4, {10}, {30});
        add(5, "Gone", 0, {10}, {30});
        m_data.WriteData("ChatObserveID", testing::ListBytes(records));
        // Released between the write and Init, so that a dictionary held from an earlier test does
        // not hide these records.
        DataManager<data::ChatObserveID>::Release();
        WriteTable("Look", {{10, "", -1, "甲处", 11},
                            {11, "", -1, "甲说。", -1},
                            {20, "", -1, "乙处", 21},
                            {21, "", -1, "乙说。", -1},
                            {30, "", -1, "想起甲。", -1},
                            {40, "", -1, "想起乙。", -1}});
        // The part between the percent signs is a command run with the line; only the text after
        // it is shown.
        WriteScene("%-1,L,ObserveOpen,3%看看四周。");
        Observe().Init(ModuleType::NULL_);
    }
    void TearDown() override {
        DataManager<data::ChatObserveID>::Release();
        StageFixture::TearDown();
    }
    void WriteScene(const std::string& first) {
        WriteTable(
            "Scene",
            {{1, "", -1, first, 2}, {2, "", -1, "%-1,L,ObserveOver,3%第二行。", 3}, {3, "", -1, "第三行。", -1}});
    }

    static ObserveManager& Observe() { return ObserveManager::Instance(); }
    // Fetch this anew after Init or SetData: both can put another object in observeData, and a
    // reference kept from before would point to the old one.
    static ObserveData& State() { return *Observe().observeData; }
    static UIChoise& Choice() { return *ChoiseManager::Instance().uiObserveChoise.Get(); }
    static UIChatObserve& Overlay() { return *Choice().owner().GetComponent<UIChatObserve>(); }
    static bool BadgeShown() { return Screen().uichatObservePopup.Get()->owner().activeSelf(); }
    // Clicks the badge itself, so the handler that ShowBadge installed is tested too.
    static void ClickBadge() { Screen().uichatObservePopup.Get()->PointerClick(); }
    static std::string Shown() { return Screen().contentText.Get()->text(); }
    int Count(const std::string& op) const { return static_cast<int>(std::count(calls.begin(), calls.end(), op)); }
    // The scene's first line, finished, with the observation open.
    void StartScene() {
        Chat().StartChat(ChatType::Conversation, "Scene", 1);
        FinishTyping();
        // A failed ASSERT leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(State().state);
    }
    // Clicks the badge and lets the targets pop in.
    void OpenChoice() {
        ClickBadge();
        ASSERT_TRUE(Choice().isactive);
        // The extra tenth of a second takes the clock past the end of the pop-in.
        StepSeconds(UIChatObserve::kActiveTime + 0.1);
    }
    // option is a row position, not a line id; at() throws for a row that does not exist.
    void Take(int option) {
        UIChoiseItem* row = Choice().uichoises.at(static_cast<size_t>(option)).Get();
        ASSERT_TRUE(row);
        row->PointerClick();
        StepFrames(1);
    }
};

TEST_F(ObserveManagerTest, AnOptionStartsItsSubChatOnTheNextClickAndComesBackToTheLine) {
    StartScene();
    EXPECT_TRUE(BadgeShown());
    OpenChoice();
    EXPECT_EQ(Chat().moduleState(), ModuleState::Pause);
    EXPECT_EQ(Choice().uichoises[0].Get()->buttonContent.Get()->text(), "甲处");
    EXPECT_EQ(Choice().uichoises[1].Get()->buttonContent.Get()->text(), "乙处");
    // Observation 3 has two options, so the third row stays hidden.
    EXPECT_FALSE(Choice().uichoises[2].Get()->owner().activeSelf());
    Take(1);
    EXPECT_FALSE(Choice().isactive);
    EXPECT_FALSE(State().state);
    EXPECT_FALSE(BadgeShown());
    EXPECT_EQ(Observe().TakenOption(3), 1);
    // Taking an option resumes the chat but does not move it: RunSubChat has only set its hook.
    EXPECT_EQ(Chat().moduleState(), ModuleState::Start);
    EXPECT_EQ(Chat().chatSaveData->currentChatdataName, "Scene") << "the sub-chat waits for the next click";

    Advance();
    EXPECT_EQ(Chat().chatSaveData->currentChatdataName, "Look");
    EXPECT_EQ(LineId(), 20);
    EXPECT_EQ(State().selectedID, -1);
    Advance();
    EXPECT_EQ(LineId(), 21);
    Advance();
    EXPECT_EQ(Chat().chatSaveData->currentChatdataName, "Scene");
    EXPECT_EQ(LineId(), 1);
    EXPECT_EQ(Shown(), "看看四周。");
    EXPECT_EQ(Count("CallChatObserveOpen(3)"), 1) << "the line the chat came back to does not run again";
    EXPECT_FALSE(BadgeShown());
    Advance();
    EXPECT_EQ(LineId(), 2);
}

TEST_F(ObserveManagerTest, ObserveOverContinuesAtTheTakenOptionsLineOnce) {
    StartScene();
    OpenChoice();
    Take(1);
    Advance(); // 20
    Advance(); // 21
    Advance(); // back on 1
    Advance(); // 2: ObserveOver 3
    ASSERT_EQ(LineId(), 2);
    EXPECT_FALSE(Observe().TakenOption(3) >= 0) << "used up";
    Advance();
    EXPECT_EQ(Chat().chatSaveData->currentChatdataName, "Look");
    // Option 1 picks the second of {30, 40}.
    EXPECT_EQ(LineId(), 40);
    Advance();
    EXPECT_EQ(Chat().chatSaveData->currentChatdataName, "Scene");
    EXPECT_EQ(LineId(), 2);
    EXPECT_EQ(Count("CallChatObserveOver(3)"), 1);
    // A second one has nothing to continue with: the chat goes on.
    Observe().ObserveOver(3);
    // With no option recorded, ObserveOver returned before setting a hook, so this advance goes
    // from 2 to 3 as usual.
    Advance();
    EXPECT_EQ(LineId(), 3);
}

// A television chat that thinks over an observation: the continuation runs as a conversation, and the
// chat it returns to is a television chat again, so it ends as one.
TEST_F(ObserveManagerTest, TheReturnRestoresTheKindOfChatItCameFrom) {
    State().observeChoises.SetValue(3, 1);
    Chat().StartChat(ChatType::TV, "Scene", 2);
    FinishTyping();
    Advance();
    ASSERT_EQ(Chat().chatSaveData->currentChatdataName, "Look");
    EXPECT_EQ(Chat().chatSaveData->chatType, ChatType::Conversation);
    Advance();
    EXPECT_EQ(Chat().chatSaveData->currentChatdataName, "Scene");
    EXPECT_EQ(LineId(), 2);
    // The kind comes from oriChatType, which ObserveOver stored before the continuation started.
    EXPECT_EQ(Chat().chatSaveData->chatType, ChatType::TV);
}

TEST_F(ObserveManagerTest, CancelKeepsTheBadgeAndTheChoiceCanBeOfferedAgain) {
    StartScene();
    OpenChoice();
    ASSERT_TRUE(Overlay().quit.Get());
    Overlay().quit.Get()->PointerClick();
    StepFrames(1);
    EXPECT_FALSE(Choice().isactive);
    EXPECT_TRUE(State().state);
    EXPECT_TRUE(BadgeShown());
    EXPECT_EQ(Chat().moduleState(), ModuleState::Start);
    EXPECT_TRUE(ChatManager::Instance().uiviewerBase.Get()->canvas()->enabled());
    // Cancelling records nothing, so a later ObserveOver would have no continuation to run.
    EXPECT_EQ(Observe().TakenOption(3), -1);
    // The observation is still open, so a second click on the badge passes BadgeClick's state
    // test.
    OpenChoice();
    EXPECT_EQ(Choice().optionCount(), 2);
}

TEST_F(ObserveManagerTest, OpenWhileAnOptionWaitsAndCloseWithNothingOpenDoNothing) {
    // Nothing has been opened yet, so the call must stop at its state test.
    Observe().ObserveClose();
    EXPECT_FALSE(State().state);
    StartScene();
    OpenChoice();
    Take(0);
    // The option is taken, its sub-chat not started yet.
    State().choiseState = true;
    // Observation 4 is valid and would open if choiseState were clear; the id staying 3 shows that
    // the call stopped before writing anything.
    Observe().ObserveOpen(4);
    EXPECT_EQ(State().id, 3);
    EXPECT_FALSE(BadgeShown());
    // Unknown ids and tables: logged, nothing opens.
    State().choiseState = false;
    // 99 has no record, and 5 has one whose table "Gone" was never written. choiseState had to be
    // cleared first, or the calls would stop before reaching either check.
    for (int id : {99, 5}) {
        Observe().ObserveOpen(id);
        EXPECT_FALSE(State().state) << id;
    }
}

TEST_F(ObserveManagerTest, TheLatestOptionCountsAndAChatThatEndsClosesTheObservation) {
    StartScene();
    OpenChoice();
    Take(0);
    Advance(); // 10
    Advance(); // 11
    Advance(); // back on 1
    Observe().ObserveOpen(3);
    OpenChoice();
    Take(1);
    EXPECT_EQ(Observe().TakenOption(3), 1);
    // Its sub-chat started; open again, and the chat ends under it: the badge goes with the chat.
    Advance();
    ASSERT_EQ(LineId(), 20);
    // Opening inside the sub-chat works because the hook cleared choiseState when the sub-chat
    // started.
    Observe().ObserveOpen(3);
    ASSERT_TRUE(BadgeShown());
    Chat().EndChat();
    EXPECT_FALSE(State().state);
    EXPECT_FALSE(BadgeShown());
    EXPECT_EQ(State().selectedID, -1);
}

TEST_F(ObserveManagerTest, TheObservedCharacterIsBroughtForwardAsTwoAndRestored) {
    // Observation 4 has a character, so the badge click also takes the branches that blur the
    // background and bring the character forward.
    WriteScene("%-1,L,ObserveOpen,4%他站在那里。");
    Stage().CharaExpMoveIn("4-1", -1, 1, 0, 0);
    Stage().CharaExpMoveIn("2-1", -1, 3, 0, 0);
    StepSeconds(1.2);
    // Greyed beforehand so that the end of the test can tell a restored colour from one simply
    // reset to white.
    Stage().CharacterImage("4")->color({0.5f, 0.5f, 0.5f, 1});
    Chat().StartChat(ChatType::Conversation, "Scene", 1);
    FinishTyping();
    OpenChoice();
    EXPECT_EQ(Stage().ShownExpression("4"), "4-2");
    // The other character is hidden while character 4 is observed, and must be back once the
    // overlay is left.
    EXPECT_FLOAT_EQ(Alpha("2"), 0.0f);
    EXPECT_FLOAT_EQ(Character("4")->color().r, 1.0f) << "lit while observed";
    StepSeconds(1.2);
    EXPECT_FLOAT_EQ(Position("4").x, 660.0f) << "at bind point 999";
    Overlay().QutiteObserve();
    StepSeconds(1.2);
    EXPECT_EQ(Stage().ShownExpression("4"), "4-1");
    EXPECT_FLOAT_EQ(Alpha("2"), 1.0f);
    EXPECT_FLOAT_EQ(Character("4")->color().r, 0.5f) << "grey again: it was not the one speaking";
    EXPECT_FLOAT_EQ(Position("4").x, 0.0f) << "at bind point 4";
    EXPECT_FLOAT_EQ(Position("4").z, -250.0f);
}

TEST_F(ObserveManagerTest, PointerLineBGrowsToItsBendThenToItsOption) {
    // Set directly, as this test opens no observation and needs only the record's points.
    Observe().currentobserveID = 3;
    Test_DrawPointerLine* b = nullptr;
    for (const Ref<Test_DrawPointerLine>& ref : Overlay().lines)
        if (ref.Get() && ref.Get()->lineNum == "B") b = ref.Get();
    ASSERT_TRUE(b);
    Choice().owner().SetActive(true);
    b->targetContentRect.Get()->owner().SetActive(true);
    b->Init(3);
    const engine::LineGraphic& line = *b->line.Get();
    ASSERT_EQ(line.positionCount(), 3u);
    EXPECT_EQ(b->rect()->anchoredPosition3D(), (engine::Vec3{-500, 100, 0}));
    EXPECT_EQ(b->targetContentRect.Get()->anchoredPosition3D(), (engine::Vec3{-500, 100, 0}));
    // All three points start at posb1 (1000, -200), so nothing can be seen until the line grows.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(line.GetPosition(i), (engine::Vec3{1000, -200, 0})) << "collapsed at the first point";
    b->ShowLine();
    struct Step {
        float seconds;
        engine::Vec3 p1, p2;
    };
    // Each leg takes a quarter of a second. Halfway from (1000, -200) to the bend at (400, 0) is
    // (700, -100), with the last point travelling along; then the bend stays and the last point
    // goes on through (200, 0) to (0, 0).
    const Step steps[] = {
        {0.125f, {700, -100, 0}, {700, -100, 0}},
        {0.125f, {400, 0, 0}, {400, 0, 0}},
        {0.125f, {400, 0, 0}, {200, 0, 0}},
        {0.125f, {400, 0, 0}, {0, 0, 0}},
    };
    for (const Step& s : steps) {
        b->Step(s.seconds);
        EXPECT_NEAR(line.GetPosition(1).x, s.p1.x, 0.01f);
        EXPECT_NEAR(line.GetPosition(1).y, s.p1.y, 0.01f);
        EXPECT_NEAR(line.GetPosition(2).x, s.p2.x, 0.01f);
        EXPECT_NEAR(line.GetPosition(2).y, s.p2.y, 0.01f);
    }
    EXPECT_FALSE(b->growing());
    // Another letter reads nothing: the points stay at zero.
    b->lineNum = "E";
    b->Init(3);
    EXPECT_EQ(line.GetPosition(0), (engine::Vec3{0, 0, 0}));
}

// A saved record: an open observation reopens (with its choice when it was on screen), a pending option
// starts its sub-chat, anything else is adopted; the recorded options are kept in every case, and a
// table that is not the record's is refused.
TEST_F(ObserveManagerTest, SetDataRestoresEachKindOfSavedRecordAndKeepsTheRecordedOptions) {
    struct Case {
        const char* name;
        bool state, choiseState;
        int selectedID;
        std::string table, back;
        bool open, offered;
        std::string subChat; // the table the next click runs, "" for none
        std::string keptTable;
    };
    // The last three cases lose the table name in two ways. An unsafe table or unknown return
    // table is adopted with its names cleared; a waiting option whose table differs from the
    // record's title is refused, leaving the empty state from Init.
    const Case cases[] = {
        {"open", true, false, -1, "Look", "Scene", true, false, "", "Look"},
        {"open with its choice", true, true, -1, "Look", "Scene", true, true, "", "Look"},
        {"pending option", false, false, 1, "Look", "Scene", false, false, "Look", "Look"},
        {"plain adopt", false, false, -1, "Look", "Scene", false, false, "", "Look"},
        {"unsafe table", false, false, -1, "../Look", "Scene", false, false, "", ""},
        {"unknown return table", false, false, -1, "Look", "Nowhere", false, false, "", ""},
        {"pending in an unknown table", false, false, 1, "Gone", "Scene", false, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a fresh ObserveData, so options recorded by the case before cannot
        // satisfy this one.
        Observe().Init(ModuleType::NULL_);
        Chat().StartChat(ChatType::Conversation, "Scene", 3);
        FinishTyping();
        auto saved = std::make_shared<ObserveData>();
        saved->id = 3;
        saved->state = c.state;
        saved->choiseState = c.choiseState;
        saved->selectedID = c.selectedID;
        saved->observeDataName = c.table;
        saved->oriChatName = c.back;
        saved->oriChatNum = 3;
        // Observation 7 has no record, so finding its option afterwards shows that the options are
        // restored without a lookup, even in the refused case.
        saved->observeChoises.SetValue(7, 2);
        Observe().SetData(saved);
        StepFrames(1);
        EXPECT_EQ(Observe().TakenOption(7), 2);
        EXPECT_EQ(State().state, c.open);
        EXPECT_EQ(BadgeShown(), c.open);
        EXPECT_EQ(Choice().isactive, c.offered);
        if (c.offered) ChoiseManager::Instance().CloseChoise(ChoiseType::Observe);
        if (!c.open) {
            EXPECT_EQ(State().observeDataName, c.keptTable);
        }
        if (!c.subChat.empty()) {
            // The option was saved only as selectedID; it is recorded now because SetData replays
            // it through SelectChoise.
            EXPECT_EQ(Observe().TakenOption(3), 1);
            Advance();
            EXPECT_EQ(Chat().chatSaveData->currentChatdataName, c.subChat);
            EXPECT_EQ(LineId(), 20);
        }
        // Ends the chat, and any observation still open with it, before the next case starts its
        // own.
        Chat().EndChat();
        StepFrames(1);
    }
}

} // namespace
} // namespace game
