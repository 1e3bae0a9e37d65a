/*
 * Drives the notebook's pad navigation from the outside: a virtual pad presses buttons, frames are
 * stepped, and the outcome is read from the page, the clue tokens, the slider and the recorded
 * sounds. The helpers build on one another, from attaching a pad through single presses to a
 * posting view with clues already boxed. Face buttons do nothing while the mouse has the pointer,
 * so tests that use them first walk the focus with the D-pad. A pad must be attached before any
 * helper that presses a button.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualPad.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/modules/GameManager.h"
#include "investigation/notebook/ButtonsManagerNoteBook.h"
#include "investigation/notebook/NoteBookTestSupport.h"

namespace game::testing {
namespace {

using engine::VirtualPad;

class ButtonsManagerNoteBookTest : public NoteBookFixture {
protected:
    void SetUp() override {
        NoteBookFixture::SetUp();
        GameManager::Instance().isGameEngineStart = true; // the game scene runs and takes input
    }
    // Goes in the reverse order of the set-up: the pad and the button manager are dropped while
    // the base fixture is still up.
    void TearDown() override {
        m_pad.reset();
        ButtonsManager::Close();
        NoteBookFixture::TearDown();
    }
    // With the default ids the pad counts as generic, so A confirms and B cancels; the DualShock 4
    // ids swap the two. The two frames let the attachment be handled before the first press.
    void AttachPad(uint16_t vendor = 0x1234, uint16_t product = 0x5678) {
        m_pad = std::make_unique<VirtualPad>(vendor, product);
        ASSERT_TRUE(m_pad->ok()) << SDL_GetError();
        StepFrames(2);
    }
    // Press and release each get a frame of their own; without one in between, the button could go
    // down and up unnoticed.
    void Tap(SDL_GameControllerButton button) {
        m_pad->Button(button, true);
        StepFrames(1);
        m_pad->Button(button, false);
        StepFrames(1);
    }
    // The frame after the release lets an unfinished hold be cancelled, so holdTime can be read as
    // 0 right after this returns.
    void Hold(SDL_GameControllerButton button, double seconds) {
        m_pad->Button(button, true);
        StepSeconds(seconds);
        m_pad->Button(button, false);
        StepFrames(1);
    }
    // Focus on item `index` with the pad driving the pointer: the first press only focuses item 0, the
    // pointer shows from the next move on.
    void PadPointerOn(int index) {
        Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        for (int i = 1; i < index; ++i)
            Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        // The pointer needs a real move, so index 0 goes to item 1 and comes back with Up. Index 3
        // takes four Down presses from no focus: item 0, then 1, 2 and 3.
        if (index == 0) Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
        ASSERT_FALSE(engine::Cursor::visible());
    }
    static ButtonsManagerNoteBook& Pad() { return *Page().btnMgrNotebook.Get(); }
    // Null when nothing has the focus, and also when the focused button is not a clue token.
    static UINoteBookClueItem* Focused() {
        ButtonItem* item = Pad().currentBtn.Get();
        return item ? dynamic_cast<UINoteBookClueItem*>(item->button.Get()) : nullptr;
    }
    // Posting view with question 1 on the page, the pad driving the pointer, focus on the list's first token.
    void PostingWithPad(const std::vector<int>& boxed) {
        Unlock({101, 102, 103, 104, 105, 106}, {1});
        for (int id : boxed) {
            ASSERT_TRUE(Notebook().AddInQuestionClueBox(id));
            // The clue was boxed without a press, so its token is marked here to keep the list in
            // step with the boxes.
            Token(id).SetUsed(true);
        }
        Page().postQueID = 1;
        OpenPosting(1);
        PadPointerOn(0);
        m_posts = 0;
        // A counter replaces the button's own action, so a post is counted without the answer
        // being judged.
        Page().postBTN.Get()->action = [this] { ++m_posts; };
    }

    std::unique_ptr<VirtualPad> m_pad;
    int m_posts = 0;
};

TEST_F(ButtonsManagerNoteBookTest, HoldingConfirmPostsAfterOneAndAHalfSeconds) {
    AttachPad();
    PostingWithPad({101, 102, 103});
    // 1.4 s stays under kHoldSeconds, so the release must drop the progress instead of posting.
    Hold(SDL_CONTROLLER_BUTTON_A, 1.4);
    EXPECT_EQ(m_posts, 0);
    EXPECT_EQ(Pad().holdTime, 0);
    EXPECT_EQ(Pad().postImage.Get()->fillAmount(), 0);
    EXPECT_EQ(Pad().postImage1.Get()->fillAmount(), 0) << "both rings empty after a cancelled hold";
    PadPointerOn(0);
    m_pad->Button(SDL_CONTROLLER_BUTTON_A, true);
    StepFrames(90);
    EXPECT_EQ(m_posts, 1);
    // The button is still down: 120 frames in all, 2 s at 60 frames a second. A post repeated on
    // each frame past the threshold would show here.
    StepFrames(30);
    EXPECT_EQ(m_posts, 1) << "one post per hold of 1.5 s";
    m_pad->Button(SDL_CONTROLLER_BUTTON_A, false);
    StepFrames(1);
}

// An automatic answer switches all input off: the pad neither posts, nor returns a clue, nor slides.
TEST_F(ButtonsManagerNoteBookTest, NothingOfThePadActsWhileTheGameTakesNoInput) {
    AttachPad();
    PostingWithPad({101, 102, 103});
    GameManager::Instance().isGameEngineStart = false;
    // 1.6 s is past the 1.5 s threshold, so only the switched-off input keeps this hold from
    // posting.
    Hold(SDL_CONTROLLER_BUTTON_A, 1.6);
    Tap(SDL_CONTROLLER_BUTTON_B);
    Tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    StepSeconds(0.5);
    EXPECT_EQ(m_posts, 0);
    EXPECT_EQ(Page().currentQuestion->questionData->currentClues.size(), 3u);
    EXPECT_EQ(Notebook().viewPage, 1) << "still the posting view";
    GameManager::Instance().isGameEngineStart = true;
    // The same press now takes the boxes from 3 clues to 2, which shows that the flag alone held
    // it back before.
    Tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(Page().currentQuestion->questionData->currentClues.size(), 2u) << "input is back";
}

TEST_F(ButtonsManagerNoteBookTest, ConfirmOnAFreeTokenWithFullBoxesSoundsOnlyOnAPlayStationPad) {
    struct Case {
        const char* name;
        uint16_t vendor, product;
        SDL_GameControllerButton confirm;
        int sounds;
    };
    const Case cases[] = {
        {"generic", 0x1234, 0x5678, SDL_CONTROLLER_BUTTON_A, 0},
        {"PlayStation 4", VirtualPad::kSony, VirtualPad::kDualShock4, SDL_CONTROLLER_BUTTON_B, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttachPad(c.vendor, c.product);
        PostingWithPad({101, 102, 103});
        PadPointerOn(3);
        ASSERT_NE(Focused(), nullptr);
        ASSERT_FALSE(Focused()->isused);
        // Forgets what was recorded on the way to the token, so only the confirm's own sound is
        // counted.
        calls.clear();
        Tap(c.confirm);
        EXPECT_EQ(Sounds(ButtonsManagerNoteBook::kMoveSound), c.sounds);
        EXPECT_EQ(Page().currentQuestion->questionData->currentClues.size(), 3u);
        // Gives the next pad style a fresh notebook. The SetUp after the last case leaves a
        // fixture standing for the TearDown that GoogleTest runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(ButtonsManagerNoteBookTest, CancelOnThePostingViewReturnsTheLastBoxedClue) {
    AttachPad();
    Unlock({101, 102, 103, 104, 105, 106}, {1});
    OpenPosting(1);
    Page().currentQuestion->questionData->currentClues = {101, 103};
    // The boxes keep their positions while currentClues is a dense list: 101 sits in the first
    // box, the second is empty, 103 is in the third. Cancel must skip no further than 103 despite
    // the gap.
    Page().currentQuestion->clueboxData = {List().FindClue(101)->clue, nullptr, List().FindClue(103)->clue};
    Token(101).SetUsed(true);
    Token(103).SetUsed(true);
    PadPointerOn(0);
    Tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(Page().currentQuestion->questionData->currentClues, std::vector<int>{101});
    EXPECT_FALSE(Token(103).isused);
    EXPECT_TRUE(Token(101).isused);
}

TEST_F(ButtonsManagerNoteBookTest, PagesBumpersAndTheStoryList) {
    AttachPad();
    Unlock({101, 102, 103, 104, 105, 106}, {1, 2});
    Notebook().OpenModule();
    StepFrames(2);
    PadPointerOn(0);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Page().currentQuestion->id(), 2) << "Right turns the question page";
    Tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(Slider().count, kQuestionView) << "the unusable left arrow still runs: it slides nowhere";
    Tap(SDL_CONTROLLER_BUTTON_X);
    EXPECT_TRUE(Pad().inStroyList);
    EXPECT_EQ(Pad().canUseButons.size(), 1u) << "the one chapter tab shown";
    // Question 2 has a page before it, so an unchanged id means Left was ignored, not that there
    // was nowhere to go.
    Tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(Page().currentQuestion->id(), 2) << "Left does nothing from the story list";
    Tap(SDL_CONTROLLER_BUTTON_X);
    EXPECT_FALSE(Pad().inStroyList);
    Tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    Tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(Slider().count, kClueView);
    Tap(SDL_CONTROLLER_BUTTON_X);
    EXPECT_FALSE(Pad().inStroyList) << "Action3 acts only in the question view";
    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(List().lastPage, 2) << "Right turns the clue page";
    // Six clues are filed and page 2 holds one token, so the first page takes five.
    EXPECT_EQ(Pad().canUseButons.size(), 1u) << "the focus list holds the tokens of the page shown";
}

TEST_F(ButtonsManagerNoteBookTest, TheMouseTakesThePointerBackAndStopsTheFaceButtons) {
    AttachPad();
    PostingWithPad({});
    EXPECT_TRUE(Shown(*Page().virMouse.Get()));
    engine::Input::InjectMouseMove({300, 300});
    StepFrames(1);
    EXPECT_TRUE(engine::Cursor::visible());
    EXPECT_FALSE(Shown(*Page().virMouse.Get()));
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(Page().currentQuestion->questionData->currentClues.empty()) << "face buttons wait for the pad";
    // Moving the focus hands the pointer back to the pad, and the tap that was ignored above now
    // boxes a clue.
    PadPointerOn(0);
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Page().currentQuestion->questionData->currentClues.size(), 1u);
}

TEST_F(ButtonsManagerNoteBookTest, HintsFollowThePadStyleAndTheView) {
    Unlock({101}, {1});
    Notebook().OpenModule();
    StepFrames(1);
    EXPECT_EQ(Page().teach.Get()->alpha(), 0) << "no pad: no hints";
    AttachPad(VirtualPad::kSony, VirtualPad::kDualShock4);
    // Longer than kHintFadeSeconds (0.5), so the fade has ended and alpha can be compared exactly.
    StepSeconds(0.6);
    EXPECT_EQ(Page().teach.Get()->alpha(), 1);
    Slider().ShowPage(kClueView);
    // No frame is stepped after ShowPage, so the hints must change within the call itself.
    EXPECT_TRUE(Shown(*Page().ds4teachClue.Get()));
    EXPECT_FALSE(Shown(*Page().ds4teachQues.Get()));
    EXPECT_FALSE(Shown(*Page().xboxteachClue.Get()));
    // Destroying the virtual pad unplugs it; once the fade is over the hint object must be
    // inactive, not merely transparent.
    m_pad.reset();
    StepSeconds(0.6);
    EXPECT_FALSE(Page().teach.Get()->owner().activeSelf());
}

} // namespace
} // namespace game::testing
