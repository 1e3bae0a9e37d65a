/*
 * Runs the calendar through its public calls and checks the saved state, the board cards and the
 * recorded calls to other modules. A test writes a day table, loads a day, registers or completes
 * stages, then steps time so that screens and tweens finish. Two numberings meet here:
 * RegisterEvent takes script days and stages counted from 1, while LoadDay takes day keys (script
 * day + 3) and LoadDayStage takes slots from 0. Column 3 of the board is the current day, so
 * column c shows key currentDay + c − 3.
 */
#include "story/calendar/CalendarManager.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "story/calendar/CalendarTestSupport.h"
#include "story/calendar/UICalendarPopup.h"

namespace game {
namespace {

using CalendarTest = testing::CalendarFixture;

TEST(CalendarCodes, EachCodeLeadsToItsDayOrIsRefused) {
    struct Case {
        int code, current;
        bool accepted;
        int key;
        bool reset;
    };
    // Codes −1 and 97 both mean the next day but differ in the dial: −1 from 10 gives 11 with a
    // reset, 97 from 30 gives 31 without one. 94 is the highest code still read as a plain key;
    // 120 and −2 are refused.
    const Case cases[] = {
        {-1, 10, true, 11, true}, {97, 30, true, 31, false}, {95, 7, true, 48, false}, {96, 7, true, 41, false},
        {98, 7, true, 32, false}, {99, 60, true, 25, false}, {4, 0, true, 4, false},   {120, 7, false, 0, false},
        {94, 7, true, 94, false}, {-2, 7, false, 0, false},
    };
    for (const Case& c : cases) {
        int key = 0;
        bool reset = false;
        EXPECT_EQ(CalendarManager::ResolveDayCode(c.code, c.current, key, reset), c.accepted) << c.code;
        // After a refusal the two outputs carry no promise, so they are not compared.
        if (!c.accepted) continue;
        EXPECT_EQ(key, c.key) << c.code;
        EXPECT_EQ(reset, c.reset) << c.code;
    }
}

TEST_F(CalendarTest, TheFirstDayEntersStageZeroAtOnceAndLaterDaysAfterTheirScreen) {
    StartMonth();
    EXPECT_EQ(Calendar().chatpopupsData, nullptr) << "a fresh game's popup starts with every card";
    // Script day 1, stage 1 is key 4, slot 0. Unregistered, the slot would be passed over and no
    // chat would start.
    Calendar().RegisterEvent(1, 1);
    Calendar().LoadDay(4, true, false, -1);
    EXPECT_EQ(State().currentDay, 4);
    EXPECT_EQ(Count("CallChat(2,T,1,false)"), 1);
    // Neither kind of screen may play for key 4, so the two counts are added and must give zero.
    EXPECT_EQ(Count("PlayDayChange(10,21,3)") + Count("PlayCrushingDayChange()"), 0);

    // Forgets the first day's chat, so that the counts below belong to the load of key 5 alone.
    calls.clear();
    Calendar().RegisterEvent(2, 1);
    Calendar().LoadDay(-1, true, false, -1);
    EXPECT_EQ(State().currentDay, 5);
    EXPECT_EQ(Count("PlayDayChange(10,21,3)"), 1);
    EXPECT_EQ(Count("CallChat(2,T,1,false)"), 0) << "the stage waits for the screen";
    // Long enough for the day-change screen to end and call back, which is what enters stage 0.
    StepSeconds(6);
    EXPECT_EQ(Count("CallChat(2,T,1,false)"), 1);
    EXPECT_EQ(State().currentStageNum, 0);
}

TEST_F(CalendarTest, EmptyDaysArePassedAndTheTablesEndLeavesTheDay) {
    Start({{4, "1998/10/20/周二", {1, 1, 1, 1, 0}, 1},
           {5, "1998/10/21/周三", {0}, 2},
           {6, "1998/10/22/周四", {0}, 3},
           {7, "1998/10/23/周五", {1, 1, 1, 1, 0}, 4},
           {8, "1998/10/24/周六", {0}, 5}});
    Calendar().LoadDay(4, false, false, -1);
    calls.clear();
    // From key 4 the code −1 gives 5; 5 and 6 hold the single event id 0, so the load moves on to
    // 7. The screen shows that day's date, 10/23, weekday 5.
    Calendar().LoadDay(-1, true, false, -1);
    EXPECT_EQ(State().currentDay, 7);
    EXPECT_EQ(Calendar().currentChapter, 4);
    EXPECT_EQ(Count("PlayDayChange(10,23,5)"), 1) << "one ordinary screen for the first day with events";
    StepSeconds(6);

    // Day 8 is empty and the last one: the day stays, with one log line.
    warnings.clear();
    // Key 8 is empty and key 9 has no record, so the search runs off the table and currentDay must
    // still be 7.
    Calendar().LoadDay(-1, true, false, -1);
    EXPECT_EQ(State().currentDay, 7);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_FALSE(Dialogs().TimeScreenPlaying());
}

TEST_F(CalendarTest, UnregisteredStagesArePassedOverAndTheNextStageIsTheNextRegisteredOne) {
    StartMonth();
    Calendar().LoadDay(10, false, false, -1);
    Calendar().RegisterEvent(7, 4); // key 10, slot 3
    // Slots 1 and 2 are not registered, so they are marked complete (1) on the way to slot 3. With
    // no registered slot after it, NextStageNum becomes 4.
    Calendar().LoadDayStage(1, true);
    EXPECT_EQ(State().currentStageNum, 3);
    EXPECT_EQ(Day(10).eventState[1], 1);
    EXPECT_EQ(Day(10).eventState[2], 1);
    EXPECT_EQ(Calendar().NextStageNum, 4);

    Calendar().LoadDay(11, false, false, -1);
    Calendar().RegisterEvent(8, 1);
    Calendar().RegisterEvent(8, 2);
    Calendar().RegisterEvent(8, 4);
    // Key 11 has slots 0, 1 and 3 registered. Entering 0 makes 1 the next stage; entering 1 makes
    // it 3, because slot 2 is skipped.
    Calendar().LoadDayStage(0, true);
    EXPECT_EQ(Calendar().NextStageNum, 1);
    Calendar().LoadNextState();
    EXPECT_EQ(State().currentStageNum, 1);
    EXPECT_EQ(Calendar().NextStageNum, 3);
}

TEST_F(CalendarTest, ScriptedEventsAreEnteredUnregisteredAndKeepTheNextStage) {
    Start({{4, "1998/10/20/周二", {1, 87, 88, 1, 0}}});
    Calendar().LoadDay(4, false, false, -1);
    // A planted value: slot 3 is not registered, so a fresh search for the next stage would not
    // give 3. Finding it unchanged shows that a scripted event leaves NextStageNum alone.
    Calendar().NextStageNum = 3;
    Calendar().LoadDayStage(1, true);
    EXPECT_EQ(State().currentStageNum, 1);
    EXPECT_EQ(Calendar().currentEvent->id(), 87);
    EXPECT_EQ(Calendar().NextStageNum, 3);
    EXPECT_EQ(Count("CallChat(2,T,1,false)"), 1);
}

TEST_F(CalendarTest, BadStagesAndShortDayListsAreLoggedAndReadAsNothing) {
    Start({{4, "1998/10/20/周二", {1, 1}}});
    Calendar().LoadDay(4, false, false, -1);
    // Registers slot 2, which the two-entry list lacks. Without this the stage would be passed
    // over as unregistered and the missing event id never read.
    Calendar().RegisterEvent(1, 3);
    Calendar().LoadDayStage(-1, true);
    Calendar().LoadDayStage(2, true); // the list has no slot 2: it reads as no event
    EXPECT_EQ(Calendar().currentEvent, nullptr);
    Calendar().RegisterEvent(1, 7);
    Calendar().RegisterEvent(40, 1);
    // The four bad inputs are stage −1, the missing slot 2, stage 7 and script day 40, whose key
    // 43 is not in the table. The bound is a minimum, so further log lines do not fail the test.
    EXPECT_GE(warnings.size(), 4u);
    EXPECT_EQ(Count("CallChat(2,T,1,false)"), 0);
}

TEST_F(CalendarTest, RegisteringRefreshesTheBoardOnlyWithinThreeDaysAhead) {
    StartMonth();
    Calendar().LoadDay(4, false, false, -1);
    // The saved slot changes at once, but at day 4 key 8 would need column 7, beyond the three
    // days ahead that the board shows.
    Calendar().RegisterEvent(5, 2); // key 8, four days ahead
    EXPECT_TRUE(Day(8).isRegister[1]);
    EXPECT_EQ(Day(8).eventState[1], 2);
    Calendar().LoadDay(5, false, false, -1);
    // With day 5 current, key 8 is 5 + 6 − 3, hence column 6. It is now within range, so the
    // unregistering below must redraw the card by itself.
    ASSERT_NE(Card(6, 1), nullptr);
    EXPECT_EQ(Card(6, 1)->Content(), "约见");
    Calendar().UnRegisterEvent(5, 2);
    EXPECT_EQ(Card(6, 1)->Content(), "") << "a refill clears what the slot showed";
}

TEST_F(CalendarTest, BoardSlotsShowTheirTextAndStampByState) {
    // Keys 1 to 3 fill the columns before today, and key 5 ends the table. Today's slots 0 and 2
    // hold event 1 and slot 1 holds event 2, but slot 2 stays unregistered.
    Start({{1, "1998/10/17/周六", {0}},
           {2, "1998/10/18/周日", {0}},
           {3, "1998/10/19/周一", {0}},
           {4, "1998/10/20/周二", {1, 2, 1, 0, 0}},
           {5, "1998/10/21/周三", {0}}});
    Calendar().RegisterEvent(1, 1);
    Calendar().RegisterEvent(1, 2);
    Calendar().LoadDay(4, false, false, -1);
    const auto stamp = [](int slot) { return Card(3, slot)->calendarStateImage.Get(); };
    EXPECT_EQ(Card(3, 0)->Content(), "约见");
    EXPECT_TRUE(stamp(0)->enabled());
    EXPECT_EQ(stamp(0)->sprite(), UICalendarEvent::eventSprite);
    EXPECT_EQ(Card(3, 2)->Content(), "") << "not registered";
    EXPECT_FALSE(stamp(2)->enabled());

    // This form takes a slot of the current day. The cards are read only after
    // UpdateCalendarsViewer has refilled them.
    Calendar().CompleteEvent(0);
    Calendar().CompleteEvent(1);
    Calendar().UpdateCalendarsViewer();
    EXPECT_EQ(Card(3, 0)->Content(), "见过");
    EXPECT_EQ(stamp(0)->sprite(), UICalendarEvent::clearSprite);
    EXPECT_EQ(Card(3, 1)->Content(), "") << "event 2 has no done text";
    EXPECT_FALSE(stamp(1)->enabled());
    EXPECT_EQ(stamp(1)->sprite(), nullptr);

    // Any day's slot, with a text of its own; columns past the table show nothing.
    Calendar().CompleteEvent(4, 2, "改期");
    EXPECT_EQ(Card(3, 2)->Content(), "改期");
    EXPECT_EQ(stamp(2)->sprite(), UICalendarEvent::clearSprite);
    EXPECT_EQ(Card(6, 0)->Content(), "");
}

TEST_F(CalendarTest, ACardTurnsOnlyAfterTheHoverDelayAndBackWhenLeft) {
    StartMonth();
    Calendar().RegisterEvent(1, 1);
    Calendar().LoadDay(4, false, false, -1);
    Calendar().OpenModule();
    UICalendarEvent& card = *Card(3, 0);
    UICalendarEvent& empty = *Card(3, 1);
    card.PointerEnter();
    // Shorter than the hover delay. The full second after leaving shows that the pending turn was
    // dropped and not merely postponed.
    StepSeconds(0.1);
    card.PointerExit();
    StepSeconds(1);
    EXPECT_FALSE(card.show) << "left before the turn began";

    empty.PointerEnter();
    StepSeconds(1);
    EXPECT_FALSE(empty.show) << "an empty slot does not turn";

    card.PointerEnter();
    StepSeconds(1);
    EXPECT_TRUE(card.show);
    // The card's first child holds the two faces, child 0 the front and child 1 the back; one is
    // active once a turn has ended.
    engine::SceneObject& faces = *card.owner().GetChild(0);
    EXPECT_FALSE(faces.GetChild(0)->activeSelf());
    EXPECT_TRUE(faces.GetChild(1)->activeSelf());
    card.PointerExit();
    StepSeconds(1);
    EXPECT_FALSE(card.show);
    EXPECT_TRUE(faces.GetChild(0)->activeSelf());
}

TEST_F(CalendarTest, TodaysStageLooksAndTheBadgeDate) {
    StartMonth();
    Calendar().LoadDay(4, false, false, -1);
    // Stand-in pictures: one for a past stage's front, another for the current front and a later back.
    const std::shared_ptr<engine::Sprite> a = UICalendarEvent::eventSprite, b = UICalendarEvent::clearSprite;
    // Were both pictures missing, the comparisons below would match null with null and prove
    // nothing.
    ASSERT_TRUE(a && b);
    for (int slot = 0; slot <= 3; ++slot) {
        UICalendarEvent& card = *Card(3, slot);
        card.checkedStageSprite = a, card.currentStageSprite = b, card.backWillDoStageSprite = b;
        // Null marks the looks that must not be mistaken for a or b, so a wrong choice of sprite
        // shows up as a mismatch.
        card.backCheckedStageSprite = card.backCurrentStageSprite = card.willDoStageSprite = nullptr;
    }
    // With stage 2 current, slot 1 is past (front a), slot 2 is current (front b, back null) and
    // slot 3 is still to come (front null, back b).
    Calendar().LoadDayStage(2, false);
    EXPECT_EQ(Card(3, 1)->forntBottom.Get()->sprite(), a);
    EXPECT_EQ(Card(3, 2)->forntBottom.Get()->sprite(), b);
    EXPECT_EQ(Card(3, 2)->backBottom.Get()->sprite(), nullptr);
    EXPECT_EQ(Card(3, 3)->forntBottom.Get()->sprite(), nullptr);
    EXPECT_EQ(Card(3, 3)->backBottom.Get()->sprite(), b);
    Calendar().LoadDayStage(4, false);
    EXPECT_EQ(Card(3, 3)->forntBottom.Get()->sprite(), a) << "at the night every slot is past";
    EXPECT_EQ(State().mounth, "10");
    EXPECT_EQ(State().day, "20");

    // The third character gets the colour, so a two-character weekday comes back unchanged.
    EXPECT_EQ(UICalendarPopup::ColourWeek("星期五"), "星期<color=#FFE98C>五</color>");
    EXPECT_EQ(UICalendarPopup::ColourWeek("周五"), "周五") << "a short text stays uncoloured";
}

TEST_F(CalendarTest, ALoadAdoptsTheSavedStateAndStartsNoChat) {
    StartMonth();
    auto saved = std::make_shared<CalendarSaveData>();
    // Slots 0 and 1 are complete, slot 2 is registered and open, slot 3 is untouched. Re-entering
    // stage 1 therefore makes 2 the next stage.
    for (int key = 1; key <= 20; ++key)
        saved->calendarEventSaveDatas.SetValue(key, {key, {1, 1, 2, 0}, {true, true, true, false}});
    saved->currentDay = 9;
    saved->currentStageNum = 1;
    Calendar().LoadCalendarData(saved);
    // Compares addresses, not contents: a copy with equal values would fail.
    EXPECT_EQ(Calendar().calendarData.get(), saved.get());
    EXPECT_EQ(State().currentDay, 9);
    EXPECT_EQ(Calendar().currentEvent->id(), 1);
    EXPECT_EQ(Calendar().NextStageNum, 2);
    EXPECT_EQ(Count("CallChat(2,T,1,false)"), 0);
    EXPECT_FALSE(Dialogs().TimeScreenPlaying());
    EXPECT_EQ(Card(3, 2)->Content(), "约见");

    // Saved after the night's chat: upstairs again, the day still past its night.
    auto late = std::make_shared<CalendarSaveData>(*saved);
    late->currentStageNum = 5;
    // The calls are not cleared after the first load, so the floor call is measured against this
    // count.
    const int upstairs = Count("CallLoadFloorPopup(3)");
    Calendar().LoadCalendarData(late);
    EXPECT_EQ(State().currentStageNum, 5);
    EXPECT_EQ(Count("CallLoadFloorPopup(3)"), upstairs + 1);
}

TEST_F(CalendarTest, ACrushingLoadPlaysItsScreenThenStageZero) {
    StartMonth();
    Calendar().LoadDay(6, false, false, -1);
    Calendar().RegisterEvent(4, 1);
    // The crushing flag plays its own screen although autoLoad is false, and stage 0 is entered
    // afterwards although 2 is passed.
    Calendar().LoadDay(7, false, true, 2);
    EXPECT_EQ(Count("PlayCrushingDayChange()"), 1);
    EXPECT_TRUE(Dialogs().TimeScreenPlaying());
    Calendar().LoadDay(-1, true, false, -1);
    EXPECT_EQ(State().currentDay, 7) << "no second load while a time screen plays";
    StepSeconds(7);
    EXPECT_EQ(State().currentStageNum, 0);
    EXPECT_EQ(Count("CallChat(2,T,1,false)"), 1);
    // 10/24, weekday 6, is the date of key 8. Its absence shows that the refused load was not kept
    // and played later.
    EXPECT_EQ(Count("PlayDayChange(10,24,6)"), 0);
}

} // namespace
} // namespace game
