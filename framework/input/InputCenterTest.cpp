/*
 * Drives InputCenter frame by frame with injected mouse, keyboard, wheel and controller input and
 * checks which registered action answers. The base fixture builds a hub, a game in play and a chat
 * screen; its tests register actions that write a name into a log, inject a press, step the frames
 * and compare the log. Consumers that should be heard are also checked by counting menu sounds.
 * The derived fixture sets the chat running and records the chat commands as text, so skip, auto,
 * log and hide are judged by the calls they make. Singletons and global time scales outlive a
 * single test, so teardown puts them back.
 */
#include "framework/input/InputCenter.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualPad.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/AudioFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/sound/SoundManager.h"
#include "stage/chat/ChatManager.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

using engine::Input;
using engine::VirtualPad;
using Log = std::vector<std::string>;

// A running game scene as far as the input centre sees it: the hub, the flags of a game in play, a
// chat screen with its chat box, and the menu click sound on the silent mixer, so every consuming
// click can be counted.
class InputCenterTest : public engine::testing::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        WriteWav("Sound/SFX/Click.wav", 0.05);
        WriteCueSheet("SFX", R"({"Click": {"file": "Sound/SFX/Click.wav"}})");
        ResetGameSingletons();
        MonoCenter::CreatMonoCenter();
        GameManager& game = GameManager::Instance();
        game.isGameEngineStart = true;
        game.gameState = true;
        // The centre asks for its click sound by id 1003. This row turns the id into the cue name
        // "Click" of the sheet written above, so id, row and sheet must agree or the sound counts
        // below stay at 0.
        auto table = std::make_shared<DataTable<data::SoundSFX>>();
        auto click = std::make_shared<data::SoundSFX>();
        click->set_id(1003);
        click->set_soundname("Click");
        table->SetValue(1003, click);
        SoundManager::Instance().sfxDictionary = table;
        // Needs the hub created above: Init subscribes the per-frame step only if a hub exists at
        // that moment. Without it StepFrames would run no input step at all.
        input().Init(ModuleType::NULL_);

        engine::SceneObject& chat = engine::SceneObject::CreateUI("UIChat", nullptr);
        m_chat = &chat.AddComponent<UIChat>();
        m_chatBox = &engine::SceneObject::CreateUI("ChatRoot", &chat).AddComponent<engine::Canvas>();
        m_chat->chatRoot = engine::Ref<engine::Canvas>(m_chatBox);
        ChatManager::Instance().uichat = Ref<UIChat>(m_chat);
        // With the chat shut down, the chat controls ignore every press, so the base tests see
        // click consumers and key bindings alone. The chat box still counts as showing, which the
        // wheel test needs.
        ChatManager::Instance().moduleState(ModuleState::Shutdown);
        engine::Tweens::globalTimeScale(1.0f);
    }
    void TearDown() override {
        // The chat fixture's hook captures the fixture itself, so it must go before the fixture
        // does; otherwise a command in a later test would write into a dead object.
        CallManager::onOperation = nullptr;
        m_pad.reset();
        engine::Tweens::globalTimeScale(1.0f);
        // One test sets the engine's time scale to 0. Left that way, clicks would be dead in the
        // tests that follow.
        engine::Time::timeScale(1.0f);
        ResetGameSingletons();
        AudioFixture::TearDown();
    }

    // Looked up on each use, because one test clears the instance and a reference kept from before
    // would dangle.
    static InputCenter& input() { return InputCenter::Instance(); }

    // Menu click sounds played so far.
    int Sounds() const {
        // A running total over all mixer channels, as a sound may land on any of them. Tests
        // compare the total before and after a press.
        int plays = 0;
        for (int i = 0; i < silent->channelCount(); ++i)
            plays += silent->channel(i).plays;
        return plays;
    }

public:
    // An action that writes `name` into the log when it runs.
    std::function<void()> Record(const std::string& name) {
        // The action keeps a pointer to the fixture, so it must not run after the test has ended.
        // Record has to stay public: the case setups call it through a reference to the base
        // fixture, which C++ does not allow for a protected member.
        return [this, name] { log.push_back(name); };
    }

    VirtualPad& AttachPad(uint16_t vendor = 0x1234, uint16_t product = 0x5678) {
        // The new pad is built before the assignment destroys the old one, so a test that swaps
        // pads resets m_pad first to avoid having two attached at once.
        m_pad = std::make_unique<VirtualPad>(vendor, product);
        EXPECT_TRUE(m_pad->ok()) << SDL_GetError();
        // The extra frame lets the controller layer notice the pad before the first button is
        // pressed.
        StepFrames(1);
        return *m_pad;
    }

    // Takes two frames: the press is seen as "down" in the first, and the release in the second
    // makes the next call a fresh press. Tests that count frames must allow for both.
    static void Click(int button = 0) {
        Input::InjectMouseButton(button, true);
        StepFrames(1);
        Input::InjectMouseButton(button, false);
        StepFrames(1);
    }
    static void Key(int32_t key) {
        Input::InjectKey(key, true);
        StepFrames(1);
        Input::InjectKey(key, false);
        StepFrames(1);
    }

protected:
    // Needs a pad attached beforehand, as m_pad is used without a check.
    void Pad(SDL_GameControllerButton button) {
        m_pad->Button(button, true);
        StepFrames(1);
        m_pad->Button(button, false);
        StepFrames(1);
    }

public:
    Log log;

protected:
    UIChat* m_chat = nullptr;
    engine::Canvas* m_chatBox = nullptr;
    std::unique_ptr<VirtualPad> m_pad;
};

enum class Press { Left, Right, Return, KeypadEnter };

// One row of the click table: what is registered, what is pressed, which consumers must run, in
// that order, and how many click sounds they cause together.
struct ClickCase {
    const char* name;
    std::function<void(InputCenterTest&, InputCenter&)> setup;
    Press press;
    Log consumers;
    int sounds;
};

TEST_F(InputCenterTest, EachClickReachesOneConsumerInTheFixedOrder) {
    using T = InputCenterTest;
    auto oneShots = [](T& t, InputCenter& in) {
        in.RegisterClickEvent("A", t.Record("A"));
        in.RegisterClickEvent("B", t.Record("B"));
    };
    auto left = [](T& t, InputCenter& in) { (void)in.RegisterClickLeft(t.Record("left")); };
    auto button = [](T& t, InputCenter& in) { in.btnClick = t.Record("button"); };
    auto dialog = [](T& t, InputCenter& in) { in.dialogClick = t.Record("dialog"); };
    auto right = [](T& t, InputCenter& in) { (void)in.RegisterClickRight(t.Record("right")); };
    auto all = [=](T& t, InputCenter& in) {
        oneShots(t, in);
        left(t, in);
        button(t, in);
        right(t, in);
    };
    // Example with everything registered and a left click: the one-shots A and B run together for
    // one sound, then the bound chat button runs for a second, so the log is A, B, button with 2
    // sounds. The general left click is never reached.
    const ClickCase cases[] = {
        {"one-shots take the click from the left click",
         [=](T& t, InputCenter& in) {
             oneShots(t, in);
             left(t, in);
         },
         Press::Left,
         {"A", "B"},
         1},
        {"one-shots, then the chat button", all, Press::Left, {"A", "B", "button"}, 2},
        {"chat button before the left click",
         [=](T& t, InputCenter& in) {
             button(t, in);
             left(t, in);
         },
         Press::Left,
         {"button"},
         1},
        {"left click alone plays nothing", left, Press::Left, {"left"}, 0},
        {"the dialog click comes first",
         [=](T& t, InputCenter& in) {
             all(t, in);
             dialog(t, in);
         },
         Press::Left,
         {"dialog"},
         1},
        {"Return never reaches the chat button",
         [=](T& t, InputCenter& in) {
             // The chat button answers only the left button or confirm. A key passes it by and
             // falls through to the general left click, which plays no sound.
             button(t, in);
             left(t, in);
         },
         Press::Return,
         {"left"},
         0},
        {"Return after one-shots stops there", all, Press::Return, {"A", "B"}, 1},
        {"keypad Enter skips the dialog click",
         [=](T& t, InputCenter& in) {
             // The dialog click also listens only to the left button and confirm, so Enter goes on
             // to the later consumers even while a dialog click is bound.
             dialog(t, in);
             left(t, in);
         },
         Press::KeypadEnter,
         {"left"},
         0},
        {"right click", all, Press::Right, {"right"}, 1},
        {"over a badge: no left click",
         [=](T& t, InputCenter& in) {
             left(t, in);
             in.overClickLeft = true;
         },
         Press::Left,
         {},
         0},
        {"over a badge: one-shots still run",
         [=](T& t, InputCenter& in) {
             // Without a chat button the one-shots end the click before overClickLeft is looked
             // at; that flag holds back the general left click alone.
             oneShots(t, in);
             left(t, in);
             in.overClickLeft = true;
         },
         Press::Left,
         {"A", "B"},
         1},
        {"over a badge: the chat button still runs",
         [=](T& t, InputCenter& in) {
             button(t, in);
             left(t, in);
             in.overClickLeft = true;
         },
         Press::Left,
         {"button"},
         1},
        {"input off: a left click runs only the one-shots",
         [=](T& t, InputCenter& in) {
             // With input off, the step runs the one-shots itself and returns before the normal
             // click order. That is why the chat button, which would follow them otherwise, stays
             // silent here.
             all(t, in);
             in.inputState = false;
         },
         Press::Left,
         {"A", "B"},
         1},
        {"input off: no one-shot, no click",
         [=](T& t, InputCenter& in) {
             left(t, in);
             button(t, in);
             in.inputState = false;
         },
         Press::Left,
         {},
         0},
        {"input off: no right click",
         [=](T& t, InputCenter& in) {
             right(t, in);
             in.inputState = false;
         },
         Press::Right,
         {},
         0},
        {"input off: Return is blocked too",
         [=](T& t, InputCenter& in) {
             // The one-shot path used while input is off tests the left mouse button only, so
             // Return leaves A and B registered and unplayed.
             all(t, in);
             in.inputState = false;
         },
         Press::Return,
         {},
         0},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Init empties the one-shots, Esc actions and key bindings but leaves the click events,
        // the button and dialog clicks and the two flags alone. Those are reset by hand, or one
        // case would leak into the next.
        input().Init(ModuleType::NULL_);
        input().clickLeft.Clear();
        input().clickRight.Clear();
        input().btnClick = nullptr;
        input().dialogClick = nullptr;
        input().inputState = true;
        input().overClickLeft = false;
        log.clear();
        c.setup(*this, input());
        const int before = Sounds();
        switch (c.press) {
        case Press::Left:
            Click(0);
            break;
        case Press::Right:
            Click(1);
            break;
        case Press::Return:
            Key(SDLK_RETURN);
            break;
        case Press::KeypadEnter:
            Key(SDLK_KP_ENTER);
            break;
        }
        EXPECT_EQ(log, c.consumers);
        EXPECT_EQ(Sounds() - before, c.sounds);
    }
}

TEST_F(InputCenterTest, OneShotEventsRunOnceAndMayRegisterOthersForTheNextClick) {
    input().RegisterClickEvent("First", [this] {
        log.push_back("first");
        // The click runs over a copy taken before the first action, so "Second" is not in it and
        // waits for the next click. "First" is removed after its action returns, which leaves only
        // "Second" registered.
        input().RegisterClickEvent("Second", Record("second"));
    });
    input().RegisterClickEvent("First", Record("duplicate")); // the first action stays
    Click();
    EXPECT_EQ(log, (Log{"first"}));
    EXPECT_FALSE(input().clickLeftActions.Contains("First"));
    Click();
    EXPECT_EQ(log, (Log{"first", "second"}));
    EXPECT_TRUE(input().clickLeftActions.empty());
    Click();
    EXPECT_EQ(log.size(), 2u);

    input().RegisterClickEvent("X", Record("x"));
    input().DeleteClickEvent("X");
    // Deleting an unknown name does nothing, so callers need not know whether the event has
    // already run.
    input().DeleteClickEvent("never registered");
    input().RegisterClickEvent("Y", Record("y"));
    input().DeleteAllClickEvent();
    Click();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(InputCenterTest, TheButtonClickIsClearedAndTheDialogClickStays) {
    input().btnClick = Record("button");
    input().dialogClick = Record("dialog");
    Click();
    Click();
    // The dialog click ends each click before the chat button is looked at, so the button stays
    // bound through both clicks and can still answer later.
    EXPECT_EQ(log, (Log{"dialog", "dialog"}));
    input().dialogClick = nullptr;
    Click();
    Click();
    // Two clicks but only one "button": the centre clears the button click after running it, and
    // the second click finds nothing.
    EXPECT_EQ(log, (Log{"dialog", "dialog", "button"}));
    EXPECT_FALSE(input().btnClick);
}

TEST_F(InputCenterTest, FirstEventOwnsEveryFrameWhileSet) {
    int frames = 0;
    input().firstEvent = [&frames] { ++frames; };
    (void)input().RegisterClickLeft(Record("left"));
    input().Register(SDLK_a, Record("key"));
    input().RegisterClickEvent("A", Record("A"));
    StepFrames(3);
    Click();
    Key(SDLK_a);
    // Three plain frames, two for the click and two for the key make 7; firstEvent runs once in
    // each.
    EXPECT_EQ(frames, 7);
    EXPECT_TRUE(log.empty());
    input().firstEvent = nullptr;
    Key(SDLK_a);
    EXPECT_EQ(log, (Log{"key"}));
}

TEST_F(InputCenterTest, TheStepLeavesItsOwnHubAndOnlyThatOne) {
    MonoCenter* first = MonoCenter::Instance.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->UpdateEvents.size(), 1u);
    // Destroys the centre, whose destructor has to unsubscribe. If the subscription stayed, the
    // frames stepped below would call into a deleted object.
    InputCenter::Clear(); // the slot clearing of a game over, with the hub still ticking
    EXPECT_EQ(first->UpdateEvents.size(), 0u);
    StepFrames(2);

    // The hub of a later scene numbers its subscriptions afresh: the centre's old token there is someone else's.
    input().Init(ModuleType::NULL_);
    MonoCenter& next = MonoCenter::CreatMonoCenter();
    int others = 0;
    next.UpdateEvents += [&others] { ++others; };
    next.UpdateEvents += [&others] { ++others; };
    // The centre still holds its token from the first hub. Used on the new hub, that number could
    // remove one of the two handlers just added, leaving 2 subscriptions instead of 3.
    input().Init(ModuleType::NULL_);
    EXPECT_EQ(first->UpdateEvents.size(), 0u);
    EXPECT_EQ(next.UpdateEvents.size(), 3u);
    StepFrames(1);
    EXPECT_EQ(others, 2);
}

TEST_F(InputCenterTest, AtTimeScaleZeroKeysWorkButClicksDoNot) {
    (void)input().RegisterClickLeft(Record("left"));
    input().Register(SDLK_a, Record("key"));
    input().Register(SDLK_a, Record("key again")); // replaces
    engine::Time::timeScale(0.0f);
    // The step handles key bindings before it checks the time scale and clicks after, so this
    // click is dropped while the key below still runs.
    Click();
    Key(SDLK_a);
    EXPECT_EQ(log, (Log{"key again"}));
    engine::Time::timeScale(1.0f);
    input().UnRegister(SDLK_a);
    Key(SDLK_a);
    Click();
    EXPECT_EQ(log, (Log{"key again", "left"}));
}

TEST_F(InputCenterTest, NothingIsReadOutOfPlayAndEscRunsTheNewestBackOutAction) {
    (void)input().RegisterClickLeft(Record("left"));
    input().RegisterEscEvent("Log", Record("esc log"));
    input().RegisterEscEvent("Page", Record("esc page"));
    input().RegisterEscEvent("Log", Record("esc log again")); // registered again: the newest
    Key(SDLK_ESCAPE);
    // Escape runs the newest action but does not remove it. Once "Log" is deleted by hand, "Page"
    // is the newest and answers the second press.
    input().DelectEscEvent("Log");
    Key(SDLK_ESCAPE);
    EXPECT_EQ(log, (Log{"esc log again", "esc page"}));
    log.clear();
    GameManager::Instance().gameState = false;
    Click();
    GameManager::Instance().gameState = true;
    // The two flags are turned off one at a time, so each is shown to block the click without help
    // from the other.
    GameManager::Instance().isGameEngineStart = false;
    Click();
    EXPECT_TRUE(log.empty());
}

struct PadCase {
    const char* name;
    uint16_t vendor, product;
    SDL_GameControllerButton button;
    Log consumers;
};

TEST_F(InputCenterTest, ConfirmAndCancelSwapOnAPlayStationPad) {
    const PadCase cases[] = {
        {"generic A confirms", 0x1234, 0x5678, SDL_CONTROLLER_BUTTON_A, {"button"}},
        {"generic B cancels", 0x1234, 0x5678, SDL_CONTROLLER_BUTTON_B, {"right"}},
        {"PS4 B confirms", VirtualPad::kSony, VirtualPad::kDualShock4, SDL_CONTROLLER_BUTTON_B, {"button"}},
        {"PS4 A cancels", VirtualPad::kSony, VirtualPad::kDualShock4, SDL_CONTROLLER_BUTTON_A, {"right"}},
        {"X is neither", VirtualPad::kSony, VirtualPad::kDualShock4, SDL_CONTROLLER_BUTTON_X, {}},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.name);
        AttachPad(c.vendor, c.product);
        log.clear();
        input().clickRight.Clear();
        // Bound again for every pad, because a confirm in the round before has cleared it.
        input().btnClick = Record("button");
        (void)input().RegisterClickRight(Record("right"));
        Pad(c.button);
        EXPECT_EQ(log, c.consumers);
        // Unplugs the pad and steps a frame, so the next round's pad is the one in use and its own
        // confirm and cancel layout applies.
        m_pad.reset();
        StepFrames(1);
    }
}

TEST_F(InputCenterTest, TheWheelAdvancesAtMostEveryTenthOfASecondWhileTheChatBoxShows) {
    int advances = 0;
    (void)input().RegisterClickLeft([&advances] { ++advances; });
    for (int frame = 0; frame < 60; ++frame) {
        Input::InjectWheel({0, -1});
        StepFrames(1);
    }
    // The wheel turns in every frame, but its timer must gather 0.1 s and then restarts from 0. At
    // a sixtieth of a second per frame that takes 6 or 7 frames, depending on rounding, so 60
    // frames give 8 to 10 advances.
    EXPECT_GE(advances, 8);
    EXPECT_LE(advances, 10);
    m_chatBox->enabled(false);
    advances = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Input::InjectWheel({0, -1});
        StepFrames(1);
    }
    EXPECT_EQ(advances, 0);
}

TEST_F(InputCenterTest, TweenTimeScaleIsRememberedAndRestored) {
    // Starts from 6 because the centre's remembered scale is 1 by default; a restore that had
    // remembered nothing would show up as 1.
    engine::Tweens::globalTimeScale(6.0f);
    input().SetTweenTimeScale(1.0f);
    EXPECT_FLOAT_EQ(engine::Tweens::globalTimeScale(), 1.0f);
    input().SetTweenTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(engine::Tweens::globalTimeScale(), 6.0f);
    // Zero is a scale to set, not a request to restore; only a negative value restores. Each set
    // remembers the scale in force at that moment, so sets and restores alternate here.
    input().SetTweenTimeScale(0.0f);
    EXPECT_FLOAT_EQ(engine::Tweens::globalTimeScale(), 0.0f);
    input().SetTweenTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(engine::Tweens::globalTimeScale(), 6.0f);
}

// A badge that counts the clicks it is given.
class CountingBadge : public UIItem {
public:
    int clicks = 0;
    // Replaces the item's own click handling, so a bumper press can be counted without setting up
    // what a real badge opens.
    void PointerClick() override { ++clicks; }
};

// The chat controls of a running chat, heard through the command façade.
class InputCenterChatTest : public InputCenterTest {
protected:
    void SetUp() override {
        InputCenterTest::SetUp();
        CallManager::onOperation = [this](const std::string& operation) {
            // Keeps the chat commands only, so other operations reported to the hook do not
            // disturb the expected lists.
            if (operation.starts_with("CallChatFunc")) calls.push_back(operation);
        };
        // The base fixture leaves the chat shut down; only in the Start state are the full chat
        // controls read.
        ChatManager::Instance().moduleState(ModuleState::Start);
    }
    Log calls;
};

TEST_F(InputCenterChatTest, TheSkipKeyIsHeldToSkipAndRestsATenthOfASecondAfterRelease) {
    Input::InjectKey(SDLK_SPACE, true);
    StepFrames(5);
    // Five held frames give a single call, because skip starts on the frame the key goes down and
    // is not repeated while it is held.
    EXPECT_EQ(calls, (Log{"CallChatFuncSkipAuto(1,false)"}));
    Input::InjectKey(SDLK_SPACE, false);
    StepFrames(1);
    EXPECT_EQ(calls.back(), "CallChatFuncSkipAuto(0,true)");
    Key(SDLK_SPACE); // within the cool-down: not read
    EXPECT_EQ(calls.size(), 2u);
    // The cool-down loses one frame's time per step and swallows the key while it runs. The two
    // frames of the ignored press and these six add up to more than 0.1 s, so the next press is
    // heard.
    StepFrames(6);
    Input::InjectKey(SDLK_SPACE, true);
    StepFrames(1);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls.back(), "CallChatFuncSkipAuto(1,false)");

    // A paused chat still hears the release, so skip never sticks.
    ChatManager::Instance().moduleState(ModuleState::Pause);
    Input::InjectKey(SDLK_SPACE, false);
    StepFrames(1);
    EXPECT_EQ(calls.back(), "CallChatFuncSkipAuto(0,true)");
}

TEST_F(InputCenterChatTest, TheLeftTriggerSkipsAndAutoToggles) {
    AttachPad();
    m_pad->Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f);
    StepFrames(1);
    m_pad->Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
    StepFrames(1);
    EXPECT_EQ(calls, (Log{"CallChatFuncSkipAuto(1,false)", "CallChatFuncSkipAuto(0,true)"}));
    calls.clear();
    // Auto is read apart from the skip key, so the cool-down started by the trigger's release does
    // not hold it back.
    Pad(SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(calls, (Log{"CallChatFuncSkipAuto(2,false)"}));
    ASSERT_TRUE(ChatManager::Instance().autoState);
    Pad(SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(calls.back(), "CallChatFuncSkipAuto(0,true)");
    ChatManager::Instance().skipState = true; // auto is refused while skipping
    calls.clear();
    Pad(SDL_CONTROLLER_BUTTON_X);
    EXPECT_TRUE(calls.empty());
}

TEST_F(InputCenterChatTest, AClickStopsSkipAndAutoAndTheLogAndHideNeedTheChatBox) {
    ChatManager::Instance().autoState = true;
    Click();
    ASSERT_FALSE(calls.empty());
    // The second argument is false when a click stops skip or auto, and true when the skip key is
    // released or auto is toggled off.
    EXPECT_EQ(calls.front(), "CallChatFuncSkipAuto(0,false)");

    calls.clear();
    m_chatBox->enabled(false);
    Input::InjectWheel({0, 1});
    StepFrames(1);
    EXPECT_TRUE(calls.empty());
    m_chatBox->enabled(true);
    Input::InjectWheel({0, 1});
    StepFrames(1);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "CallChatFuncLog(true)");
}

TEST_F(InputCenterChatTest, BumpersClickTheBadgesOnlyWhileTheyShow) {
    AttachPad();
    engine::SceneObject& around = engine::SceneObject::CreateUI("OtherInterface", &m_chat->owner());
    CountingBadge& notebook = engine::SceneObject::CreateUI("Notebook", &around).AddComponent<CountingBadge>();
    CountingBadge& observe = engine::SceneObject::CreateUI("Observe", &around).AddComponent<CountingBadge>();
    m_chat->otherInterface = engine::Ref<engine::SceneObject>(around);
    m_chat->uinotebookPopup = engine::Ref<UIItem>(notebook);
    m_chat->uichatObservePopup = engine::Ref<UIItem>(observe);
    Pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    Pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    // The other bumper's badge gets no click: one press each leaves both counts at 1.
    EXPECT_EQ(notebook.clicks, 1);
    EXPECT_EQ(observe.clicks, 1);
    // Hides one badge while the interface around it still shows, then the interface itself while
    // the other badge stays switched on. Either is enough to make the bumper do nothing, so both
    // counts stay at 1.
    observe.owner().SetActive(false);
    Pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    around.SetActive(false);
    Pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(notebook.clicks, 1);
    EXPECT_EQ(observe.clicks, 1);
}

} // namespace
} // namespace game
