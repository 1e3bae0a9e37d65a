/*
 * Plays short script tables through ChatManager and checks the line on screen, the module state
 * and the saved data after each step. A test writes a table, starts a chat on one of its lines,
 * then drives it with SkipChat or the Advance helper, which takes a typing line through its
 * completion and on to what follows. A next line of -1 marks the end of a run. Tests that loop
 * over cases reuse the manager, so a pass has to leave its chat ended before the next one starts.
 * NextEventSlot is static and is checked without the fixture.
 */
#include "stage/chat/ChatManager.h"

#include <gtest/gtest.h>

#include "stage/chat/ChatTestSupport.h"

namespace game::testing {
namespace {

class ChatManagerTest : public ChatFixture {};

TEST_F(ChatManagerTest, ClickOnTypingLineCompletesItAndClickOnFinishedLineAdvances) {
    WriteTable("T", {{1, "周砚", 2, kThirty, 2}, {2, "", -1, "第二行。", -1}});
    Chat().StartChat(ChatType::Conversation, "T", 1);
    StepSeconds(0.5);
    ASSERT_FALSE(Screen().isFinishedCurrentChat);
    Chat().SkipChat();
    StepFrames(1);
    EXPECT_TRUE(Screen().isFinishedCurrentChat);
    EXPECT_EQ(LineId(), 1);
    EXPECT_EQ(Screen().typedCharacters(), -1); // the whole line shows

    Chat().SkipChat();
    StepFrames(1);
    EXPECT_EQ(LineId(), 2);
    EXPECT_FALSE(Screen().isFinishedCurrentChat);
}

TEST_F(ChatManagerTest, InSkipModeTheCompletingClickRepeatsOneFrameLater) {
    WriteTable("T", {{1, "周砚", 2, kThirty, 2}, {2, "周砚", 2, kThirty, -1}});
    Chat().StartChat(ChatType::Conversation, "T", 1);
    StepFrames(2);
    Chat().skipState = true;
    Chat().SkipChat();
    Chat().SkipChat(); // a second click while the repeat is pending starts no second repeat
    EXPECT_TRUE(Chat().ielock);
    StepFrames(1); // the line completes in this frame's tween phase
    EXPECT_EQ(LineId(), 1);
    EXPECT_TRUE(Screen().isFinishedCurrentChat);
    StepFrames(1); // and the repeat advances in the next frame
    EXPECT_EQ(LineId(), 2);
    EXPECT_FALSE(Chat().ielock);
}

// Game over shuts the managers down and empties their slots while routines on the hub are still waiting:
// each must end with the chat it served, touching neither the freed manager nor a fresh one.
TEST_F(ChatManagerTest, RoutinesPendingAtGameOverEndWithTheChatManager) {
    // The two cases leave different routines waiting: the repeat started by SkipChat in skip mode,
    // and the line's own instruction channel. Both outlive the frame in which the game over is
    // called.
    struct Case {
        const char* name;
        std::string content;
        bool skipRepeat;
    };
    const Case cases[] = {
        {"skip repeat waiting for a typing line", kThirty, true},
        {"line's channel 0 waiting out its time", "%0,Z,Wait,3000%", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonoCenter::CreatMonoCenter(); // the game scene's start, as the last game over shut the hub down
        GameManager::Instance().gameState = true;
        ChoiseManager::Instance().Init(ModuleType::Choise);
        ChatManager::Instance().Init(ModuleType::Chat);
        WriteTable("T", {{1, "周砚", 2, c.content, 2}, {2, "周砚", 2, kThirty, -1}});
        Chat().StartChat(ChatType::Conversation, "T", 1);
        StepFrames(2);
        if (c.skipRepeat) {
            Chat().skipState = true;
            Chat().SkipChat();
            // ielock shows that the repeat is pending. Without that, the game over would have no
            // waiting repeat to stop and the case would prove nothing.
            ASSERT_TRUE(Chat().ielock);
        }
        GameManager::Instance().GameOver(-1); // kills the typing tween: the line never finishes
        // Runs beyond the shutdown delay, so that the managers are gone while time still passes
        // for a leftover routine to wake and show itself.
        StepSeconds(GameManager::kShutDownDelay + 1.5);
        EXPECT_FALSE(ChatManager::HasInstance()) << "a stale routine built a fresh chat manager";
    }
}

TEST_F(ChatManagerTest, ChatWhoseFirstLineIsTheLastEndsOnTheFirstAdvance) {
    WriteTable("T", {{1, "", -1, "只有一行。", -1}});
    std::vector<std::string> ended;
    Chat().onChatEnded.Subscribe([&](const std::string& table) { ended.push_back(table); });
    Chat().StartChat(ChatType::Conversation, "T", 1);
    Chat().SkipChat(); // typing: completes only
    StepFrames(1);
    EXPECT_EQ(Chat().moduleState(), ModuleState::Start);
    Chat().SkipChat();
    EXPECT_EQ(Chat().moduleState(), ModuleState::Shutdown);
    // The listener still receives "T" although the saved table name is empty once the chat has
    // ended, so the name has to outlast the clearing of the save data.
    EXPECT_EQ(ended, std::vector<std::string>{"T"});
    EXPECT_TRUE(Chat().chatSaveData->currentChatdataName.empty());
}

// A choice line (10) with three options that all lead back to it, and its way out (20).
std::vector<TestLine> ChoiceTable(const std::string& kind) {
    return {{1, "", -1, "开始。", 10}, {10, "", -1, "问什么？", 20, kind, {11, 12, 13}},
            {11, "", -1, "甲", 14},    {12, "", -1, "乙", 14},
            {13, "", -1, "丙", 14},    {14, "", -1, "回到问题前。", 10},
            {20, "", -1, "结束。", -1}};
}

TEST_F(ChatManagerTest, ChoicesReachedAgainAreReofferedByKind) {
    struct Case {
        const char* kind;
        int offeredSecondTime; // options on the panel when the choice is reached again
        bool retyped;          // the choice line is typed again
        size_t recorded;       // indices kept for the choice
    };
    // With option 0 taken, the first three kinds come back with 3 - 1 = 2 options and one recorded
    // index. "LoopSelect2" comes back with all 3 and an empty record.
    const Case cases[] = {
        {"Select", 2, false, 1}, {"KeySelect", 2, false, 1}, {"LoopSelect", 2, false, 1}, {"LoopSelect2", 3, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        WriteTable("C", ChoiceTable(c.kind));
        Chat().StartChat(ChatType::Conversation, "C", 1);
        Advance(); // to the choice line
        Advance(); // the finished choice line offers its options
        EXPECT_EQ(Chat().moduleState(), ModuleState::Pause);
        EXPECT_EQ(OfferedOptions(), 3);
        TakeOption(0);
        StepFrames(1);
        EXPECT_EQ(LineId(), 14);
        Advance(); // back to the choice
        EXPECT_EQ(LineId(), 10);
        EXPECT_EQ(OfferedOptions(), c.offeredSecondTime);
        // For "LoopSelect2" the line is still typing here while the chat is already paused with
        // its options on the panel.
        EXPECT_EQ(!Screen().isFinishedCurrentChat, c.retyped);
        EXPECT_EQ(Chat().moduleState(), ModuleState::Pause);
        const std::vector<int>* taken = Chat().chatSaveData->selectedChoises.Find(10);
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(taken->size(), c.recorded);
        // The chat is paused on a choice at this point, so it is ended directly rather than
        // advanced.
        Chat().EndChat();
    }
}

TEST_F(ChatManagerTest, ChoiceWithEveryOptionTakenIsPassed) {
    WriteTable("C", ChoiceTable("Select"));
    Chat().StartChat(ChatType::Conversation, "C", 1);
    Advance();
    Advance();
    for (int option : {0, 1, 2}) {
        Chat().SelectChoise(option);
        Advance(); // the option's line leads back to the choice
    }
    EXPECT_EQ(LineId(), 20);
    EXPECT_EQ(Chat().moduleState(), ModuleState::Start);
}

TEST_F(ChatManagerTest, SeveralStartsPlayOneAfterAnotherAndEndAfterTheLast) {
    WriteTable("S", {{10, "", -1, "第一段。", -1}, {20, "", -1, "第二段。", 21}, {21, "", -1, "完。", -1}});
    int ended = 0;
    Chat().onChatEnded.Subscribe([&](const std::string&) { ++ended; });
    Chat().StartChat(ChatType::Conversation, "S", std::vector<int>{10, 20});
    EXPECT_EQ(LineId(), 10);
    Advance();
    EXPECT_EQ(LineId(), 20);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(Chat().moduleState(), ModuleState::Start);
    // The second run has two lines, 20 and 21, so it takes two advances to end it.
    Advance();
    Advance();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Chat().moduleState(), ModuleState::Shutdown);
}

TEST_F(ChatManagerTest, CallbackOfAChatThatEndedEarlyDoesNotRunAtTheNextChatsEnd) {
    WriteTable("A", {{1, "", -1, "第一场。", 2}, {2, "", -1, "第一场完。", -1}});
    WriteTable("B", {{1, "", -1, "第二场。", -1}});
    int staleRuns = 0;
    Chat().StartChat(
        ChatType::RelationshipMember, "A", 1, [&] { ++staleRuns; }, false);
    Chat().skipEvent = [&] { ++staleRuns; };
    Chat().EndChat(); // the back button of a relationship chat
    // The start itself fails, yet its callback was handed over with it; that callback has to be
    // forgotten too.
    Chat().StartChat(
        ChatType::Conversation, "B", 99, [&] { ++staleRuns; }, false); // no such line: ends at once
    Chat().StartChat(ChatType::Conversation, "B", 1);
    Advance();
    EXPECT_EQ(staleRuns, 0);
    // A leftover callback would show here as well: with isEnd false it runs in place of the end
    // and the chat would stay in Start.
    EXPECT_EQ(Chat().moduleState(), ModuleState::Shutdown);
}

TEST_F(ChatManagerTest, EndCallbackRunsInsteadOfTheEndUnlessIsEnd) {
    for (bool isEnd : {false, true}) {
        SCOPED_TRACE(isEnd);
        WriteTable("A", {{1, "", -1, "唯一一行。", -1}});
        int runs = 0;
        Chat().StartChat(
            ChatType::Conversation, "A", 1, [&] { ++runs; }, isEnd);
        Advance();
        EXPECT_EQ(runs, 1);
        // With isEnd false the callback takes over and the chat stays open; with true the chat
        // ends as well. The callback is forgotten in both cases, so it cannot run twice.
        EXPECT_EQ(Chat().moduleState(), isEnd ? ModuleState::Shutdown : ModuleState::Start);
        EXPECT_FALSE(Chat().endCallback);
        Chat().EndChat();
    }
}

TEST_F(ChatManagerTest, MissingLinesAndOptionsEndTheChatWithAnError) {
    struct Case {
        const char* what;
        std::vector<TestLine> table;
        int start;
        int option; // -1: advance, else SelectChoise(option) on the offered choice
    };
    const std::vector<Case> cases = {
        {"start line", {{1, "", -1, "一。", -1}}, 7, -1},
        {"next line", {{1, "", -1, "一。", 9}}, 1, -1},
        {"option index", {{1, "", -1, "选？", -1, "Select", {2}}, {2, "", -1, "是", -1}}, 1, 4},
        {"option line", {{1, "", -1, "选？", -1, "Select", {5}}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Errors are emptied for each case, so the check at the bottom cannot pass on an error
        // logged by an earlier one.
        m_data.errors.clear();
        WriteTable("M", c.table);
        Chat().StartChat(ChatType::Conversation, "M", c.start);
        // The missing start line ends the chat inside StartChat, which leaves nothing to advance.
        if (Chat().moduleState() != ModuleState::Shutdown) {
            Advance();
            if (c.option >= 0) Chat().SelectChoise(c.option);
        }
        EXPECT_EQ(Chat().moduleState(), ModuleState::Shutdown);
        EXPECT_FALSE(m_data.errors.empty());
    }
}

TEST_F(ChatManagerTest, SavedChatWithAnUnsafeTableNameIsNotRestored) {
    auto save = std::make_shared<ChatSaveData>();
    save->currentChatdataName = "../../etc/passwd";
    save->currentChatNum = 1;
    Chat().LoadChat(save);
    EXPECT_EQ(Chat().moduleState(), ModuleState::Shutdown);
    // Compares pointers: the refused save object must not become the manager's own save data.
    EXPECT_NE(Chat().chatSaveData, save);
    EXPECT_FALSE(m_data.errors.empty());
}

TEST_F(ChatManagerTest, LoadingASaveInTheSecondOfThreeStartsPlaysTheThird) {
    WriteTable(
        "S",
        {{10, "", -1, "一。", -1}, {20, "", -1, "二。", 21}, {21, "", -1, "二完。", -1}, {30, "", -1, "三。", -1}});
    auto save = std::make_shared<ChatSaveData>();
    save->currentChatdataName = "S";
    save->currentChatNum = 21;
    save->currentChatNums = {30};
    save->chatType = ChatType::Conversation;
    Chat().LoadChat(save);
    EXPECT_EQ(LineId(), 21);
    Advance();
    EXPECT_EQ(LineId(), 30);
    Advance();
    EXPECT_EQ(Chat().moduleState(), ModuleState::Shutdown);
}

TEST(ChatManagerStageAdvance, NextEventSlotTakesTheFirstNonEmptySlotAfterTheCurrentEvent) {
    struct Case {
        std::vector<int> slots;
        int current;
        int slot;
        bool met;
    };
    // The result is an index into the slots, not an event id: event 2 sits at index 1, index 2 is
    // empty, so the answer is 3. Since 0 also means that nothing follows, met is what separates
    // the last event of a day from an event that is not on it.
    const Case cases[] = {
        {{1, 2, 0, 3, 4}, 1, 1, true},  // the next stage
        {{1, 2, 0, 3, 4}, 2, 3, true},  // an empty slot is passed over
        {{1, 2, 0, 3, 4}, 3, 4, true},  // the night
        {{1, 2, 0, 3, 4}, 4, 0, true},  // the last non-empty slot takes slot 0
        {{1, 2, 0, 3, 4}, 9, 0, false}, // not on this day
        {{5, 0, 0, 0, 0}, 5, 0, true},
    };
    for (const Case& c : cases) {
        bool met = false;
        EXPECT_EQ(ChatManager::NextEventSlot(c.slots, c.current, met), c.slot);
        EXPECT_EQ(met, c.met);
    }
}

TEST_F(ChatManagerTest, EndOfChatAdvancesTheStageOrSavesAutomatically) {
    auto day = std::make_shared<data::Calendars>();
    day->set_id(4);
    for (int id : {1, 2, 0, 3, 4})
        day->add_calendareventids(id);
    struct Case {
        const char* what;
        int event;
        bool trigger;
        bool registered; // the slot the advance takes is registered
        ChatType type;
        bool hubOpen;
        bool advances;
        bool saves;
    };
    // An untriggered event advances when the next slot is registered, or when that slot is the
    // night, as for event 3 at index 3, followed by 4. A triggered event stays even with the slot
    // registered. Without an advance, the save depends on event and chat type: event 1 saves after
    // PreConversation, event 2 after TV.
    const Case cases[] = {
        {"next slot registered", 1, false, true, ChatType::PreConversation, true, true, false},
        {"next slot not registered", 1, false, false, ChatType::PreConversation, true, false, true},
        {"triggered event", 1, true, true, ChatType::PreConversation, true, false, true},
        {"conversation never saves", 1, false, false, ChatType::Conversation, true, false, false},
        {"night comes without registration", 3, false, false, ChatType::Conversation, true, true, false},
        {"event 2 saves after the television", 2, false, false, ChatType::TV, true, false, true},
        {"event 2 does not save after its pre-conversation", 2, false, false, ChatType::PreConversation, true, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CalendarManager& calendar = CalendarManager::Instance();
        calendar.currentCalendar = day;
        auto event = std::make_shared<data::CalendarsEvents>();
        event->set_id(c.event);
        event->set_trigger(c.trigger);
        calendar.currentEvent = event;
        calendar.calendarData = std::make_shared<CalendarSaveData>();
        calendar.calendarData->currentDay = 4;
        // The calendar's id, currentDay and the key of this entry are all 4, so they name the same
        // day.
        CalendarEventSaveData today{4, {}, {}};
        today.isRegister.fill(c.registered);
        calendar.calendarData->calendarEventSaveDatas.SetValue(4, today);

        WriteTable("E", {{1, "", -1, "完。", -1}});
        Chat().StartChat(c.type, "E", 1);
        BackGroundManager::Instance().moduleState(c.hubOpen ? ModuleState::Start : ModuleState::Shutdown);
        // Forgets the calls made while the chat was starting, so that only those caused by its end
        // are checked.
        calls.clear();
        Advance();
        EXPECT_EQ(Called("CallNextStage()"), c.advances);
        EXPECT_EQ(Called("CallSaveAuto()"), c.saves);
        calendar.currentEvent = nullptr; // no stage is loaded between cases
    }
}

} // namespace
} // namespace game::testing
