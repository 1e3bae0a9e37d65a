/*
 * Runs the hub in a built game scene and checks its floors, next-stage button, pad ring,
 * television, conversation cards and thinking badge. The fixtures build on each other: HubTest
 * opens the hub, TVTest adds programme data, and ChatCardsTest adds an event with three cards,
 * each calling its parent's SetUp first. Tests steer the hub by putting records into the calendar
 * singleton and then calling the hub or clicking its items. Results are read back from scene
 * objects and from the dialog, chat and television managers. Many tables run their rows in
 * sequence on one scene, so a row can depend on the state the row before it left.
 */
#include "apps/hub/BackGroundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "apps/tv/TVManager.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/VirtualPad.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/data/DataTestSupport.h"
#include "framework/input/ButtonItem.h"
#include "framework/modules/GameManager.h"
#include "frontend/settings/GameSettingManager.h"
#include "game/testing/GameSceneFixture.h"
#include "stage/chat/ChatManager.h"
#include "stage/chat/UIChat.h"
#include "stage/dialog/DialogManager.h"
#include "stage/dialog/UIDialogText.h"
#include "story/calendar/CalendarManager.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

// The game scene over the built content, the hub opened on the first floor.
class HubTest : public testing::GameSceneFixture {
protected:
    // The scene must be built before the hub pointer is read, because the screen belongs to a
    // manager that the scene sets up.
    void SetUp() override {
        GameSceneFixture::SetUp();
        BuildScene();
        hub = BackGroundManager::Instance().uiBackGround.Get();
        ASSERT_NE(hub, nullptr);
        BackGroundManager::Instance().OpenModule();
    }
    // Replaces the whole current event with one that holds just an id, so no trigger, chat or
    // thinking lines carry over from an earlier event.
    static void SetEvent(int id) {
        auto event = std::make_shared<data::CalendarsEvents>();
        event->set_id(id);
        CalendarManager::Instance().currentEvent = event;
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& ref) { return ref.Get() && ref->activeSelf(); }
    static UIGameSettingDialog& Dialog() { return *GameSettingManager::Instance().uiSettingDialog.Get(); }
    // Joins the names of all pictures that are showing. Two at once give a string such as
    // "noondawn" and none gives "", so comparing with a single name also proves that the other two
    // are hidden.
    std::string Look() const {
        const UIBackGroundItem& item = *hub->uibackgroundItem.Get();
        std::string shown;
        if (Shown(item.FirstFloor_Noon)) shown += "noon";
        if (Shown(item.FirstFloor_Dawn)) shown += "dawn";
        if (Shown(item.SecoundFloor)) shown += "second";
        return shown;
    }

    UIBackGround* hub = nullptr;
    testing::DataFolder data;
};

// The rows run in order on one hub. Code 4 follows 3 and must keep "second" with floor 2 shown,
// while the closing 1 checks that coming back from upstairs hides floor 2 again.
TEST_F(HubTest, FloorCodesPickTheLookAndTheFloorAndOthersChangeNothing) {
    struct Case {
        int code;
        const char* look;
        bool floor1, floor2;
    };
    // The first floor's noon look first, so that 0 and 4 show they keep it.
    constexpr Case kCases[] = {
        {1, "noon", true, false},   {0, "noon", true, false},   {2, "dawn", true, false},
        {3, "second", false, true}, {4, "second", false, true}, {1, "noon", true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.code);
        BackGroundManager::Instance().LoadFloorPopup(c.code);
        EXPECT_EQ(Look(), c.look);
        EXPECT_EQ(Shown(hub->floor1), c.floor1);
        EXPECT_EQ(Shown(hub->floor2), c.floor2);
    }
}

// The item already reports dawn as its current look before anything was applied. If SetImage
// skipped a request equal to the current look, all three pictures would stay on and Look() would
// return "noondawnsecond".
TEST_F(HubTest, TheFirstLookAskedForIsAppliedEvenWhenItIsTheStartingOne) {
    UIBackGroundItem& item = *hub->uibackgroundItem.Get();
    for (auto* ref : {&item.FirstFloor_Noon, &item.FirstFloor_Dawn, &item.SecoundFloor})
        (*ref)->SetActive(true); // whatever the template shows
    ASSERT_EQ(item.currentLobby, LobbyBackGround::FirstFloor_Dawn);
    item.SetImage(LobbyBackGround::FirstFloor_Dawn);
    EXPECT_EQ(Look(), "dawn");
}

// Each step sets the event before calling ShowNextStage, because the pictures depend on both. For
// event 1, "Night" gives state 1 and "Other" gives 0, while events 87 and 88 give 2 whatever the
// text.
TEST_F(HubTest, TheNextStageButtonShowsAndPicksItsPicturesByEventAndText) {
    UINextStage& button = *hub->floor1nextStage.Get();
    struct Step {
        int event;
        bool state;
        const char* content;
        bool shown;
        int pictures;
    };
    // Order matters here: the empty text in the third step keeps the 1 that "Night" set in the
    // second. The last step hides the button and expects the state back at 0 after the 2 of event
    // 88.
    constexpr Step kSteps[] = {
        {1, false, "NextStage", false, 0}, {1, true, "Night", true, 1}, {1, true, "", true, 1}, // "" keeps
        {1, true, "Other", true, 0},       {87, true, "", true, 2},     {88, true, "Night", true, 2},
        {1, false, "NextStage", false, 0},
    };
    for (const Step& s : kSteps) {
        SCOPED_TRACE(std::to_string(s.event) + " " + s.content);
        SetEvent(s.event);
        hub->ShowNextStage(s.state, s.content);
        EXPECT_EQ(button.owner().activeSelf(), s.shown);
        EXPECT_EQ(button.changeState, s.pictures);
        if (s.pictures == 1) {
            EXPECT_EQ(button.image->sprite(), button.changeImage);
        }
    }
}

// The question depends on the floor, the event and, downstairs, on NextStageNum. With event 1,
// stage 2 asks nextStageText and stage 4 asks nightStageText; the same stage 2 with kUpFloorEvent
// asks nothing.
TEST_F(HubTest, TheNextStageButtonsAskByFloorAndEventAndTheUpstairsEventsAskNothing) {
    struct Case {
        const char* what;
        int event;
        int nextStage;
        bool secondFloor;
        std::string question; // empty: no question
    };
    const Case cases[] = {
        {"a day stage", 1, 2, false, hub->nextStageText},
        {"towards the night", 1, 4, false, hub->nightStageText},
        {"the day slot upstairs", UIBackGround::kUpFloorEvent, 2, false, ""},
        {"the night", 1, 0, true, hub->endDayText},
        {"the night that leads back", UIBackGround::kNightEvent, 0, true, ""},
    };
    // An empty question stands for "no dialog" in the table, and equal texts would make the first
    // two rows indistinguishable, so both conditions are checked before the cases run.
    ASSERT_FALSE(hub->nightStageText.empty());
    ASSERT_NE(hub->nightStageText, hub->nextStageText);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetEvent(c.event);
        CalendarManager::Instance().NextStageNum = c.nextStage;
        if (c.secondFloor)
            hub->NextStageSecondFloor();
        else
            hub->NextStageFirstFloor();
        EXPECT_EQ(Dialog().isactive, !c.question.empty());
        if (!c.question.empty()) {
            EXPECT_EQ(Dialog().content->text(), c.question);
        }
        // The dialog is closed before the next row, since a question left open would make a row
        // that expects none fail.
        if (Dialog().isactive) Dialog().no->PointerClick(); // 否 only closes
        EXPECT_FALSE(Dialog().isactive);
    }
}

// Both parts are checked after every call, so a row also proves that the other button was left
// alone. The phone part hidden by row one is still hidden in row two, state 0 brings it back in
// row three, and the unknown name in the last row changes neither.
TEST_F(HubTest, HideButtonHidesItsPartOnlyForStateOne) {
    engine::SceneObject* phonePart = hub->floor1phonePopup->GetChild(0);
    engine::SceneObject* chatPart = hub->floor1chatPopup->owner().GetChild(2);
    ASSERT_NE(phonePart, nullptr);
    ASSERT_NE(chatPart, nullptr);
    struct Case {
        int state;
        const char* name;
        bool phone, chat;
    };
    constexpr Case kCases[] = {{1, "1Phone", false, true},
                               {1, "1Chat", false, false},
                               {0, "1Phone", true, false},
                               {2, "1Chat", true, true},
                               {1, "2Phone", true, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.state) + c.name);
        BackGroundManager::Instance().HideBtn(c.state, c.name);
        EXPECT_EQ(phonePart->activeSelf(), c.phone);
        EXPECT_EQ(chatPart->activeSelf(), c.chat);
    }
}

TEST_F(HubTest, ThePadRingLeavesOutAHiddenNextStageButtonAndIsInertDuringAChat) {
    BackGroundManager::Instance().LoadFloorPopup(1);
    ButtonsManagerLobbyFirst& pad = *hub->floor1buttonsmgr.Get();
    // The ring holds ButtonItem wrappers, not the buttons themselves, so the match goes through
    // each wrapper's button reference.
    auto listed = [&](const engine::Behaviour* b) {
        for (const engine::Ref<ButtonItem>& item : pad.canUseButons)
            if (item && item->button.Get() == b) return true;
        return false;
    };
    hub->ShowNextStage(false, "NextStage");
    EXPECT_FALSE(listed(hub->floor1nextStage.Get()));
    hub->ShowNextStage(true, "");
    EXPECT_TRUE(listed(hub->floor1nextStage.Get()));
    EXPECT_EQ(pad.currentBtn.Get(), nullptr); // no highlight until a direction is pressed

    m_pad = std::make_unique<engine::VirtualPad>(0x1234, 0x5678);
    ASSERT_TRUE(m_pad->ok());
    StepFrames(2);
    // The pad manager is given the focus directly, so that the running chat is what keeps the
    // first press from highlighting a button.
    ButtonsManager::lastButtonMgr = engine::Ref<ButtonsManager>(&pad);
    ChatManager::Instance().moduleState(ModuleState::Start); // a chat runs over the hub
    m_pad->Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    StepFrames(1);
    m_pad->Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    StepFrames(1);
    EXPECT_EQ(pad.currentBtn.Get(), nullptr);
    ChatManager::Instance().moduleState(ModuleState::Shutdown);
    // The same press is repeated with the chat shut down. The button was released for a frame in
    // between, so this counts as a new press, and it lands on the front of the ring because
    // nothing was highlighted before.
    m_pad->Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    StepFrames(1);
    m_pad->Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    StepFrames(1);
    ASSERT_NE(pad.currentBtn.Get(), nullptr);
    EXPECT_EQ(pad.currentBtn.Get(), pad.canUseButons.front().Get());
}

// The television upstairs, with a programme text of two lines and a newsreader chat.
class TVTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        WriteChat("TVText", {{1, "", -1}, {2, "天气预报：雾。", 3}, {3, "明天还有雾。", -1}});
        WriteChat("TVChat", {{1, "播音员：晚上好。", -1}});
        tv = hub->floor2tvPopup.Get();
        ASSERT_NE(tv, nullptr);
    }
    struct Line {
        int id;
        const char* content;
        int next;
    };
    // Serialises each line as its own ChatBase record and writes the list under the given name,
    // where the game's loader finds it. Speed and chat type are the same for every line, so tests
    // vary just id, text and successor.
    void WriteChat(const std::string& name, const std::vector<Line>& lines) {
        std::vector<std::string> records;
        for (const Line& l : lines) {
            data::ChatBase record;
            record.set_id(l.id);
            record.set_content(l.content);
            record.set_speed(1.0f);
            record.set_nextid(l.next);
            record.set_chattype("Normal");
            records.push_back(record.SerializeAsString());
        }
        data.WriteData(name, testing::ListBytes(records));
    }
    // Day `day` upstairs with its programme.
    void Upstairs(int day, const std::string& dialog, int dialogLine, const std::string& chat, int chatLine) {
        // The day must be in the calendar before the floor is loaded, because LoadFloorPopup(3)
        // calls OpenTV. The record names no forum data, so the forum list is not loaded along the
        // way.
        auto record = std::make_shared<data::Calendars>();
        record->set_id(day);
        record->set_tvdialogname(dialog);
        record->set_tvdialognum(dialogLine);
        record->set_tvchatname(chat);
        record->set_tvchatnum(chatLine);
        CalendarManager::Instance().currentCalendar = record;
        BackGroundManager::Instance().LoadFloorPopup(3);
    }
    static UIDialogText& Box() { return *DialogManager::Instance().uidialogText.Get(); }
    bool Light() const {
        return tv->popupItem.Get() && dynamic_cast<UITVPopupItem*>(tv->popupItem.Get())->lightMask->activeSelf();
    }
    // Clicks the set; returns whether the programme text opened, and reads it to its end.
    bool Click() {
        tv->popupItem->PointerClick();
        const bool played = Box().isactive;
        // The loop is capped so that a box that never closes makes a test fail instead of hang.
        // Two lines need at most four skips, one to finish the typing and one to move on for each,
        // so eight leaves room.
        for (int i = 0; i < 8 && Box().isactive; ++i) {
            StepFrames(2);
            Box().SkipChat();
        }
        return played;
    }

    UITVPopup* tv = nullptr;
};

// Three clicks are made on each day. On day 5 text, light and switch go on, off, on together. On
// day 4 the text plays on the first click alone and the set stays switched on, yet the light still
// alternates, so light and switch differ after the second click.
TEST_F(TVTest, DayFourPlaysOnceAndOtherDaysAlternateWithTheLightFollowingEveryClick) {
    struct Case {
        int day;
        bool played[3];
        bool light[3];
        bool on[3];
    };
    constexpr Case kCases[] = {
        {4, {true, false, false}, {true, false, true}, {true, true, true}},
        {5, {true, false, true}, {true, false, true}, {true, false, true}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.day);
        Upstairs(c.day, "TVText", 2, "TVChat", 1);
        EXPECT_FALSE(TVManager::Instance().showed); // a new day's set is off
        EXPECT_FALSE(Light());
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Click(), c.played[i]);
            EXPECT_EQ(Light(), c.light[i]);
            EXPECT_EQ(TVManager::Instance().showed, c.on[i]);
        }
    }
}

TEST_F(TVTest, TheTextIsFollowedByTheDaysChatOnTheTelevisionPicture) {
    Upstairs(5, "TVText", 2, "TVChat", 1);
    tv->popupItem->PointerClick();
    ASSERT_TRUE(Box().isactive);
    EXPECT_EQ(Box().currentNum, 2);
    Box().SkipChat(); // completes the typing line
    EXPECT_TRUE(Box().isactive);
    Box().SkipChat(); // line 3
    EXPECT_EQ(Box().currentNum, 3);
    EXPECT_EQ(ChatManager::Instance().moduleState(), ModuleState::Shutdown);
    Box().SkipChat();
    Box().SkipChat(); // the last line ends the box, then the chat starts
    EXPECT_FALSE(Box().isactive);
    EXPECT_EQ(ChatManager::Instance().chatSaveData->currentChatdataName, "TVChat");
    EXPECT_EQ(ChatManager::Instance().chatSaveData->chatType, ChatType::TV);
}

TEST_F(TVTest, NoTextNoChatOrAnUnsafeNamePlaysNothingButTheSwitchAndLightStillWork) {
    struct Case {
        const char* what;
        std::string dialog;
        int dialogLine;
        int chatLine;
        bool box, chat;
    };
    const Case cases[] = {
        {"no programme", "", 2, 1, false, false},
        {"line 1 means none", "TVText", 1, 1, false, false},
        {"not a plain name", "../TVText", 2, 1, false, false},
        {"no chat after the text", "TVText", 2, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name of the last chat outlives a row, so it is cleared to keep an earlier "TVChat"
        // from being taken for this row's result.
        ChatManager::Instance().chatSaveData->currentChatdataName.clear();
        Upstairs(5, c.dialog, c.dialogLine, "TVChat", c.chatLine);
        EXPECT_EQ(Click(), c.box);
        EXPECT_TRUE(TVManager::Instance().showed);
        EXPECT_TRUE(Light());
        EXPECT_EQ(ChatManager::Instance().chatSaveData->currentChatdataName == "TVChat", c.chat);
        // All rows use day 5, and a set keeps its state when the same day is loaded again.
        // Switching it off here lets the next row's first click switch it on.
        Click(); // off
        EXPECT_FALSE(Light());
    }
}

// The programme has no chat after it, so closing the text box is the end of it and the focus must
// be back with the second floor's buttons.
TEST_F(TVTest, TheFocusIsPutAsideWhileTheTextShowsAndARestoredSetStaysOn) {
    Upstairs(5, "TVText", 2, "", 0);
    ButtonsManager::lastButtonMgr = engine::Ref<ButtonsManager>(hub->floor2buttonsmgr.Get());
    tv->popupItem->PointerClick();
    ASSERT_TRUE(Box().isactive);
    EXPECT_EQ(ButtonsManager::lastButtonMgr.Get(), nullptr);
    while (Box().isactive)
        Box().SkipChat();
    EXPECT_EQ(ButtonsManager::lastButtonMgr.Get(), hub->floor2buttonsmgr.Get());

    // Restore is given the same day that Upstairs loads next, so the set stays on without a click;
    // a set that belonged to another day would start off.
    TVManager::Instance().Restore(true, 6); // a load at day 6's night
    Upstairs(6, "TVText", 2, "", 0);
    EXPECT_TRUE(TVManager::Instance().showed);
    EXPECT_TRUE(Light());
}

// The conversation cards of a trigger event with three starts.
class ChatCardsTest : public TVTest {
protected:
    void SetUp() override {
        TVTest::SetUp();
        WriteChat("Cards", {{1, "一", -1}, {5, "二", -1}, {9, "三", -1}});
        cards = hub->floor1chatPopup.Get();
        ASSERT_NE(cards, nullptr);
        BackGroundManager::Instance().LoadFloorPopup(1);
        event = std::make_shared<data::CalendarsEvents>();
        event->set_id(30);
        event->set_trigger(true);
        event->set_chatname("Cards");
        for (int start : {1, 5, 9})
            event->add_chatstartnum(start);
        CalendarManager::Instance().currentEvent = event;
        CalendarManager::Instance().calendarData->currentStageNum = 3;
        // Null makes InitCurrentChat deal all the event's cards, whereas a map that is already
        // there limits the deal to its entries.
        CalendarManager::Instance().chatpopupsData = nullptr; // a fresh stage
    }
    int Played() const { return ChatManager::Instance().chatSaveData->currentChatNum; }
    void ClickBadge() {
        cards->popupItem->PointerClick();
        StepFrames(1); // the played card's object goes at the end of the frame
    }
    std::string Top() const {
        const engine::SceneObject* top = cards->TopCard();
        return top ? top->name() : "";
    }

    UIChatPopup* cards = nullptr;
    std::shared_ptr<data::CalendarsEvents> event;
};

// The next-stage button must stay hidden before every click, including the one on the last card,
// and appear once the stack is empty. Starts 1, 5, 9 in that order show that the cards are played
// from card 0 upwards.
TEST_F(ChatCardsTest, CardZeroLiesOnTopAndTheLastCardShowsTheNextStageButton) {
    cards->InitCurrentChat(event);
    EXPECT_TRUE(cards->isactive);
    EXPECT_FALSE(hub->floor1nextStage->owner().activeSelf());
    EXPECT_EQ(Top(), "0");
    for (int start : {1, 5, 9}) {
        SCOPED_TRACE(start);
        EXPECT_FALSE(hub->floor1nextStage->owner().activeSelf());
        ClickBadge();
        EXPECT_EQ(Played(), start);
    }
    EXPECT_FALSE(cards->isactive);
    EXPECT_TRUE(hub->floor1nextStage->owner().activeSelf());
    EXPECT_EQ(hub->floor1nextStage->changeState, 1); // stage 3: towards the night
    EXPECT_TRUE(CalendarManager::Instance().chatpopupsData->empty());
}

// Raising card 2 changes the order of play: it gives start 9, then card 0 gives start 1, and card
// 1 with start 5 is what remains in the map.
TEST_F(ChatCardsTest, AClickedCardComesToTheTopAndASavedStackDealsOnlyItsCards) {
    cards->InitCurrentChat(event);
    engine::SceneObject* card2 = cards->CharacterRoot->GetChild(0); // added first, lies lowest
    ASSERT_NE(card2, nullptr);
    ASSERT_EQ(card2->name(), "2");
    card2->GetComponent<UIButtonChoose>()->PointerClick();
    EXPECT_EQ(Top(), "2");
    ClickBadge();
    EXPECT_EQ(Played(), 9);
    ClickBadge();
    EXPECT_EQ(Played(), 1);

    // A save taken now holds card 1; the restored stage deals only it.
    auto saved = std::make_shared<engine::OrderedMap<int, int>>(*CalendarManager::Instance().chatpopupsData);
    ASSERT_EQ(saved->size(), 1u);
    CalendarManager::Instance().chatpopupsData = saved;
    cards->InitCurrentChat(event);
    StepFrames(1);
    EXPECT_EQ(Top(), "1");
    ClickBadge();
    EXPECT_EQ(Played(), 5);
    EXPECT_FALSE(cards->isactive);
}

// The button is shown beforehand, so the test can tell "left alone" from "hidden": dealing cards
// for a trigger event would have hidden it.
TEST_F(ChatCardsTest, AnEventThatIsNoTriggerShowsNoCardsAndLeavesTheButton) {
    hub->ShowNextStage(true, "Other");
    event->set_trigger(false);
    cards->InitCurrentChat(event);
    EXPECT_FALSE(cards->isactive);
    EXPECT_TRUE(hub->floor1nextStage->owner().activeSelf());
    EXPECT_EQ(cards->TopCard(), nullptr);
}

TEST_F(ChatCardsTest, ASavedCardPastTheEventsPicturesShowsTheStandInAndPlays) {
    event->add_chatstartcharapopup("1-4");
    int warned = 0;
    const int token = engine::Log::Subscribe([&](const std::string& m, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Warning && m.find(UIChatPopup::kStandInPicture) != std::string::npos) ++warned;
    });
    auto saved = std::make_shared<engine::OrderedMap<int, int>>();
    saved->SetValue(7, 5); // card 7 of a save made with other data
    CalendarManager::Instance().chatpopupsData = saved;
    cards->InitCurrentChat(event);
    // The subscriber holds a reference to the local counter and must be removed before the test
    // returns.
    engine::Log::Unsubscribe(token);
    EXPECT_EQ(warned, 1);
    EXPECT_EQ(Top(), "7");
    ClickBadge();
    EXPECT_EQ(Played(), 5);
    EXPECT_TRUE(hub->floor1nextStage->owner().activeSelf());
}

// The thinking badge beside the cards and the overlay its chat starts with.
TEST_F(ChatCardsTest, TheThinkingBadgeStartsItsChatUnderTheMaskWithTheOverlay) {
    WriteChat("Think", {{3, "线索连起来了。", -1}, {4, "还差一点。", -1}});
    UISmokePopup* think = hub->floor1smokePopup.Get();
    ASSERT_NE(think, nullptr);
    // An empty chat name hides the badge, and a named chat shows it again. The hidden state is
    // checked first so that the later showing is a real change.
    UISmokePopup::InitSmokeChat("", 0);
    EXPECT_FALSE(think->owner().activeSelf());
    UISmokePopup::InitSmokeChat("Think", 3);
    EXPECT_TRUE(think->owner().activeSelf());
    EXPECT_TRUE(Shown(think->popupItem->go_new)) << "new until thought through";

    // Stage 3 (set up above): the thinking backdrop of the evening.
    std::vector<std::string> calls;
    // The callback writes into a local vector, so it is reset to null further down, before that
    // vector goes out of scope.
    CallManager::onOperation = [&](const std::string& op) { calls.push_back(op); };
    think->popupItem->PointerClick();
    ChatSmokeExpresion* overlay = ChatManager::Instance().uichat->smokeExpression.Get();
    ASSERT_NE(overlay, nullptr);
    StepSeconds(0.5); // the mask reaches black and the chat starts
    EXPECT_EQ(ChatManager::Instance().chatSaveData->currentChatdataName, "Think");
    EXPECT_EQ(Played(), 3);
    EXPECT_EQ(ChatManager::Instance().thinkselfTimes, std::vector<int>{3});
    EXPECT_FALSE(Shown(think->popupItem->go_new));
    EXPECT_TRUE(overlay->owner().activeSelf());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "BGChange(4)"), calls.end()) << "before the smoke fades";
    // The overlay's life is the sum of its three phases; the extra 0.2 seconds carries the clock
    // past the end of the last one.
    StepSeconds(ChatSmokeExpresion::kHold + ChatSmokeExpresion::kGap + ChatSmokeExpresion::kLinger + 0.2);
    EXPECT_FALSE(overlay->owner().activeSelf());
    CallManager::onOperation = nullptr;

    // A shown next-stage button hands the badge the event's second line.
    event->set_thinkselfchat("Think");
    event->add_thinkselfnum(3);
    event->add_thinkselfnum(4);
    hub->ShowNextStage(true, "");
    EXPECT_EQ(UISmokePopup::currentNum, 4);
    EXPECT_TRUE(Shown(think->popupItem->go_new));
    UISmokePopup::InitSmokeChat("", 0);
}

} // namespace
} // namespace game
