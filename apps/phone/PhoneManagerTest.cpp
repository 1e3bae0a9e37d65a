/*
 * Plays scripted conversations on the phone against stepped time and checks what the player would
 * find: recorded lines, unread counts, bubbles, reply bar and offered choices. A typical test puts
 * a line table in place, starts a thread by table name, moves the clock past or just short of a
 * delay, and reads the thread, the row and the view. The table has to exist before the start,
 * because lines are looked up by id as the thread runs. The phone, the calendar and the flag store
 * are shared singletons, so tests that loop over cases clear or rebuild state between passes.
 * Others skip the timers and call the view, the save codec or the loader directly.
 */
#include <gtest/gtest.h>

#include "apps/phone/PhoneSaveRecord.h"
#include "apps/phone/PhoneTestSupport.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Scrollbar.h"
#include "framework/input/InputCenter.h"
#include "framework/ui/PopupManager.h"
#include "story/calendar/CalendarManager.h"
#include "story/script/FlagStateManager.h"

namespace game::testing {
namespace {

// In the tables, Line takes the id, the speaker (0 is the player, otherwise the contact), the text
// and the next id (-1 for none), then optionally a type such as Select or End and the option ids.
class PhoneManagerTest : public PhoneFixture {
protected:
    // Contact 2 writes two lines, then the player answers (own line 3), then line 4 ends the thread.
    void TalkTable() {
        Table("T", {Line(1, 2, "第一句", 2), Line(2, 2, "第二句", 3), Line(3, 0, "我的回答", 4),
                    Line(4, 2, "最后一句", -1)});
    }
    // Builds a thread as a save would hold it, without running any line. It is not linked and
    // linesRun stays 0 unless the test sets them.
    static CharacterChatInfo MadeThread(int id, std::vector<int> records, const std::string& table) {
        CharacterChatInfo thread;
        thread.characterID = id;
        // Must come before the move below, which leaves records without its contents. For {1, 4,
        // 9} it gives 9.
        thread.currentChatID = records.empty() ? -1 : records.back();
        thread.msgIDRecord = std::move(records);
        thread.chatDataname = table;
        return thread;
    }
    // The false marks a start. Called for a contact whose thread is already running, it queues the
    // line instead of recording it.
    static void Start(int id, const std::string& table, int line) {
        Phone().CallMessage(Chara(id), table, line, false);
    }
    // Flags 2 and 3 in the live flag store.
    static FlagStateManager& Flags() {
        // The table is built only when the store has none. An existing one is returned as it is,
        // with whatever values its flags hold, so a test that checks a total needs its flag to
        // begin at 0.
        FlagStateManager& flags = FlagStateManager::Instance();
        if (!flags.flagstates) {
            flags.flagstates = std::make_shared<FlagStateManager::FlagTable>();
            for (int id : {2, 3}) {
                auto flag = std::make_shared<data::FlagState>();
                flag->set_id(id);
                flags.flagstates->SetValue(id, flag);
            }
        }
        return flags;
    }
};

TEST_F(PhoneManagerTest, ClosedLinesArriveSilentlyAndCountUnreadUntilOpened) {
    TalkTable();
    Start(2, "T", 1);
    EXPECT_EQ(Records(2), (std::vector<int>{1}));
    EXPECT_EQ(Unread(2), 1);
    StepSeconds(1.1);
    EXPECT_EQ(Records(2).size(), 1u) << "the next line waits 0.2 s + 1 s";
    StepSeconds(0.2);
    EXPECT_EQ(Records(2), (std::vector<int>{1, 2}));
    EXPECT_EQ(Unread(2), 2);
    // popCount is the total over all contacts. With one contact talking it equals that contact's
    // own count.
    EXPECT_EQ(Phone().popCount, 2);
    EXPECT_EQ(TextOf(View().inputView), "") << "no typing note while the conversation is closed";
    EXPECT_EQ(TextOf(Row(2)->popupCount), "2");

    OpenConversation(2);
    EXPECT_EQ(Unread(2), 0);
    EXPECT_EQ(Phone().popCount, 0);
    EXPECT_EQ(Bubbles(), (std::vector<std::string>{"第一句", "第二句"}));
    // The own line never arrives by itself: after 0.3 s the reply button shows.
    StepSeconds(0.35);
    EXPECT_EQ(Records(2).size(), 2u);
    EXPECT_TRUE(ReplyShown());
}

TEST_F(PhoneManagerTest, TheTypingNoteShowsForAContactLineOnlyWhileItsConversationIsOpen) {
    Table("T", {Line(1, 2, "一", 2), Line(2, 2, "二", 3), Line(3, 2, "三", -1)});
    Start(2, "T", 1);
    OpenConversation(2);
    StepSeconds(0.25);
    EXPECT_EQ(TextOf(View().inputView), PhoneManager::kOtherTyping);
    StepSeconds(1.0);
    EXPECT_EQ(Bubbles(), (std::vector<std::string>{"一", "二"}));
    EXPECT_EQ(TextOf(View().inputView), "") << "a bubble clears the note";
    EXPECT_EQ(Unread(2), 0) << "a line that arrives in the open conversation is read";
    EXPECT_EQ(Phone().popCount, 0);
}

TEST_F(PhoneManagerTest, StartsForARunningThreadQueueAndFollowItsLastLineInOrder) {
    Table("T", {Line(1, 2, "一", -1), Line(10, 2, "十", -1), Line(20, 2, "二十", -1)});
    Start(2, "T", 1);
    CallManager::Instance().CallPhoneMessage(2, "T", 10);
    CallManager::Instance().CallPhoneMessage(2, "T", 20);
    EXPECT_EQ(Thread(2).newMsgs, (std::vector<int>{10, 20}));
    StepSeconds(1.3);
    EXPECT_EQ(Records(2), (std::vector<int>{1, 10}));
    StepSeconds(1.3);
    EXPECT_EQ(Records(2), (std::vector<int>{1, 10, 20}));
    StepSeconds(0.3);
    EXPECT_FALSE(Thread(2).linkState) << "the last line with an empty queue stops the thread";
    EXPECT_TRUE(Phone().uiphoneBG.Get()->CloseShown());
}

TEST_F(PhoneManagerTest, TheReplyIsTypedIntoTheSendBarAndSentAfterTheTyping) {
    TalkTable();
    Start(2, "T", 1);
    OpenConversation(2);
    StepSeconds(1.6);
    ASSERT_TRUE(ReplyShown());
    PressReply();
    EXPECT_FALSE(ReplyShown());
    EXPECT_TRUE(View().sendBar.Get()->activeSelf());
    EXPECT_TRUE(Row(2)->hasSendContent);
    // One line types in over 0.5 s, and is sent 0.5 s after.
    StepSeconds(0.9);
    EXPECT_EQ(Records(2).size(), 2u);
    StepSeconds(0.2);
    EXPECT_EQ(Records(2), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(View().sendBar.Get()->activeSelf());
    EXPECT_FALSE(Row(2)->hasSendContent);
    StepSeconds(1.3);
    EXPECT_EQ(Bubbles(), (std::vector<std::string>{"第一句", "第二句", "我的回答", "最后一句"}));
}

// The reply area around the button takes clicks only while the reply button shows, and passes on a
// quick tap; a long press, a moving finger and the mouse do nothing there.
TEST_F(PhoneManagerTest, AQuickTapOnTheReplyAreaPressesTheReplyButton) {
    // held is the time the finger is down before the click, and sends is whether the click should
    // count as pressing the reply button.
    struct Case {
        const char* name;
        bool touch;
        double held;
        bool moving;
        bool sends;
    };
    const Case cases[] = {
        {"tap", true, 0.05, false, true},
        {"long press", true, 0.3, false, false},
        {"moving finger", true, 0.05, true, false},
        {"mouse", false, 0.0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TalkTable();
        Start(2, "T", 1);
        OpenConversation(2);
        UIButtonChoose& area = *View().replybtnBG.Get();
        EXPECT_FALSE(area.enabled()) << "no reply waits yet";
        StepSeconds(1.6);
        ASSERT_TRUE(ReplyShown());
        EXPECT_TRUE(area.enabled());
        if (c.touch) {
            engine::Input::InjectFinger(1, engine::Input::TouchPhase::Began, {500, 100});
            // 0.05 s and 0.3 s lie on either side of the limit between a quick tap and a long
            // press.
            StepSeconds(c.held);
            engine::Input::InjectFinger(1,
                                        c.moving ? engine::Input::TouchPhase::Moved : engine::Input::TouchPhase::Ended,
                                        {c.moving ? 540.0f : 500.0f, 100});
            StepFrames(1);
        }
        // The same click is delivered in every case, so only the touch state before it can make
        // the results differ.
        area.PointerClick();
        EXPECT_EQ(!ReplyShown(), c.sends);
        EXPECT_EQ(View().sendBar.Get()->activeSelf(), c.sends);
        EXPECT_EQ(area.enabled(), !c.sends);
        // In this case the finger is still down after the checks. Lifting it and running two
        // frames keeps it from leaking into the next case.
        if (c.moving) {
            engine::Input::InjectFinger(1, engine::Input::TouchPhase::Ended, {540, 100});
            StepFrames(2);
        }
        // Rebuilds the fixture by hand so each case starts with no thread and no open view. The
        // framework's own TearDown then matches the last SetUp.
        TearDown();
        SetUp();
    }
}

TEST_F(PhoneManagerTest, WhileAReplyTypesTheBubblesStayAtTheBottomAboveTheSendBar) {
    // Twelve contact lines need eleven waits of 1.2 s, 13.2 s in all. The 15 s step below
    // therefore records them all before the conversation opens, and the view starts with a long
    // history.
    std::vector<data::ChatBase> lines;
    for (int id = 1; id <= 12; ++id)
        lines.push_back(Line(id, 2, "雾里有灯", id + 1));
    lines.push_back(Line(13, 0, "我看见了", 14));
    lines.push_back(Line(14, 2, "好", -1));
    Table("T", lines);
    Start(2, "T", 1);
    StepSeconds(15.0);
    OpenConversation(2);
    StepSeconds(0.3);
    ASSERT_TRUE(ReplyShown());
    PressReply();
    StepFrames(1);
    engine::Scrollbar& bar = *View().scrollbarV.Get();
    const float sendBar = View().trans_sendbg.Get()->sizeDelta().y;
    // The scroll area gives up exactly the send bar's height, so the last bubble stays visible
    // above the bar.
    EXPECT_EQ(View().trans_scrollrect.Get()->sizeDelta().y, UIPhoneMsg::kScrollFull - sendBar);
    // Scrolls to the top as a player might. Value 0 is the bottom, and one frame is enough for the
    // view to pull the list back there.
    bar.value(1.0f);
    StepFrames(1);
    EXPECT_EQ(bar.value(), 0.0f) << "held at the bottom while the reply types";
}

// The frame follows the time of day; after the night's chat (stage 5) the hub is still at night.
TEST_F(PhoneManagerTest, TheFrameShowsTheRoomAndFigureOfTheTimeOfDay) {
    struct Case {
        int stage;
        size_t room;
        bool night;
        engine::Vec2 at;
    };
    // Room, figure and position do not change together: stage 3 already has the second position
    // but still the day figure, and the night figure begins at stage 4.
    const Case cases[] = {{0, 0, false, {-470, -53}},
                          {2, 0, false, {-470, -53}},
                          {3, 1, false, {-572, -167}},
                          {4, 2, true, {-572, -167}},
                          {5, 2, true, {-572, -167}}};
    CalendarManager& calendar = CalendarManager::Instance();
    calendar.calendarData = std::make_shared<CalendarSaveData>();
    UIPhoneBG& frame = *Phone().uiphoneBG.Get();
    // Two separate sprites are needed, or the comparison below could not tell the day figure from
    // the night one.
    frame.charaSprite1 = engine::Sprite::Create(engine::Texture::FromPixels(40, 80, nullptr));
    frame.charaSprite2 = engine::Sprite::Create(engine::Texture::FromPixels(60, 90, nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        calendar.calendarData->currentStageNum = c.stage;
        // The frame picks its look when it opens, so the stage has to be set before this call.
        frame.OpenUIBase();
        for (size_t i = 0; i < frame.bgs.size(); ++i)
            EXPECT_EQ(frame.bgs[i].Get()->activeSelf(), i == c.room) << "room " << i;
        EXPECT_EQ(frame.charaImage.Get()->sprite(), c.night ? frame.charaSprite2 : frame.charaSprite1);
        EXPECT_EQ(frame.chara.Get()->anchoredPosition(), c.at);
    }
}

TEST_F(PhoneManagerTest, AThreeLineReplyTypesIn1point5SecondsAndAClickFinishesIt) {
    // 3 * 36 - 5 = 103 letters: more than two rows of 36 (72) and no more than three (108). At 0.5
    // s a row, typing takes 1.5 s.
    const std::string longText(3 * 36 - 5, 'a');
    for (bool click : {false, true}) {
        Table("T", {Line(1, 2, "问", 2), Line(2, 0, longText, 3), Line(3, 2, "好", -1)});
        // The pass before leaves a thread for this contact. Without the clear, the start would
        // meet that thread, with its old records, instead of making a new one.
        Phone().characterInforms.Clear();
        Start(2, "T", 1);
        OpenConversation(2);
        StepSeconds(0.35);
        PressReply();
        if (click) {
            StepSeconds(0.2);
            auto* kill = InputCenter::Instance().clickLeftActions.Find(UIPhoneMsg::kKillTween);
            ASSERT_NE(kill, nullptr);
            // Works on a copy, so the call stays valid even if running the action takes its own
            // entry out of the map.
            std::function<void()> run = *kill;
            run();
            EXPECT_EQ(View().sendcontent.Get()->visibleCharacters(), View().sendcontent.Get()->characterCount());
            // The click ends the typing, so only the 0.5 s pause is left: 0.45 s is too early and
            // 0.55 s is past it.
            StepSeconds(0.45);
            EXPECT_EQ(Records(2).size(), 1u) << "sent 0.5 s after the click";
            StepSeconds(0.1);
            EXPECT_EQ(Records(2).size(), 2u);
        } else {
            // Without a click, typing ends at 1.5 s and the send comes at 2.0 s. The three steps
            // stop at 1.45, 1.95 and 2.10 s, around both moments.
            StepSeconds(1.45);
            EXPECT_LT(View().sendcontent.Get()->visibleCharacters(), View().sendcontent.Get()->characterCount());
            StepSeconds(0.5);
            EXPECT_EQ(Records(2).size(), 1u);
            StepSeconds(0.15);
            EXPECT_EQ(Records(2).size(), 2u);
        }
        View().CloseUIBase();
        Phone().CloseModule();
    }
}

TEST_F(PhoneManagerTest, AnEmptyOwnLineIsSentAtOnceAndAPendingReplyIsSentFromItsRow) {
    Table("T", {Line(1, 2, "问", 2), Line(2, 0, "", 3), Line(3, 0, "回答", 4), Line(4, 2, "好", -1)});
    Start(2, "T", 1);
    OpenConversation(2);
    StepSeconds(0.35);
    PressReply();
    // No time passes between the press and this check, so the empty line skips both the typing and
    // the pause.
    EXPECT_EQ(Records(2), (std::vector<int>{1, 2})) << "no text: sent with the reply";
    StepSeconds(0.35);
    PressReply();
    StepSeconds(0.2);
    // Leaving while the reply types keeps it pending; the row sends it without typing again.
    View().CloseUIBase();
    StepSeconds(2.0);
    EXPECT_EQ(Records(2).size(), 2u);
    EXPECT_TRUE(Row(2)->hasSendContent);
    // The record is checked right after the click with no step between, which shows that the row
    // sends the pending text directly.
    Row(2)->PointerClick();
    EXPECT_EQ(Records(2), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(Row(2)->hasSendContent);
}

TEST_F(PhoneManagerTest, AChoiceWaitsForItsConversationAndHoldsOtherTimersWhileOpen) {
    Table("T", {Line(1, 2, "选吧", -1, "Select", {2, 3}), Line(2, 0, "甲", 4), Line(3, 0, "乙", 4),
                Line(4, 0, "我选好了", 5), Line(5, 2, "嗯", -1)});
    Table("U", {Line(1, 3, "一", 2), Line(2, 3, "二", -1)});
    Start(2, "T", 1);
    // A Select line with next -1 is not a last line. The timer's look at 0.2 s marks the thread as
    // waiting for a choice instead of stopping it.
    StepSeconds(0.3);
    EXPECT_TRUE(Thread(2).isReplying);
    EXPECT_TRUE(offered.empty()) << "no panel while the conversation is closed";
    OpenConversation(2);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].selectIDs, (std::vector<int>{2, 3}));
    // One above the phone's normal layer 19, so the choice is drawn over the conversation.
    EXPECT_EQ(offered[0].layer, 20);

    // The panel pauses the module: another thread's line waits.
    Start(3, "U", 1);
    // The test sets the pause itself, in place of an opened panel.
    Phone().SetModuleState(ModuleState::Pause);
    StepSeconds(3.0);
    EXPECT_EQ(Records(3), (std::vector<int>{1}));
    Phone().SetModuleState(ModuleState::Start);
    // The wait runs on during the pause and only the delivery is held. That is why 0.35 s after
    // the resume is enough, although a full wait is 1.2 s.
    StepSeconds(0.35);
    EXPECT_EQ(Records(3), (std::vector<int>{1, 2}));

    Phone().SelectChoise(1);
    EXPECT_EQ(Records(2), (std::vector<int>{1, 3})) << "the option is recorded";
    EXPECT_EQ(*Thread(2).loopSelectDic.Find(1), std::vector<int>{1});
    EXPECT_FALSE(Thread(2).isReplying);
    // The successor of a picked option needs no press of the reply button: it types for 0.5 s and
    // is sent 0.5 s later, at 1.0 s.
    StepSeconds(1.1);
    EXPECT_EQ(Records(2), (std::vector<int>{1, 3, 4})) << "the option's successor is typed and sent";
}

TEST_F(PhoneManagerTest, AChoiceLineDeliveredAgainIsOfferedAgainWithoutASecondRecord) {
    Table("T", {Line(1, 2, "再选", -1, "Select", {2, 3}), Line(2, 0, "再想想", 4), Line(4, 0, "我再想想", 1),
                Line(3, 0, "就这个", 5), Line(5, 2, "好", -1)});
    Start(2, "T", 1);
    OpenConversation(2);
    StepSeconds(0.3);
    ASSERT_EQ(offered.size(), 1u);
    Phone().SelectChoise(0);
    // Typing and sending take 1.0 s, and the contact's line at most another 1.2 s, so the second
    // offer is out by 2.2 s.
    StepSeconds(2.5); // the successor is typed and sent, and leads back to the choice line
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[1].taken, std::vector<int>{0});
    EXPECT_EQ(Records(2), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(Bubbles(), (std::vector<std::string>{"再选", "我再想想"}));
    EXPECT_TRUE(Thread(2).isReplying);
    EXPECT_TRUE(Thread(2).linkState);
    Phone().SelectChoise(1);
    StepSeconds(3.0);
    EXPECT_EQ(Records(2), (std::vector<int>{1, 2, 4, 3, 5}));
    EXPECT_FALSE(Thread(2).linkState);
}

TEST_F(PhoneManagerTest, AFlagJumpBelongsToTheThreadWhoseLineRanIt) {
    Flags().FlagStateSet(2, 1);
    Table("T", {Line(1, 2, "%-1,F,CheckFlag,2,=,1,9%知道了", 2), Line(2, 2, "不知道", -1), Line(9, 2, "我知道", -1)});
    Table("U", {Line(1, 3, "一", 2), Line(2, 3, "二", 3), Line(3, 3, "三", -1)});
    Start(3, "U", 1);
    OpenConversation(3);
    View().CloseUIBase();
    Start(2, "T", 1);
    // Selecting the row and then showing the view opens the conversation without stepping time, so
    // the check runs before either timer has moved on.
    Book().currentPhoneBookMsg(Row(2));
    Phone().ShowPhoneMsg();
    StepSeconds(1.3);
    EXPECT_EQ(Records(3), (std::vector<int>{1, 2})) << "the other thread goes on at its own next line";
    EXPECT_EQ(Records(2), (std::vector<int>{1, 9}));
}

TEST_F(PhoneManagerTest, EachLinesInstructionsRunOnce) {
    Table("T", {Line(1, 2, "%-1,F,FlagAdd,3,1%一", 2), Line(2, 2, "%-1,F,FlagAdd,3,10%二", -1)});
    FlagStateManager& flags = Flags();
    Start(2, "T", 1);
    StepSeconds(1.3);
    EXPECT_EQ(flags.CheckFlagState(3), 0) << "a closed conversation runs nothing";
    // The first opening runs both waiting records and moves linesRun to 2. The second finds
    // nothing left to run.
    for (int opening = 0; opening < 2; ++opening) {
        OpenConversation(2);
        View().CloseUIBase();
    }
    EXPECT_EQ(flags.CheckFlagState(3), 11);
    EXPECT_EQ(Thread(2).linesRun, 2);
}

TEST_F(PhoneManagerTest, HistoryComesInPagesOf19RecordsWithNoRecordTakenTwice) {
    // Records 1 … n; every fifth has no text (it counts towards a page and makes no bubble).
    auto texts = [](int n) {
        // The texts expected as bubbles. For 20 records, numbers 5, 10, 15 and 20 drop out and 16
        // remain.
        std::vector<std::string> out;
        for (int i = 1; i <= n; ++i)
            if (i % 5 != 0) out.push_back("第" + std::to_string(i) + "条");
        return out;
    };
    // 19 fills exactly one page, 20 is one too many, and 40 needs three pages: 19, 19 and 2.
    for (int records : {19, 20, 40}) {
        std::vector<data::ChatBase> lines;
        for (int i = 1; i <= records; ++i)
            lines.push_back(Line(i, 2, i % 5 == 0 ? "" : "第" + std::to_string(i) + "条", i == records ? -1 : i + 1));
        Table("H", lines);
        std::vector<int> ids;
        for (int i = 1; i <= records; ++i)
            ids.push_back(i);
        View().ShowMsg(Chara(2), CustomDataManager<data::ChatBase>::GetDataDictionary("H"), ids);
        const std::vector<std::string> all = texts(records);
        EXPECT_EQ(View().hasOldMsgs, records > 19) << records;
        // Each call loads one older page and clears the flag when none is left; the loop depends
        // on that to end.
        while (View().hasOldMsgs)
            View().ShowOldMsg();
        EXPECT_EQ(Bubbles(), all) << records << " records, every page loaded";
        EXPECT_GE(View().height, 120.0f);
        View().CloseUIBase();
    }
    // The first page of 20 leaves record 1 out.
    std::vector<data::ChatBase> lines;
    std::vector<int> ids;
    for (int i = 1; i <= 20; ++i) {
        lines.push_back(Line(i, 2, "条" + std::to_string(i), i + 1));
        ids.push_back(i);
    }
    Table("H", lines);
    View().ShowMsg(Chara(2), CustomDataManager<data::ChatBase>::GetDataDictionary("H"), ids);
    ASSERT_EQ(Bubbles().size(), 19u);
    EXPECT_EQ(Bubbles().front(), "条2");
    EXPECT_EQ(TextOf(View().goBTNViewOldMsgs.Get()->GetComponent<UIButtonChoose>()->buttonContent),
              UIPhoneMsg::kMoreHistory);
    View().ShowOldMsg();
    EXPECT_EQ(Bubbles().front(), "条1");
    EXPECT_EQ(TextOf(View().goBTNViewOldMsgs.Get()->GetComponent<UIButtonChoose>()->buttonContent),
              UIPhoneMsg::kNoHistory);
}

TEST_F(PhoneManagerTest, BubbleHeightsFollowLinesPicturesAndDividers) {
    struct Case {
        std::string text;
        int next;
        float height;
    };
    // 34 letters fit on one row and the 35th starts a second, which adds 50 to the base height of
    // 120. The divider also adds 50, so both reach 170.
    const std::vector<Case> cases = {{std::string(34, 'a'), 2, 120.0f},
                                     {std::string(35, 'a'), 2, 170.0f},
                                     {std::string(34, 'a'), -1, 170.0f}}; // a last line carries the divider
    for (const Case& c : cases) {
        Table("B", {Line(1, 2, c.text, c.next)});
        View().ShowMsg(Chara(2), CustomDataManager<data::ChatBase>::GetDataDictionary("B"), {1});
        ASSERT_EQ(View().msgItems.size(), 1u);
        EXPECT_EQ(View().msgItems[0].Get()->height, c.height) << c.text.size() << " next " << c.next;
        View().CloseUIBase();
    }
    struct Fit {
        engine::Vec2 size;
        float scale;
    };
    // The sizes fit a box of 490 by 800, and the tighter side decides: 490 / 980 = 0.5 for the
    // wide picture, 800 / 1600 = 0.5 for the tall one, and 1 for an exact fit.
    for (const Fit& f : {Fit{{980, 400}, 0.5f}, Fit{{245, 1600}, 0.5f}, Fit{{490, 800}, 1.0f}})
        EXPECT_FLOAT_EQ(UIPhoneMsg::FitScale(f.size), f.scale) << f.size.x << "x" << f.size.y;
}

TEST_F(PhoneManagerTest, PreviewsShowTheDisplayedTextCutAt20CodePoints) {
    struct Case {
        std::string content, preview;
    };
    // Twenty characters of three bytes each in UTF-8. A cut at 20 bytes would fall inside the
    // seventh character, so the limit has to count code points.
    const std::string twenty = "一二三四五六七八九十一二三四五六七八九十";
    for (const Case& c :
         {Case{twenty, twenty}, Case{twenty + "多", twenty + "..."}, Case{"%-1,F,FlagSet,3,1%你好", "你好"},
          Case{"Image_LampRoom", "[图片]"}, Case{"GIF_LampBlink", "[图片]"}})
        EXPECT_EQ(UIPhoneBookItem::Preview(Line(1, 2, c.content, -1)), c.preview) << c.content;
}

TEST_F(PhoneManagerTest, MissingLinesStopTheThreadWithOneLine) {
    struct Case {
        const char* what;
        std::vector<data::ChatBase> lines;
        int start;
        int picked; // −1: no choice
    };
    const std::vector<Case> cases = {
        {"start", {Line(1, 2, "一", -1)}, 7, -1},
        {"next", {Line(1, 2, "一", 5)}, 1, -1},
        {"option", {Line(1, 2, "选", -1, "Select", {8})}, 1, 0},
    };
    for (const Case& c : cases) {
        Table("M", c.lines);
        Phone().characterInforms.Clear();
        // Emptied for each case, so the count below belongs to this case alone.
        errorLines.clear();
        Start(2, "M", c.start);
        StepSeconds(0.3);
        if (c.picked >= 0) {
            OpenConversation(2);
            Phone().SelectChoise(c.picked);
        }
        // Runs well past the next 1.2 s delivery, so a thread that went on and logged again would
        // be noticed.
        StepSeconds(1.5);
        // A missing start may leave no thread at all, so both no entry and a stopped one are
        // accepted.
        const CharacterChatInfo* thread = Phone().characterInforms.Find(2);
        EXPECT_TRUE(!thread || !thread->linkState) << c.what;
        ASSERT_EQ(errorLines.size(), 1u) << c.what;
        EXPECT_NE(errorLines[0].find("'M'"), std::string::npos) << errorLines[0];
        if (View().isactive) View().CloseUIBase();
        Phone().CloseModule();
    }
    // An option index the line does not have keeps the choice.
    Table("M", {Line(1, 2, "选", -1, "Select", {2}), Line(2, 0, "好", -1)});
    Phone().characterInforms.Clear();
    Start(2, "M", 1);
    OpenConversation(2);
    StepSeconds(0.3);
    // The line has a single option, so only index 0 is valid. Index 4 changes nothing, and the
    // thread still waits for a usable pick.
    Phone().SelectChoise(4);
    EXPECT_TRUE(Thread(2).isReplying);
}

TEST_F(PhoneManagerTest, EndIsALastLine) {
    Table("T", {Line(1, 2, "再见", 2, "End"), Line(2, 2, "不该出现", -1)});
    Start(2, "T", 1);
    OpenConversation(2);
    StepSeconds(2.0);
    EXPECT_FALSE(Thread(2).linkState);
    EXPECT_FALSE(Thread(2).isReplying);
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(Records(2), std::vector<int>{1});
}

TEST_F(PhoneManagerTest, ASaveRecordKeepsEveryThreadField) {
    // The values set here and below differ from the defaults, so a checked field lost in encoding
    // or decoding would show up. linesRun is 2 of 3 records, which also tells it apart from the
    // record count.
    CharacterChatInfo thread = MadeThread(2, {1, 4, 9}, "T");
    thread.linkState = true;
    thread.newMsgs = {20};
    thread.isReplying = true;
    thread.linesRun = 2;
    thread.loopSelectDic.SetValue(4, {0, 2});
    PhoneSaveData save;
    save.characterInforms.SetValue(2, thread);
    save.characterMsgs.SetValue(2, 3);
    save.isPhonePopup = true;
    save.currentCharacterID = 2;
    save::PhoneSaveRecord record;
    EncodePhone(save, record);
    const PhoneSaveData back = DecodePhone(record);
    const CharacterChatInfo& read = *back.characterInforms.Find(2);
    EXPECT_EQ(read.msgIDRecord, thread.msgIDRecord);
    EXPECT_EQ(read.chatDataname, "T");
    EXPECT_TRUE(read.linkState);
    EXPECT_EQ(read.newMsgs, thread.newMsgs);
    EXPECT_EQ(read.currentChatID, 9);
    EXPECT_EQ(*read.loopSelectDic.Find(4), (std::vector<int>{0, 2}));
    EXPECT_TRUE(read.isReplying);
    EXPECT_EQ(read.linesRun, 2);
    EXPECT_EQ(back.characterMsgs.GetValue(2), 3);
    EXPECT_TRUE(back.isPhonePopup);
    EXPECT_EQ(back.currentCharacterID, 2);
}

TEST_F(PhoneManagerTest, ALoadRestoresRowsInReverseOrderWithSavedBadges) {
    Table("T", {Line(1, 2, "周砚的话", -1)});
    Table("U", {Line(5, 3, "婆婆的话", -1)});
    PhoneSaveData save;
    CharacterChatInfo zhou = MadeThread(2, {1}, "T");
    CharacterChatInfo tang = MadeThread(3, {5}, "U");
    save.characterInforms.SetValue(2, zhou);
    save.characterInforms.SetValue(3, tang);
    save.characterMsgs.SetValue(2, 4);
    save.characterMsgs.SetValue(3, 7);
    Phone().LoadData(save);
    // 4 + 7 = 11: the total is rebuilt from the saved unread counts. The same sum is expected in
    // the hub's popup data below.
    EXPECT_EQ(Phone().popCount, 11);
    engine::SceneObject& list = Book().contentRect.Get()->owner();
    ASSERT_EQ(list.childCount(), 2u);
    // Contact 3 was stored last and comes first in the list, the reverse of the saved order.
    EXPECT_EQ(list.GetChild(0)->GetComponent<UIPhoneBookItem>()->characterID(), 3);
    EXPECT_EQ(list.GetChild(1)->GetComponent<UIPhoneBookItem>()->characterID(), 2);
    EXPECT_EQ(TextOf(Row(2)->popupCount), "4");
    EXPECT_EQ(TextOf(Row(3)->popupCount), "7");
    EXPECT_EQ(PopupManager::Instance().savePopupsdata()->GetValue(PopupType::phone), 11);
    // Two rows at 100 each.
    EXPECT_EQ(Book().contentRect.Get()->sizeDelta().y, 200.0f);
}

TEST_F(PhoneManagerTest, ANewDayClearsRunningThreadsButKeepsTheirQueue) {
    Table("T", {Line(1, 2, "一", 2), Line(2, 0, "我", -1)});
    Start(2, "T", 1);
    // Put into the queue directly. The thread is running at this point, so the new day has
    // something both to stop and to keep.
    Thread(2).newMsgs = {1};
    Phone().NewDay();
    EXPECT_FALSE(Thread(2).linkState);
    EXPECT_EQ(Unread(2), 0);
    EXPECT_EQ(Phone().popCount, 0);
    EXPECT_EQ(Thread(2).newMsgs, std::vector<int>{1});
}

} // namespace
} // namespace game::testing
