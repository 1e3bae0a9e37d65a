/*
 * Checks the notebook's question page through the shared fixture: which question it shows, how
 * arrows, stamps and answer boxes follow the saved state, when posting is possible, and what
 * opening and closing do to the phone and the chat. The tests unlock clues and questions by id,
 * drive the page, then read back the widgets' text and visibility. Clue moves go through the
 * notebook manager, so those tests cover manager and page together.
 */
#include <gtest/gtest.h>

#include "apps/phone/PhoneManager.h"
#include "investigation/notebook/NoteBookTestSupport.h"
#include "stage/chat/ChatManager.h"

namespace game::testing {
namespace {

class UINoteBookQuestionTest : public NoteBookFixture {};

TEST_F(UINoteBookQuestionTest, AChapterWithoutQuestionsShowsTheEmptyPage) {
    Unlock({101}, {1, 2});
    Page().ShowQuestion(2);
    // Without a question on the page beforehand, the null check further down would prove nothing.
    ASSERT_NE(Page().currentQuestion, nullptr);
    Notebook().UnlockChapterNoteBook(2);
    EXPECT_EQ(TextOf(Page().page), "0 - 0");
    EXPECT_EQ(TextOf(Page().titleContent), UINoteBookQuestion::kEmptyTitle);
    EXPECT_EQ(TextOf(Page().detileContent), "");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(TextOf(Box(i)), UINoteBookClueItem::kEmptyBoxText);
    EXPECT_FALSE(Shown(*Page().pageUP.Get()));
    EXPECT_FALSE(Shown(*Page().pageDown.Get()));
    EXPECT_EQ(Page().currentQuestion, nullptr) << "no box move may act on chapter 1's question";
    // Clue 101 is unlocked, so the refusal comes from there being no current question to put it
    // in.
    EXPECT_FALSE(Notebook().AddInQuestionClueBox(101));
}

TEST_F(UINoteBookQuestionTest, AnIdOutsideTheChapterShowsItsFirstQuestion) {
    Unlock({}, {1, 2, 3});
    Page().ShowQuestion(3);
    EXPECT_EQ(TextOf(Page().page), "3 - 3");
    // Question 21 is not among the unlocked ones, so the page falls back to question 1 instead of
    // staying on 3.
    Page().ShowQuestion(21);
    EXPECT_EQ(Page().currentQuestion->id(), 1);
    EXPECT_EQ(TextOf(Page().page), "1 - 3");
    EXPECT_EQ(TextOf(Page().titleContent), "问题1");
    EXPECT_FALSE(Shown(*Page().pageUP.Get()));
    EXPECT_TRUE(Shown(*Page().pageDown.Get()));
}

TEST_F(UINoteBookQuestionTest, LastOneFollowsTheRequestedIdInLaterChapters) {
    struct Case {
        int chapter, request, expected;
    };
    // Question 35 is in chapter 3 and is kept; 25 is not, so lastOne becomes 31, that chapter's
    // first question. In chapter 1 lastOne stays at 1 even though question 2 is requested.
    for (const Case& c : {Case{3, 35, 35}, Case{3, 25, 31}, Case{1, 2, 1}}) {
        Unlock({}, {1, 2, 31, 35}, c.chapter);
        // Clears the 31 left by the second case, which would otherwise fail the third.
        Page().lastOne = 1;
        Page().ShowQuestion(c.request);
        EXPECT_EQ(Page().lastOne, c.expected) << "chapter " << c.chapter << ", question " << c.request;
    }
}

TEST_F(UINoteBookQuestionTest, PagingStopsAtBothEndsAndOnThePostingView) {
    Unlock({}, {1, 2, 3});
    Page().ShowQuestion(3);
    calls.clear();
    Page().PageDown();
    EXPECT_EQ(Page().currentPage, 3);
    EXPECT_EQ(Sounds(UINoteBookQuestion::kPageSound), 0);
    Page().PageUp();
    EXPECT_EQ(Page().currentQuestion->id(), 2);
    EXPECT_EQ(Sounds(UINoteBookQuestion::kPageSound), 1);
    EXPECT_TRUE(Shown(*Page().pageUP.Get()));
    EXPECT_TRUE(Shown(*Page().pageDown.Get()));
    // ShowPage makes no sound, unlike ChangePage, whose slide sound has the same id as the page
    // sound (1007) and would upset the count below.
    Slider().ShowPage(kPostingView);
    Page().PageUp();
    EXPECT_EQ(Page().currentPage, 2);
    Slider().ShowPage(kQuestionView);
    Page().PageUp();
    Page().PageUp();
    EXPECT_EQ(Page().currentPage, 1);
    // The two sounds are the moves 3 to 2 and 2 to 1; the calls on the posting view and on page 1
    // add none.
    EXPECT_EQ(Sounds(UINoteBookQuestion::kPageSound), 2);
}

TEST_F(UINoteBookQuestionTest, StampsAndBoxesFollowTheQuestionsState) {
    Unlock({101, 102, 103}, {1, 2});
    // The saved state is 1 for solved, -1 for failed and 0 for still open; it picks the stamp, the
    // detail text and whether the boxes show.
    Filed(1, 1)->questionData->solved = 1;
    Filed(1, 2)->questionData->solved = -1;
    Page().ShowQuestion(1);
    engine::SceneObject& stamps = Page().result.Get()->owner();
    EXPECT_TRUE(stamps.GetChild(0)->activeSelf());
    EXPECT_FALSE(stamps.GetChild(1)->activeSelf());
    EXPECT_EQ(TextOf(Page().detileContent), "已解1");
    Page().ShowQuestion(2);
    EXPECT_TRUE(stamps.GetChild(1)->activeSelf());
    EXPECT_FALSE(Shown(Box(0)));
    Filed(1, 2)->questionData->solved = 0;
    // The question is shown again so that the page redraws from the changed state.
    Page().ShowQuestion(2);
    EXPECT_FALSE(stamps.GetChild(1)->activeSelf());
    EXPECT_TRUE(Shown(Box(0)));
    EXPECT_EQ(TextOf(Page().detileContent), "未解2");
}

TEST_F(UINoteBookQuestionTest, ThePostButtonIsUsableOnlyWithThreeClues) {
    Unlock({101, 102, 103}, {1});
    // Makes question 1 the one being posted before it is shown, so the post button appears with
    // it.
    Page().postQueID = 1;
    Page().ShowQuestion(1);
    UIButtonChoose* post = Page().postBTN.Get();
    EXPECT_TRUE(Shown(*post));
    EXPECT_FALSE(post->canUse);
    ASSERT_TRUE(Notebook().AddInQuestionClueBox(101));
    ASSERT_TRUE(Notebook().AddInQuestionClueBox(102));
    EXPECT_FALSE(post->canUse);
    ASSERT_TRUE(Notebook().AddInQuestionClueBox(103));
    EXPECT_TRUE(post->canUse);
    EXPECT_EQ(TextOf(Box(2)), "线索103");
    ASSERT_TRUE(Notebook().DeleteInQuestionClueBox(&Box(1), 102));
    EXPECT_FALSE(post->canUse);
    // The freed middle box stays empty and 103 does not move up into it, while the saved clue list
    // closes the gap to 101, 103.
    EXPECT_EQ(TextOf(Box(1)), UINoteBookClueItem::kEmptyBoxText);
    EXPECT_EQ(Page().currentQuestion->questionData->currentClues, (std::vector<int>{101, 103}));
}

// Opening takes the phone and the chat; closing gives back what it took.
TEST_F(UINoteBookQuestionTest, ClosingReleasesThePhoneAndTheChatItPaused) {
    struct Case {
        const char* name;
        bool phoneOpen;
        ModuleState chatBefore;
        ModuleState chatAfter;
        bool lockedAfter;
    };
    // In the last row the chat was already paused and locked before the page opened, so closing
    // must leave it that way; in the other two the page did the pausing and has to undo it.
    const Case cases[] = {
        {"chat only", false, ModuleState::Start, ModuleState::Start, false},
        {"phone and chat", true, ModuleState::Start, ModuleState::Start, false},
        {"phone holding a paused chat", true, ModuleState::Pause, ModuleState::Pause, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhoneManager::Instance().moduleState(c.phoneOpen ? ModuleState::Start : ModuleState::Shutdown);
        ChatManager& chat = ChatManager::Instance();
        // The managers are singletons, so each case sets their state afresh instead of inheriting
        // the previous one's.
        chat.lockChat = false;
        chat.moduleState(c.chatBefore);
        if (c.chatBefore == ModuleState::Pause) chat.lockChat = true;
        Page().OpenUIBase();
        EXPECT_EQ(chat.moduleState(), ModuleState::Pause);
        EXPECT_TRUE(chat.lockChat);
        if (c.phoneOpen) {
            EXPECT_EQ(PhoneManager::Instance().moduleState(), ModuleState::Pause);
        }
        Page().CloseUIBase();
        EXPECT_EQ(chat.moduleState(), c.chatAfter);
        EXPECT_EQ(chat.lockChat, c.lockedAfter);
        if (c.phoneOpen) {
            EXPECT_EQ(PhoneManager::Instance().moduleState(), ModuleState::Start);
        }
    }
}

} // namespace
} // namespace game::testing
