/*
 * Drives the navigation managers frame by frame through a virtual pad and checks which item is
 * current, who holds the focus and which events ran. The fixtures build a screen inactive, fill
 * and configure its manager, then activate it and step one frame so that the set-up sees the
 * finished button list. Tests then tap or hold pad buttons and compare the current index, where -1
 * means that no listed item is current. The focus owner is static and the game singletons are
 * shared, so both are reset around each test.
 */
#include "framework/input/ButtonsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/VirtualPad.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "framework/input/ButtonsManagerUGUI.h"
#include "framework/input/ButtonsManagerUIBase.h"
#include "framework/modules/GameManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIButtonChoose.h"
#include "stage/chat/ChatManager.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::VirtualPad;

// A screen with a navigation manager over `count` engine buttons, each under its own holder object
// so that a test can hide an item or its parent.
struct Screen {
    SceneObject* root = nullptr;
    ButtonsManagerUGUI* manager = nullptr;
    std::vector<engine::Button*> buttons;
    std::vector<int> clicks;

    // The index counts usable items, not buttons, so the two differ once a button has been left
    // out. A bad index throws through at().
    ButtonItem* Item(size_t i) const { return manager->canUseButons.at(i).Get(); }
    int CurrentIndex() const {
        for (size_t i = 0; i < manager->canUseButons.size(); ++i)
            if (manager->canUseButons[i] == manager->currentBtn) return int(i);
        return -1;
    }
};

// Owns the pad and builds the screens over engine buttons. A test attaches a pad before tapping,
// because Tap uses m_pad without a check.
class ButtonsManagerTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // lastButtonMgr is static and would otherwise carry a focus owner over from an earlier
        // test.
        ButtonsManager::Close();
        ResetGameSingletons();
    }
    void TearDown() override {
        // The pad has to go while the engine fixture is still up; left to the member's destructor,
        // it would outlive EngineFixture::TearDown.
        m_pad.reset();
        ButtonsManager::Close();
        ResetGameSingletons();
        EngineFixture::TearDown();
    }

    VirtualPad& AttachPad(uint16_t vendor = 0x1234, uint16_t product = 0x5678) {
        m_pad = std::make_unique<VirtualPad>(vendor, product);
        // An ASSERT cannot be used here, because gtest's fatal assertions need a function that
        // returns void.
        EXPECT_TRUE(m_pad->ok()) << SDL_GetError();
        StepFrames(1);
        return *m_pad;
    }

    // Built inactive, configured by `configure`, then shown; the set-up runs on the next frame.
    Screen MakeScreen(const std::string& name, int count,
                      const std::function<void(ButtonsManagerUGUI&)>& configure = {}) {
        Screen s;
        s.root = &SceneObject::CreateUI(name, nullptr);
        // Keeps the manager from being enabled and set up while its button list is still empty.
        s.root->SetActive(false);
        s.manager = &s.root->AddComponent<ButtonsManagerUGUI>();
        s.clicks.assign(size_t(count), 0);
        for (int i = 0; i < count; ++i) {
            SceneObject& holder = SceneObject::CreateUI("Holder" + std::to_string(i), s.root);
            engine::Button& button =
                SceneObject::CreateUI("B" + std::to_string(i), &holder).AddComponent<engine::Button>();
            s.buttons.push_back(&button);
            s.manager->buttons.emplace_back(button);
        }
        // Runs before activation, because the set-up reads the interactable flags once to decide
        // which buttons join the ring.
        if (configure) configure(*s.manager);
        s.root->SetActive(true);
        StepFrames(1);
        return s;
    }

    // One tap of a pad button: pressed in one frame, released in the next.
    void Tap(SDL_GameControllerButton button) {
        // Press and release each get their own frame, so the direction filter sees both changes. A
        // press undone within one frame could go unnoticed.
        m_pad->Button(button, true);
        StepFrames(1);
        m_pad->Button(button, false);
        StepFrames(1);
    }

    std::unique_ptr<VirtualPad> m_pad;
};

// With three items the second up goes from 0 to (0 + 3 - 1) % 3 = 2, and down from there to (2 +
// 1) % 3 = 0. Both ends of the ring are crossed.
TEST_F(ButtonsManagerTest, ItemsFormARingAndTheFirstPressSelectsItemZero) {
    AttachPad();
    Screen s = MakeScreen("Screen", 3);
    ASSERT_EQ(s.manager->canUseButons.size(), 3u);
    EXPECT_EQ(s.CurrentIndex(), -1);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_UP); // the first press only selects item 0
    EXPECT_EQ(s.CurrentIndex(), 0);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(s.CurrentIndex(), 2);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(s.CurrentIndex(), 0);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT); // vertical mode ignores left and right
    EXPECT_EQ(s.CurrentIndex(), 0);
}

// Button 1 is left out, so the ring holds buttons 0 and 2. Item 1 therefore wraps button 2, and
// down from item 0 leads straight to it.
TEST_F(ButtonsManagerTest, SetUpSkipsButtonsThatAreNotInteractable) {
    AttachPad();
    Screen s = MakeScreen("Screen", 3, [](ButtonsManagerUGUI& m) { m.buttons[1]->interactable(false); });
    ASSERT_EQ(s.manager->canUseButons.size(), 2u);
    EXPECT_EQ(s.Item(0)->selectDown, s.manager->canUseButons[1]);
    EXPECT_EQ(s.Item(1)->button.Get(), s.buttons[2]);
}

// One navigation mode with the pad button that moves forward in it.
struct HoldCase {
    const char* name;
    bool horizontal, allDirection;
    SDL_GameControllerButton forward;
};

TEST_F(ButtonsManagerTest, AHeldDirectionMovesOnceInEveryMode) {
    const HoldCase cases[] = {
        {"vertical", false, false, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {"horizontal", true, false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        {"eight directions", false, true, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    };
    AttachPad();
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s = MakeScreen(c.name, 4, [&c](ButtonsManagerUGUI& m) {
            m.isHorizontal = c.horizontal;
            m.isAllDirection = c.allDirection;
        });
        Tap(c.forward); // selects item 0
        m_pad->Button(c.forward, true);
        // Twenty frames tell one move from a repeat: a move in each frame would go round the four
        // items five times and end at 0, not 1.
        StepFrames(20);
        EXPECT_EQ(s.CurrentIndex(), 1);
        m_pad->Button(c.forward, false);
        // The frame without a direction is needed for the next press to count; in eight-direction
        // mode it is also what clears state.
        StepFrames(1);
        Tap(c.forward);
        EXPECT_EQ(s.CurrentIndex(), 2);
        // Destroyed before the next case, so that only one screen at a time answers the pad and
        // takes the focus.
        s.root->Destroy();
        StepFrames(1);
    }
}

TEST_F(ButtonsManagerTest, EightDirectionDiagonalMovesOncePerHoldAlongItsLink) {
    AttachPad();
    Screen s = MakeScreen("Grid", 3, [](ButtonsManagerUGUI& m) { m.isAllDirection = true; });
    // LinkRing fills only up and down, so the diagonal links are set by hand after the set-up.
    // They lead from 0 to 2 and back, while plain down from 0 would give 1, so index 2 shows that
    // the diagonal link was used.
    s.Item(0)->selectDownRight = s.manager->canUseButons[2];
    s.Item(2)->selectDownRight = s.manager->canUseButons[0];
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(s.CurrentIndex(), 0);
    m_pad->Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    m_pad->Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    // With a move in each frame, ten frames would swing between 0 and 2 and end at 0.
    StepFrames(10); // a held diagonal counts every frame, the state flag lets it move once
    EXPECT_EQ(s.CurrentIndex(), 2);
    m_pad->Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    m_pad->Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    // Centring the pad for one frame clears state, which lets the second hold move from 2 back to
    // 0.
    StepFrames(1);
    m_pad->Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    m_pad->Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    StepFrames(1);
    EXPECT_EQ(s.CurrentIndex(), 0);
}

TEST_F(ButtonsManagerTest, AMoveSkipsOneHiddenItemAndNoMore) {
    AttachPad();
    Screen s = MakeScreen("Screen", 4);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    // Hides the item by its own object; the parent stays active. Down from 0 then finds item 1
    // hidden and takes its selectDown, item 2.
    s.buttons[1]->owner().SetActive(false);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(s.CurrentIndex(), 2);
    // Up from 2 skips the hidden item 1 and lands on item 0, although item 0 is hidden too (by its parent).
    s.buttons[0]->owner().parent()->SetActive(false);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(s.CurrentIndex(), 0);
}

TEST_F(ButtonsManagerTest, EightDirectionMoveOntoAHiddenItemTakesThatItemsOwnLink) {
    AttachPad();
    Screen s = MakeScreen("Grid", 3, [](ButtonsManagerUGUI& m) { m.isAllDirection = true; });
    // The right links are set by hand as a chain without a way back, so reaching item 2 is
    // possible only through item 1's own selectRight.
    s.Item(0)->selectRight = s.manager->canUseButons[1];
    s.Item(1)->selectRight = s.manager->canUseButons[2];
    // Any direction serves as the first press. This one only selects item 0, and the later tap
    // makes the move.
    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    s.buttons[1]->owner().SetActive(false);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(s.CurrentIndex(), 2);
}

TEST_F(ButtonsManagerTest, FirstPressAndDeadEndsNeverReadAMissingItem) {
    AttachPad();
    // Item 0 hidden: its lower neighbour takes the first press.
    Screen a = MakeScreen("A", 3);
    a.buttons[0]->owner().SetActive(false);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(a.CurrentIndex(), 1);
    // A hidden item with no further link: the move keeps the current item.
    a.Item(1)->selectDown = a.manager->canUseButons[2];
    // Cuts the ring at item 2. The move down from item 1 meets the hidden item 2, finds nothing
    // beyond it and leaves index 1 current.
    a.Item(2)->selectDown.Reset();
    a.buttons[2]->owner().SetActive(false);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(a.CurrentIndex(), 1);
    a.root->Destroy();
    StepFrames(1);

    // Buttons listed but none interactable: nothing to select, confirm still answers.
    int confirms = 0;
    Screen b = MakeScreen("B", 2, [&confirms](ButtonsManagerUGUI& m) {
        for (auto& ref : m.buttons)
            ref->interactable(false);
        m.confirmEvent += [&confirms] { ++confirms; };
    });
    // hasButton follows the button list, not the usable items, so it is true here although nothing
    // can be selected. That is why the first press and InitButton must check for an empty list
    // themselves.
    EXPECT_TRUE(b.manager->hasButton);
    EXPECT_TRUE(b.manager->canUseButons.empty());
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    b.manager->InitButton();
    EXPECT_FALSE(b.manager->currentBtn);
    // With no current item there is no button to click, yet confirmEvent still runs.
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(confirms, 1);
}

TEST_F(ButtonsManagerTest, FocusGoesBackToThePreviousScreenWithoutACurrentItem) {
    AttachPad();
    Screen a = MakeScreen("A", 2);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(a.CurrentIndex(), 0);
    // Showing B enables its manager, which takes the focus, remembers A and clears A's current
    // item.
    Screen b = MakeScreen("B", 2);
    EXPECT_TRUE(b.manager->HasFocus());
    EXPECT_EQ(b.manager->_lastbuttonMgr.Get(), a.manager);
    EXPECT_EQ(a.CurrentIndex(), -1);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(b.CurrentIndex(), 0);
    EXPECT_EQ(a.CurrentIndex(), -1); // only the owner navigates

    // Disabling B hands the focus back to A. A's position was cleared when B opened and is not
    // restored, so the next tap is a first press again.
    b.root->SetActive(false);
    EXPECT_TRUE(a.manager->HasFocus());
    EXPECT_EQ(a.CurrentIndex(), -1);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(a.CurrentIndex(), 0);

    // Shown again while it still holds the focus: it does not become its own predecessor.
    a.manager->enabled(false);
    a.manager->enabled(true);
    EXPECT_NE(a.manager->_lastbuttonMgr.Get(), a.manager);
}

// One pad identity and button, with the confirm and cancel counts a single tap must give.
struct ConfirmCase {
    const char* name;
    uint16_t vendor, product;
    SDL_GameControllerButton button;
    bool autoClose;
    int confirms, cancels;
};

TEST_F(ButtonsManagerTest, ConfirmAndCancelFollowThePadStyle) {
    const ConfirmCase cases[] = {
        {"generic A confirms", 0x1234, 0x5678, SDL_CONTROLLER_BUTTON_A, false, 1, 0},
        {"generic B cancels", 0x1234, 0x5678, SDL_CONTROLLER_BUTTON_B, false, 0, 1},
        {"PS4 B confirms", VirtualPad::kSony, VirtualPad::kDualShock4, SDL_CONTROLLER_BUTTON_B, false, 1, 0},
        {"PS4 A cancels", VirtualPad::kSony, VirtualPad::kDualShock4, SDL_CONTROLLER_BUTTON_A, false, 0, 1},
        {"autoClose ignores cancel", 0x1234, 0x5678, SDL_CONTROLLER_BUTTON_B, true, 0, 0},
        {"X does neither", 0x1234, 0x5678, SDL_CONTROLLER_BUTTON_X, false, 0, 0},
    };
    for (const ConfirmCase& c : cases) {
        SCOPED_TRACE(c.name);
        AttachPad(c.vendor, c.product);
        // The handlers hold references to these counters, so the screen is destroyed at the end of
        // each pass, before they go out of scope.
        int confirms = 0, cancels = 0, clicks = 0;
        Screen s = MakeScreen(c.name, 2, [&](ButtonsManagerUGUI& m) {
            m.autoClose = c.autoClose;
            m.confirmEvent += [&confirms] { ++confirms; };
            m.cancleEvent += [&cancels] { ++cancels; };
            m.buttons[0]->onClick += [&clicks] { ++clicks; };
        });
        // Makes item 0 current, so that a confirm has buttons[0] to click.
        Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        Tap(c.button);
        EXPECT_EQ(confirms, c.confirms);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_EQ(clicks, c.confirms); // confirm clicks the current button first
        s.root->Destroy();
        StepFrames(1);
        // Dropped here because AttachPad creates the new pad before it releases the old one, and
        // two pads would be attached for a moment. The extra frame lets the removal be noticed.
        m_pad.reset();
        StepFrames(1);
    }
}

TEST_F(ButtonsManagerTest, OnlyThePrimaryPointerMakesAClickedItemCurrent) {
    AttachPad();
    Screen s = MakeScreen("Screen", 3);
    engine::PointerEventData second;
    second.pointerId = 1;
    // Calls the handler directly, so no pointer input has to be simulated. An id other than 0 is
    // ignored before the manager is touched.
    s.Item(2)->OnPointerClick(second);
    EXPECT_EQ(s.CurrentIndex(), -1);
    // Left at its default id, which the handler accepts as the primary pointer.
    engine::PointerEventData first;
    s.Item(2)->OnPointerClick(first);
    EXPECT_EQ(s.CurrentIndex(), 2);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN); // navigation goes on from the clicked item
    EXPECT_EQ(s.CurrentIndex(), 0);
}

// The same screen over the game's own buttons.
struct GameScreen {
    SceneObject* root = nullptr;
    ButtonsManagerUIBase* manager = nullptr;
    std::vector<UIButtonChoose*> buttons;
    int CurrentIndex() const {
        for (size_t i = 0; i < manager->canUseButons.size(); ++i)
            if (manager->canUseButons[i] == manager->currentBtn) return int(i);
        return -1;
    }
};

// Shares the pad, the resets and Tap with the engine-button tests and adds a builder for screens
// over UIButtonChoose.
class ButtonsManagerUIBaseTest : public ButtonsManagerTest {
protected:
    GameScreen MakeGameScreen(const std::string& name, int count,
                              const std::function<void(ButtonsManagerUIBase&)>& configure = {}) {
        GameScreen s;
        s.root = &SceneObject::CreateUI(name, nullptr);
        // Inactive until the list is filled, for the same reason as in MakeScreen.
        s.root->SetActive(false);
        s.manager = &s.root->AddComponent<ButtonsManagerUIBase>();
        for (int i = 0; i < count; ++i) {
            SceneObject& holder = SceneObject::CreateUI("Holder" + std::to_string(i), s.root);
            UIButtonChoose& button =
                SceneObject::CreateUI("B" + std::to_string(i), &holder).AddComponent<UIButtonChoose>();
            s.buttons.push_back(&button);
            s.manager->buttons.emplace_back(button);
        }
        if (configure) configure(*s.manager);
        s.root->SetActive(true);
        StepFrames(1);
        return s;
    }
};

TEST_F(ButtonsManagerUIBaseTest, ConfirmClicksTheCurrentButtonUnlessAChatRuns) {
    AttachPad();
    int confirms = 0, actions = 0;
    GameScreen s = MakeGameScreen("Choices", 3, [&](ButtonsManagerUIBase& m) {
        m.confirmEvent += [&confirms] { ++confirms; };
        m.buttons[1]->canUse = false; // not usable: left out of the ring
    });
    // With buttons[1] left out, buttons[2] is item 1, so two taps reach the button whose action is
    // counted.
    s.buttons[2]->action = [&actions] { ++actions; };
    ASSERT_EQ(s.manager->canUseButons.size(), 2u);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(s.CurrentIndex(), 1);
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(actions, 1);

    // A running chat stops the step before navigation and confirm, so neither the index nor the
    // counter changes.
    ChatManager::Instance().moduleState(ModuleState::Start);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(s.CurrentIndex(), 1);
    EXPECT_EQ(confirms, 1);
    // Only the Start state blocks the manager; a paused chat lets confirm through again.
    ChatManager::Instance().moduleState(ModuleState::Pause);
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(confirms, 2);
}

TEST_F(ButtonsManagerUIBaseTest, InitButtonsFollowsShownAndHiddenButtons) {
    AttachPad();
    GameScreen s = MakeGameScreen("Choices", 3);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(s.CurrentIndex(), 0);
    // Hides the holder and leaves the button's own object active, so this covers the parent check
    // in canSelect.
    s.buttons[0]->owner().parent()->SetActive(false);
    // Changing a button's visibility does not rebuild the ring by itself. This call leaves buttons
    // 1 and 2, whose ring gives item 0 the up link (0 + 2 - 1) % 2 = 1, and clears the current
    // item.
    s.manager->InitButtons();
    EXPECT_EQ(s.manager->canUseButons.size(), 2u);
    EXPECT_EQ(s.CurrentIndex(), -1);
    EXPECT_EQ(s.manager->canUseButons[0].Get()->button.Get(), s.buttons[1]);
    EXPECT_EQ(s.manager->canUseButons[0].Get()->selectUp, s.manager->canUseButons[1]);
    // The items already on the buttons are reused.
    EXPECT_EQ(s.buttons[1]->owner().GetComponent<ButtonItem>(), s.manager->canUseButons[0].Get());

    // Turns off the visibility check, so the button under the hidden holder is listed again.
    s.manager->noNeedActive = true;
    s.manager->InitButtons();
    EXPECT_EQ(s.manager->canUseButons.size(), 3u);
}

TEST_F(ButtonsManagerUIBaseTest, AManagerTakesTheFocusFromOneWhoseScreenIsGone) {
    AttachPad();
    GameScreen a = MakeGameScreen("A", 2);
    GameScreen b = MakeGameScreen("B", 2);
    ASSERT_TRUE(b.manager->HasFocus());
    // With no predecessor stored, OnDisable returns early and the hidden B stays the focus owner.
    b.manager->_lastbuttonMgr.Reset(); // B hides without handing back
    b.root->SetActive(false);
    EXPECT_EQ(ButtonsManager::lastButtonMgr.Get(), b.manager);
    // One frame is enough: A's step finds that the owner is no longer active in the hierarchy and
    // takes its place.
    StepFrames(1);
    EXPECT_TRUE(a.manager->HasFocus());
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(a.CurrentIndex(), 0);
}

TEST_F(ButtonsManagerUIBaseTest, MovesPlayTheEnterSoundOnTheMenuSource) {
    AttachPad();
    auto table = std::make_shared<DataTable<data::SoundSFX>>();
    auto record = std::make_shared<data::SoundSFX>();
    // Registers a record under the id the manager will play, in a table made for this test.
    record->set_id(1005);
    record->set_soundname("Enter");
    table->SetValue(1005, record);
    SoundManager::Instance().sfxDictionary = table;
    GameScreen s = MakeGameScreen("Choices", 2, [](ButtonsManagerUIBase& m) { m.enterSFXID = 1005; });
    // Showing the screen selects nothing and so plays nothing; the sound comes with the first
    // selection.
    EXPECT_FALSE(SoundManager::Instance().sourceSoundMenus.Contains(1005));
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_TRUE(SoundManager::Instance().sourceSoundMenus.Contains(1005));
}

} // namespace
} // namespace game
