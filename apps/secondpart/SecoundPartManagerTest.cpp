/*
 * Drives the second part through real frames, key presses and pointer moves, from an armed chat
 * line to the chat's next line. A typical test writes a small table, arms the chat with it, opens
 * the transcript and then steps time around the moments where behaviour should change. The count
 * of shown bubbles tells whether a press was accepted, and the chat's line id tells whether the
 * chat moved on. Waits longer than the half-second pause between messages are placed before most
 * presses, so that a refusal can only come from the rule under test.
 */
#include "apps/secondpart/SecoundPartManager.h"

#include <gtest/gtest.h>

#include "apps/secondpart/SecoundPartTestSupport.h"
#include "engine/input/VirtualPad.h"

namespace game::testing {
namespace {

class SecoundPartManagerTest : public SecoundPartFixture {};

// The player's side, the other members and a system line, then the end.
const std::vector<TestMessage> kFour = {{1, 0, 102, "你也看见那盏灯了？", 2},
                                        {2, 1, 101, "看见了。九点一刻亮的。", 3},
                                        {3, 0, 107, "夜航船 进入了聊天室", 4},
                                        {4, 0, 103, "别再上塔了。", -1}};

TEST_F(SecoundPartManagerTest, TheArmedAdvanceFreezesTheChatAndTheFirstMessageShowsAfterTheIntro) {
    WriteTranscript("Room1", kFour);
    StartArmedChat("Room1");
    ASSERT_TRUE(Chat().skipEvent);
    // With the armed action pending, this advance starts the second part instead of moving to the
    // next line, which is why the line id is still 1 at the end.
    Chat().SkipChat();
    StepFrames(1);
    EXPECT_EQ(Part().moduleState(), ModuleState::Start);
    EXPECT_EQ(Chat().moduleState(), ModuleState::Pause);
    EXPECT_TRUE(Chat().lockChat);
    EXPECT_TRUE(UIGameSettingPopup::settingLock);
    EXPECT_FALSE(Chat().skipEvent) << "the armed action clears itself";
    EXPECT_TRUE(Part().uisecoundPartTween.Get()->isactive);
    EXPECT_FALSE(Room().isactive) << "the transcript stays closed during the intro";
    EXPECT_TRUE(Called("PlayMenuSFX(1020)"));

    // The two steps bracket the end of the intro: nothing is shown 0.1 s before it, and the first
    // message is there 0.05 s after it.
    StepSeconds(UISecoundPartTween::kDuration - 0.1);
    EXPECT_EQ(Shown(), 0);
    StepSeconds(0.15);
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(Room().isactive);
    EXPECT_FALSE(Part().uisecoundPartTween.Get()->isactive);
    EXPECT_EQ(LineId(), 1) << "the chat waits on the armed line";
}

// Presses by the player: when each one lands decides whether it shows a message.
TEST_F(SecoundPartManagerTest, MessagesComeOneAPressAtMostEveryHalfSecondAndEveryTenthWhileSkipping) {
    WriteTranscript("Room1", {{1, 0, 102, "一", 2},
                              {2, 1, 101, "二", 3},
                              {3, 0, 102, "三", 4},
                              {4, 0, 103, "四", 5},
                              {5, 1, 101, "五", 6},
                              {6, 0, 102, "六", -1}});
    StartArmedChat("Room1");
    OpenTranscript();
    ASSERT_EQ(Shown(), 1);
    Key(SDLK_RETURN); // 2 frames after the first message: too early
    EXPECT_EQ(Shown(), 1);
    StepSeconds(0.5);
    Key(SDLK_RETURN);
    EXPECT_EQ(Shown(), 2);
    // Keypad Enter is held to the same pause as Return: pressed right after the second message it
    // does nothing, and half a second later it shows the third.
    Key(SDLK_KP_ENTER);
    EXPECT_EQ(Shown(), 2);
    StepSeconds(0.5);
    Key(SDLK_KP_ENTER);
    EXPECT_EQ(Shown(), 3);

    // Space held: one message every 0.1 s until it is let go.
    StepSeconds(0.5);
    engine::Input::InjectKey(SDLK_SPACE, true);
    StepFrames(2);
    EXPECT_EQ(Shown(), 4);
    EXPECT_TRUE(Room().autoSkipState);
    // Message four came as soon as Space went down, so 0.12 s is just enough for one more at the
    // 0.1 s pace and too short for two.
    StepSeconds(0.12);
    EXPECT_EQ(Shown(), 5);
    engine::Input::InjectKey(SDLK_SPACE, false);
    StepFrames(1);
    EXPECT_FALSE(Room().autoSkipState);
    EXPECT_FLOAT_EQ(Room().waitCD, UISecoundPart::kWaitCD);
    // Message six is still waiting, and 0.3 s would be ample for it at the skipping pace, so a
    // count of 5 shows that the skip stopped rather than ran out.
    StepSeconds(0.3);
    EXPECT_EQ(Shown(), 5) << "letting go of Space stops the skip";
}

// One press and its release, with positions as fractions: an x of 0.05 is the left 5 %.
struct PressCase {
    const char* name;
    engine::Vec2 press;
    engine::Vec2 release;
    float scrollUp; // scrollbar gain between press and release
    bool advances;
};

TEST_F(SecoundPartManagerTest, APressAdvancesOnlyWhenItStaysPutInsideTheRoom) {
    // The cases come in pairs around each limit: a move of 0.02 passes and 0.04 does not, a scroll
    // of 0.005 passes and 0.02 does not, and a press at 7 % counts while one at 5 % is outside.
    const PressCase cases[] = {
        {"a still press in the middle", {0.5f, 0.5f}, {0.5f, 0.5f}, 0, true},
        {"released 0.02 away", {0.5f, 0.5f}, {0.52f, 0.5f}, 0, true},
        {"released 0.04 away", {0.5f, 0.5f}, {0.54f, 0.5f}, 0, false},
        {"the list scrolled up by 0.005", {0.5f, 0.5f}, {0.5f, 0.5f}, 0.005f, true},
        {"the list scrolled up by 0.02", {0.5f, 0.5f}, {0.5f, 0.5f}, 0.02f, false},
        {"pressed at the left 5 %", {0.05f, 0.5f}, {0.05f, 0.5f}, 0, false},
        {"pressed at the right 5 %", {0.95f, 0.5f}, {0.95f, 0.5f}, 0, false},
        {"pressed at 7 %", {0.07f, 0.5f}, {0.07f, 0.5f}, 0, true},
    };
    WriteTranscript("Room1", {{1, 0, 102, "一", 2}, {2, 1, 101, "二", -1}});
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the room the previous case left open. On the first pass nothing is open, and the
        // call leaves the chat alone.
        Part().CloseModule();
        StartArmedChat("Room1");
        OpenTranscript();
        StepSeconds(0.6);
        ASSERT_EQ(Shown(), 1);
        MovePointer(c.press);
        StepFrames(1);
        Press();
        MovePointer(c.release);
        // The scrollbar has to move between press and release, because the gain is measured across
        // the two.
        if (c.scrollUp > 0)
            if (engine::Scrollbar* bar = Room().scrollbarV.Get()) bar->value(bar->value() + c.scrollUp);
        Release();
        EXPECT_EQ(Shown(), c.advances ? 2 : 1);
        // A refused press must also clear the click state, or it would linger into the next one.
        EXPECT_FALSE(Room().clickState);
    }
}

// Expected look of a transcript's only bubble, so the room's height is the top margin plus this
// one height.
struct BubbleCase {
    const char* name;
    TestMessage message;
    float height;
    float riseX; // where the newest bubble stands after its rise
    bool enlargeable;
};

TEST_F(SecoundPartManagerTest, BubblesTakeTheHeightOfTheirLinesOrPictureAndRiseOnTheirSide) {
    const std::string threeLines = kThirty + kThirty + kThirty;
    // One line gives 135 and three give 225, so each further line adds 45. Pictures stand 70
    // higher than themselves: 400 gives 470 and 300 gives 370. The same three lines take only 170
    // as a system line. Of the two still pictures, just the wider one can be enlarged.
    const BubbleCase cases[] = {
        {"three lines on the left", {1, 0, 102, threeLines, -1}, 225, 10, false},
        {"three lines on the right", {1, 1, 101, threeLines, -1}, 225, -125, false},
        {"a system line", {1, 0, 107, threeLines, -1}, 170, 10, false},
        {"side 2 stands on the left", {1, 2, 102, "二", -1}, 135, 10, false},
        {"a 600x400 picture", {1, 0, 102, "Image_Wide", -1}, 470, 10, true},
        {"a 400x300 picture", {1, 1, 101, "Image_Small", -1}, 370, -125, false},
        {"an animated picture", {1, 0, 103, "GIF_Lamp", -1}, 134, 10, false},
    };
    for (const BubbleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Part().CloseModule();
        WriteTranscript("Room1", {c.message});
        StartArmedChat("Room1");
        OpenTranscript();
        // Gives the rise time to finish, as the position checked below is the resting one.
        StepSeconds(0.3);
        ASSERT_EQ(Shown(), 1);
        UISecoundPartItem& bubble = Newest();
        EXPECT_FLOAT_EQ(bubble.height, c.height);
        EXPECT_FLOAT_EQ(Room().height, UISecoundPart::kTopHeight + c.height);
        EXPECT_NEAR(bubble.rect()->anchoredPosition().x, c.riseX, 0.01f);
        EXPECT_EQ(bubble.enlargeable(), c.enlargeable);
    }
}

TEST_F(SecoundPartManagerTest, ALargePictureEnlargesAndTheViewCloses) {
    // Each size meets a different limit. 600×400 grows until it is 950 wide. 200×100 stops at
    // double size, although 950 / 200 would allow 4.75. 800×1000 shrinks to 855 high, because
    // fitting the width alone would give about 1.19.
    EXPECT_NEAR(UISecoundPartItemShowTex::EnlargeScale(600, 400), 950.0f / 600.0f, 1e-4f);
    EXPECT_FLOAT_EQ(UISecoundPartItemShowTex::EnlargeScale(200, 100), 2.0f);
    EXPECT_NEAR(UISecoundPartItemShowTex::EnlargeScale(800, 1000), 0.855f, 1e-4f);

    WriteTranscript("Room1", {{1, 0, 102, "Image_Wide", 2}, {2, 1, 101, "看清了吗？", -1}});
    StartArmedChat("Room1");
    OpenTranscript();
    StepSeconds(0.6);
    UISecoundPartItem& bubble = Newest();
    // The click target is a component on the picture's own object, not on the bubble.
    auto* target = bubble.image.Get()->owner().GetComponent<UISecoundPartItemShowTex>();
    ASSERT_NE(target, nullptr);
    target->PointerClick();
    engine::SceneObject* view = Room().topImage.Get();
    ASSERT_TRUE(view->activeSelf());
    EXPECT_TRUE(Room().isInTex);
    EXPECT_FALSE(target->enabled()) << "no second click while the view shows";
    // The scale is applied to the view's first child, so the view itself is not the object to
    // measure.
    EXPECT_NEAR(view->GetChild(0)->transform().localScale().x, 950.0f / 600.0f, 1e-4f);
    Key(SDLK_RETURN);
    EXPECT_EQ(Shown(), 1) << "the transcript waits while the picture is enlarged";

    view->GetComponent<UIPhoneMsgItemCloseTex>()->PointerClick();
    EXPECT_FALSE(view->activeSelf());
    EXPECT_FALSE(Room().isInTex);
    EXPECT_TRUE(target->enabled());
    // No further wait is needed here: the pause had already run out, and the press refused during
    // the enlarged view did not start it again.
    Key(SDLK_RETURN);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(SecoundPartManagerTest, TheSkipSwitchRunsWhileThePointerHoldsItAndStopsWhenThePointerLeaves) {
    WriteTranscript("Room1", {{1, 0, 102, "一", 2}, {2, 1, 101, "二", 3}, {3, 0, 102, "三", 4}, {4, 0, 103, "四", -1}});
    StartArmedChat("Room1");
    OpenTranscript();
    StepSeconds(0.5);
    auto* button = Room().skip.Get()->GetComponent<UISecoundPartSkipButton>();
    ASSERT_NE(button, nullptr);
    // The pointer enters before it presses, as it would on screen; leaving later has to end the
    // hold without any release.
    button->PointerEnter();
    button->PointerDown();
    EXPECT_TRUE(button->switchState);
    EXPECT_TRUE(button->switchOn.Get()->activeSelf());
    // In 0.15 s the hold shows the second message at once and the third 0.1 s later; the fourth
    // would be due only at about 0.2 s.
    StepSeconds(0.15);
    EXPECT_EQ(Shown(), 3);
    button->PointerExit();
    EXPECT_FALSE(button->switchState);
    EXPECT_FALSE(Room().autoSkipState);
    // Long enough for the fourth message if the skip were still running.
    StepSeconds(0.4);
    EXPECT_EQ(Shown(), 3);

    // Holding again runs out the messages: the quit button and its ring show once.
    button->PointerEnter();
    button->PointerDown();
    StepSeconds(0.5);
    EXPECT_EQ(Shown(), 4);
    EXPECT_FALSE(Room().autoSkipState);
    EXPECT_TRUE(Room().quite.Get()->activeSelf());
    EXPECT_FALSE(Room().skip.Get()->activeSelf());
    EXPECT_FALSE(Room().registeredClick());
}

TEST_F(SecoundPartManagerTest, QuittingResumesTheChatAndAdvancesItExactlyOnce) {
    WriteTranscript("Room1", kFour);
    StartArmedChat("Room1");
    OpenTranscript();
    // The opening shows the first message and three presses show the rest; 0.55 s clears the
    // half-second pause each time.
    for (int i = 0; i < 3; ++i) {
        StepSeconds(0.55);
        Key(SDLK_RETURN);
    }
    ASSERT_EQ(Shown(), 4);
    engine::Image* ring = Room().quiteOutView.Get();
    EXPECT_TRUE(Room().quite.Get()->activeSelf());
    StepSeconds(0.15);
    EXPECT_TRUE(ring->owner().activeSelf()) << "the ring plays 0.1 s after the last message";
    StepSeconds(0.6);
    EXPECT_FALSE(ring->owner().activeSelf());
    // The ring's alpha is back at full when it is hidden, so the fade leaves no trace on the
    // image.
    EXPECT_FLOAT_EQ(ring->color().a, 1.0f);
    // Waits out the pause once more, so the ignored press below is due to the transcript having
    // ended and not to its timing.
    StepSeconds(0.6);
    Key(SDLK_RETURN);
    EXPECT_EQ(Shown(), 4) << "presses after the last message do nothing";
    EXPECT_FALSE(ring->owner().activeSelf()) << "the ring plays once";

    Room().Quite();
    // These states are checked before any frame runs: the close does its unlocking within the
    // call, while the chat's new line is looked for two frames later.
    EXPECT_EQ(Part().moduleState(), ModuleState::Shutdown);
    EXPECT_FALSE(Chat().lockChat);
    EXPECT_EQ(Chat().moduleState(), ModuleState::Start);
    EXPECT_FALSE(UIGameSettingPopup::settingLock);
    EXPECT_FALSE(Room().isactive);
    StepFrames(2);
    EXPECT_EQ(LineId(), 2);
    // The module is no longer in its started state, so this close returns before SkipChat;
    // otherwise the line id would move past 2.
    Part().CloseModule(); // a second close leaves the chat alone
    StepFrames(2);
    EXPECT_EQ(LineId(), 2);
}

TEST_F(SecoundPartManagerTest, TheHintFollowsThePadThatIsAttachedAndFadesBetweenVariants) {
    WriteTranscript("Room1", kFour);
    StartArmedChat("Room1");
    OpenTranscript();
    auto shows = [](const engine::Ref<engine::SceneObject>& hint) { return hint.Get()->activeSelf(); };
    EXPECT_TRUE(shows(Room().keyboardteach));
    struct PadCase {
        const char* name;
        uint16_t vendor, product;
        // A pointer to member, so that each case names the hint object it expects and one loop
        // body serves both pads.
        engine::Ref<engine::SceneObject> UISecoundPart::*variant;
    };
    const PadCase cases[] = {
        {"a generic pad", 0x1234, 0x5678, &UISecoundPart::xboxteach},
        {"a PlayStation 4 pad", engine::VirtualPad::kSony, engine::VirtualPad::kDualShock4, &UISecoundPart::ds4teach}};
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto pad = std::make_unique<engine::VirtualPad>(c.vendor, c.product);
        ASSERT_TRUE(pad->ok()) << SDL_GetError();
        StepFrames(2);
        // About a quarter of a second in, the hint is still fading and shows the old variant. The
        // swap happens out of sight, and by roughly 1.05 s the new variant is fully opaque.
        StepSeconds(0.25);
        EXPECT_LT(Room().teach.Get()->alpha(), 1.0f) << "the hint fades out first";
        EXPECT_TRUE(shows(Room().keyboardteach));
        StepSeconds(0.8);
        EXPECT_TRUE(shows(Room().*c.variant));
        EXPECT_FALSE(shows(Room().keyboardteach));
        EXPECT_FLOAT_EQ(Room().teach.Get()->alpha(), 1.0f);
        pad->Detach();
        StepFrames(2);
        // Lets the keyboard hint return completely, since the next case starts by expecting it.
        StepSeconds(1.05);
        EXPECT_TRUE(shows(Room().keyboardteach));
        EXPECT_FALSE(shows(Room().*c.variant));
    }
}

// Bad data never leaves the chat paused and locked, and the transcript goes on past a bad message.
TEST_F(SecoundPartManagerTest, BadTablesLetTheChatGoOnAndBadMessagesAreShownPlainlyOrPassedOver) {
    struct StartCase {
        const char* table;
        const char* start;
    };
    WriteTranscript("Room1", kFour);
    // The first name is refused before any table is looked up, the second finds no table, and the
    // third finds one that lacks message 9. All three must end in the same state.
    for (const StartCase& c : {StartCase{"../Room1", "1"}, StartCase{"NoSuchRoom", "1"}, StartCase{"Room1", "9"}}) {
        SCOPED_TRACE(c.table);
        warnings.clear();
        StartArmedChat(c.table, c.start);
        Chat().SkipChat();
        StepFrames(2);
        EXPECT_EQ(Part().moduleState(), ModuleState::Shutdown);
        EXPECT_FALSE(Chat().lockChat);
        EXPECT_EQ(Chat().moduleState(), ModuleState::Start);
        EXPECT_EQ(LineId(), 2) << "the chat goes on as if the player had quit at once";
        EXPECT_FALSE(warnings.empty());
        EXPECT_TRUE(errors.empty());
    }

    // Speakers 50 and 130 stand for one without a face and one off the list. Message 3 is empty,
    // and message 5 points to 99, which the table lacks.
    WriteTranscript("Room2", {{1, 0, 50, "没有头像的人", 2},
                              {2, 0, 130, "名单外的人", 3},
                              {3, 0, 102, "", 4},
                              {4, 1, 101, "空消息之后", 5},
                              {5, 0, 102, "下一条不存在", 99}});
    warnings.clear();
    StartArmedChat("Room2");
    OpenTranscript();
    // Five messages with one empty make four bubbles. The first shows on opening, so four presses
    // reach the end even if passing over the empty one used up a press.
    for (int i = 0; i < 4; ++i) {
        StepSeconds(0.55);
        Key(SDLK_RETURN);
    }
    ASSERT_EQ(Shown(), 4) << "the empty message is passed over";
    // The list is kept newest first, so the back holds the first message shown.
    EXPECT_EQ(Room().items.back().Get()->content.Get()->text(), "没有头像的人");
    EXPECT_EQ(Newest().content.Get()->text(), "下一条不存在");
    // The missing 99 is turned into -1, the same end mark that a proper last message carries.
    EXPECT_EQ(Room().currentID, -1);
    EXPECT_TRUE(Room().quite.Get()->activeSelf()) << "a next message the table lacks ends the transcript";
    EXPECT_GE(warnings.size(), 4u);
}

} // namespace
} // namespace game::testing
