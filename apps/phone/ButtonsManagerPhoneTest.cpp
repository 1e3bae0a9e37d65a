/*
 * Drives the phone's contact list with a virtual game pad and checks the highlight, the virtual
 * cursor and the button hints. Each test attaches a pad, opens the phone and taps buttons, with
 * frames stepped between so that the input is processed. Pad and mouse compete for one pointer: a
 * direction hides the mouse cursor and shows the virtual one, and a mouse move swaps them back.
 * Two tests loop over pad types and rebuild the fixture between cases.
 */
#include <gtest/gtest.h>

#include <memory>

#include "apps/phone/PhoneTestSupport.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualPad.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game::testing {
namespace {

using engine::VirtualPad;

class ButtonsManagerPhoneTest : public PhoneFixture {
protected:
    // Cursor visibility is static state that a pad test can leave off, so it is turned on again
    // for the next test. The looping tests also call this by hand, which is why it has to cope
    // with a pad that is already gone.
    void TearDown() override {
        m_pad.reset();
        ButtonsManager::Close();
        engine::Cursor::visible(true);
        PhoneFixture::TearDown();
    }
    void AttachPad(uint16_t vendor = 0x1234, uint16_t product = 0x5678) {
        m_pad = std::make_unique<VirtualPad>(vendor, product);
        ASSERT_TRUE(m_pad->ok()) << SDL_GetError();
        StepFrames(2);
    }
    // Press and release get a frame each; both within one frame could go by without the press
    // being seen.
    void Tap(SDL_GameControllerButton button) {
        m_pad->Button(button, true);
        StepFrames(1);
        m_pad->Button(button, false);
        StepFrames(1);
    }
    // Contacts 2, 3 and 4 wrote one line each, in that order; the phone is open on its list, which
    // shows the newest first: 4, 3, 2.
    void ThreeContactsOnTheList() {
        AddContact(4, "许念");
        Table("T", {Line(1, 2, "一", -1), Line(2, 3, "二", -1), Line(3, 4, "三", -1)});
        for (int id : {2, 3, 4})
            Phone().CallMessage(Chara(id), "T", id - 1, false);
        // Longer than the 0.2 s a thread's timer waits before it finds that its line was the last,
        // so no thread is still running when the list opens.
        StepSeconds(0.5);
        Phone().OpenModule();
        StepFrames(2);
    }
    static ButtonsManagerPhone& Pad() { return *Book().btnsMgrPhoneBook.Get(); }
    // The character of the highlighted row, −1 when none.
    static int Highlighted() {
        ButtonItem* item = Pad().currentBtn.Get();
        auto* row = item ? dynamic_cast<UIPhoneBookItem*>(item->button.Get()) : nullptr;
        return row ? row->characterID() : -1;
    }
    static engine::Transform& VirtualCursor() { return *Phone().uiphoneBG.Get()->virMouse.Get(); }
    static engine::Image& VirtualCursorImage() { return *VirtualCursor().owner().GetComponent<engine::Image>(); }
    static engine::CanvasGroup& Hints() { return *Phone().uiphoneBG.Get()->teaching.Get(); }

    std::unique_ptr<VirtualPad> m_pad;
};

TEST_F(ButtonsManagerPhoneTest, TheHighlightRingsOverTheRowsWithTheVirtualCursorOnIt) {
    AttachPad();
    ThreeContactsOnTheList();
    ASSERT_EQ(Pad().buttons.size(), 3u);
    EXPECT_EQ(Highlighted(), -1);
    struct Move {
        SDL_GameControllerButton button;
        int expected;
    };
    // The rows from top to bottom are 4, 3, 2. The first down enters at the top, the fourth wraps
    // from 2 back to 4, then up wraps from 4 to 2 and climbs to 3.
    const Move moves[] = {{SDL_CONTROLLER_BUTTON_DPAD_DOWN, 4}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 3},
                          {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 2}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 4},
                          {SDL_CONTROLLER_BUTTON_DPAD_UP, 2},   {SDL_CONTROLLER_BUTTON_DPAD_UP, 3}};
    for (const Move& move : moves) {
        Tap(move.button);
        EXPECT_EQ(Highlighted(), move.expected);
    }
    EXPECT_FALSE(engine::Cursor::visible());
    ASSERT_TRUE(VirtualCursor().owner().activeSelf());
    // The last move ended on contact 3, so the virtual cursor is compared with that row, at its
    // fixed offset of (-3, 1, 0).
    const engine::Vec3 row = Row(3)->owner().transform().position();
    EXPECT_EQ(VirtualCursor().position(), row + engine::Vec3(-3.0f, 1.0f, 0.0f));
}

// With an empty list the direction has nothing to highlight, so the pointer stays with the mouse.
TEST_F(ButtonsManagerPhoneTest, WithNoRowsADirectionShowsNoVirtualCursor) {
    AttachPad();
    Phone().OpenModule();
    StepFrames(2);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Highlighted(), -1);
    EXPECT_TRUE(engine::Cursor::visible());
    EXPECT_FALSE(VirtualCursor().owner().activeSelf());
}

// Confirm opens the highlighted row's conversation: Action1, or Action2 on a PlayStation 4 pad. The
// row's click hands the pointer to the mouse with the virtual cursor kept but unseen; closing the
// conversation gives the list back to the pad.
TEST_F(ButtonsManagerPhoneTest, ConfirmOpensTheHighlightedRowAndSwapsOnAPlayStationPad) {
    struct Case {
        const char* name;
        uint16_t vendor, product;
        SDL_GameControllerButton confirm, other;
    };
    const Case cases[] = {
        {"generic", 0x1234, 0x5678, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B},
        {"PlayStation 4", VirtualPad::kSony, VirtualPad::kDualShock4, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttachPad(c.vendor, c.product);
        ThreeContactsOnTheList();
        Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        // Two downs go from no highlight to 4 and then to 3, so opening contact 3 proves that the
        // highlighted row is used and not just the first.
        Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        ASSERT_EQ(Highlighted(), 3);
        // The button that confirms on the other pad type is tried first and must neither open a
        // conversation nor close the phone.
        Tap(c.other);
        EXPECT_EQ(Phone().OpenConversation(), -1);
        EXPECT_EQ(Phone().moduleState(), ModuleState::Start) << "the list has no cancel step";
        Tap(c.confirm);
        EXPECT_EQ(Phone().OpenConversation(), 3);
        EXPECT_TRUE(engine::Cursor::visible());
        EXPECT_FALSE(VirtualCursorImage().enabled());

        View().CloseUIBase();
        StepFrames(1);
        EXPECT_TRUE(Book().isactive);
        EXPECT_FALSE(engine::Cursor::visible());
        EXPECT_TRUE(VirtualCursorImage().enabled());
        // The next case needs a fresh phone and pad. The closing SetUp also pairs with the
        // TearDown that the test framework runs after the last case.
        TearDown();
        SetUp();
    }
}

TEST_F(ButtonsManagerPhoneTest, AMouseMoveTakesThePointerBackAndConfirmWaitsForADirection) {
    AttachPad();
    ThreeContactsOnTheList();
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_FALSE(engine::Cursor::visible());
    engine::Input::InjectMouseMove({300, 200});
    StepFrames(1);
    EXPECT_TRUE(engine::Cursor::visible());
    EXPECT_FALSE(VirtualCursor().owner().activeSelf());
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Phone().OpenConversation(), -1) << "confirm is ignored in mouse mode";
    // The highlight outlives the mouse move: it was on 4, so this down lands on 3. Had it been
    // cleared, the down would have entered at 4.
    Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_TRUE(VirtualCursor().owner().activeSelf());
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Phone().OpenConversation(), 3);
}

// The hints fade in over 0.5 s when a pad is attached, in its style, and out when it goes.
TEST_F(ButtonsManagerPhoneTest, HintsFadeInTheirStyleOverHalfASecondAndOutWhenThePadGoes) {
    struct Case {
        const char* name;
        uint16_t vendor, product;
        bool ds4;
    };
    const Case cases[] = {{"generic", 0x1234, 0x5678, false},
                          {"PlayStation 4", VirtualPad::kSony, VirtualPad::kDualShock4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Phone().OpenModule();
        StepFrames(2);
        EXPECT_EQ(Hints().alpha(), 0.0f) << "no pad: no hints";
        AttachPad(c.vendor, c.product);
        // Samples the middle of the 0.5 s fade, where alpha must lie strictly between 0 and 1; the
        // 0.35 s step below brings the total to 0.55 s, just past its end.
        StepSeconds(0.2);
        EXPECT_TRUE(Hints().owner().activeSelf());
        EXPECT_GT(Hints().alpha(), 0.0f);
        EXPECT_LT(Hints().alpha(), 1.0f);
        StepSeconds(0.35);
        EXPECT_EQ(Hints().alpha(), 1.0f);
        UIPhoneBG& frame = *Phone().uiphoneBG.Get();
        EXPECT_EQ(frame.ds4teaching.Get()->activeSelf(), c.ds4);
        EXPECT_EQ(frame.xboxteaching.Get()->activeSelf(), !c.ds4);
        EXPECT_TRUE(frame.xboxTeachPhoneBook.Get()->activeSelf()) << "the list's page hints";
        EXPECT_FALSE(frame.xboxTeachPhoneMsg.Get()->activeSelf());

        // Destroying the virtual pad stands for unplugging it. The fade out is sampled at the same
        // two moments, and the hints object must be inactive once alpha reaches 0.
        m_pad.reset();
        StepSeconds(0.2);
        EXPECT_GT(Hints().alpha(), 0.0f);
        EXPECT_LT(Hints().alpha(), 1.0f);
        StepSeconds(0.35);
        EXPECT_EQ(Hints().alpha(), 0.0f);
        EXPECT_FALSE(Hints().owner().activeSelf());
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace game::testing
