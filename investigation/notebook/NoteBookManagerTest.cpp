/*
 * Runs the notebook against the fixture's screens and checks filing, replacement, box moves,
 * saving, loading, and the timing of open and close. Cases act through the manager, through
 * CallManager or by clicks, then compare the records with what the scene shows. Tweens advance
 * with StepSeconds, so the waits are chosen against the 0.2 s camera and button times. In the data
 * used here questions 1 and 2 belong to chapter 1, 21 to chapter 2, and 31 and 35 to chapter 3.
 */
#include <gtest/gtest.h>

#include "apps/bookshelf/BookShelfManager.h"
#include "apps/hub/BackGroundManager.h"
#include "engine/ui/Image.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIButtonChooseGroup.h"
#include "investigation/notebook/NoteBookTestSupport.h"
#include "investigation/notebook/UINoteBookPopup.h"
#include "investigation/notebook/UINoteBookPostResult.h"

namespace game::testing {
namespace {

class NoteBookManagerTest : public NoteBookFixture {};

// Reads the ids from the scene children in order, so it checks the list as displayed and not the
// unlock records. Chapters count from 1 here and from 0 in ChapterRoot. Each child must carry a
// token with a clue, as nothing is checked for null.
std::vector<int> ChildClues(int chapter) {
    std::vector<int> ids;
    engine::Transform* root = NoteBookManager::Instance().notebookClue.Get()->ChapterRoot(chapter - 1);
    for (size_t i = 0; i < root->owner().childCount(); ++i)
        ids.push_back(root->owner().GetChild(i)->GetComponent<UINoteBookClueItem>()->clue->id());
    return ids;
}

// An exact match with opaque red, the colour the load test expects on solved questions.
bool Red(const NoteQuestionItem& item) {
    return item.goQuestionItem.Get()->GetComponent<engine::Image>()->color() == engine::Color{1, 0, 0, 1};
}

TEST_F(NoteBookManagerTest, AQuestionIsFiledUnderItsRecordsChapterOnce) {
    Unlock({}, {}, 1);
    // Each item is added twice, and both the records and the scene children are counted, since a
    // duplicate could slip into one without the other.
    Page().AddQuestion(21);
    Page().AddQuestion(21);
    List().AddClue(101);
    List().AddClue(101);
    ASSERT_NE(Filed(2, 21), nullptr) << "chapter 2's question goes to chapter 2 while chapter 1 shows";
    EXPECT_TRUE(Page().unlockQuestions[0].empty());
    EXPECT_EQ(Page().unlockedQuestionList.size(), 1u);
    EXPECT_EQ(Page().questionBox.Get()->owner().childCount(), 1u);
    EXPECT_EQ(Page().latestQuestionid, 21);
    EXPECT_EQ(ChildClues(1), std::vector<int>{101});
    EXPECT_TRUE(ClueData(101).isNew);
    EXPECT_TRUE(Shown(*Token(101).preOutline.Get()));
}

TEST_F(NoteBookManagerTest, FacadeFilesNewItemsOnlyAndReplacesOnlyUnlockedClues) {
    CallManager& call = CallManager::Instance();
    // The recorded calls show which dialog was asked for: CallFixedDialog(0, id) for a clue,
    // CallFixedDialog(1, id) for a question.
    call.CallUpdateNoteClue(101, 102);
    EXPECT_FALSE(Called("CallFixedDialog(0,102)")) << "a clue never unlocked is not replaced";
    call.CallUnlockNoteClue(101);
    EXPECT_TRUE(Called("CallFixedDialog(0,101)"));
    // Without this the entry from the first unlock would still be in the record and the next check
    // would fail.
    calls.clear();
    call.CallUnlockNoteClue(101);
    EXPECT_FALSE(Called("CallFixedDialog(0,101)"));
    call.CallUpdateNoteClue(101, 102);
    EXPECT_TRUE(Called("CallFixedDialog(0,102)"));
    EXPECT_TRUE(List().unlockClues.Contains(102));
    CalendarManager::Instance().currentChapter = 1;
    call.CallUnlockNoteQuestion(1);
    calls.clear();
    call.CallUnlockNoteQuestion(1);
    EXPECT_FALSE(Called("CallFixedDialog(1,1)"));
    EXPECT_EQ(Page().unlockedQuestionList.size(), 1u);
}

// A save taken in chapter 3: earlier chapters' open questions are solved by the load, open ones of the
// shown chapter come back with empty boxes, solved ones keep their clues.
TEST_F(NoteBookManagerTest, LoadRebuildsQuestionsForTheCalendarsChapter) {
    // The chapter is set before the load, which makes question 21 one of an earlier chapter and 31
    // and 35 those of the shown one.
    Notebook().UnlockChapterNoteBook(3);
    NoteBookSaveData save;
    // The last flag marks a clue as used. It is set for the three clues of solved question 1 and
    // for 104 and 105, which sit in open question 31.
    save.unlockCluesList = {{103, false, true},  {101, true, true},  {102, false, true}, {201, false, false},
                            {202, false, false}, {104, false, true}, {105, false, true}};
    auto open = [](int id, std::vector<int> clues, int solved) {
        auto data = std::make_shared<NoteQuestionData>();
        data->questionID = id;
        data->currentClues = std::move(clues);
        data->solved = solved;
        return data;
    };
    // Four situations: 1 is solved, 21 is open in an earlier chapter, 31 is open with two clues
    // placed, and 35 is open and empty, the one the page should come back on.
    save.unlockedQuestionList = {open(1, {103, 102, 101}, 1), open(21, {}, 0), open(31, {104, 105}, 0),
                                 open(35, {}, 0)};
    save.lastOneQuestion = 35;
    Notebook().LoadNoteBook(save);

    EXPECT_EQ(ChildClues(1), (std::vector<int>{103, 101, 102, 104, 105})) << "the saved order is the list order";
    const auto q21 = Filed(2, 21);
    EXPECT_EQ(q21->solved(), 1);
    // Question 21 was saved with no clues, so the load itself has to supply these three, the last
    // of them from chapter 1's list.
    EXPECT_EQ(q21->questionData->currentClues, (std::vector<int>{201, 202, 101}));
    EXPECT_EQ(q21->clueboxData[2]->id(), 101);
    EXPECT_EQ(Filed(3, 35)->solved(), 0) << "the shown chapter's own question stays open";
    const auto q31 = Filed(3, 31);
    EXPECT_EQ(q31->solved(), 0);
    EXPECT_TRUE(q31->questionData->currentClues.empty());
    EXPECT_EQ(q31->clueboxData[0], nullptr);
    // Both were saved as used. Emptying question 31 has to free the clue's record and its token
    // alike.
    EXPECT_FALSE(ClueData(104).used);
    EXPECT_FALSE(ClueData(105).used);
    EXPECT_FALSE(Token(105).isused);
    EXPECT_TRUE(ClueData(103).used) << "a solved question's clues stay greyed";
    EXPECT_TRUE(Token(103).isused);
    EXPECT_TRUE(Red(*Filed(1, 1)));
    EXPECT_TRUE(Red(*q21)) << "solved by the load: red as well";
    EXPECT_FALSE(Red(*q31));
    EXPECT_EQ(Page().currentQuestion->id(), 35);
    EXPECT_EQ(Page().unlockedQuestionList.size(), 4u);
}

TEST_F(NoteBookManagerTest, APendingPostComesBackOnThePostedQuestionWithItsChances) {
    Notebook().UnlockChapterNoteBook(1);
    NoteBookSaveData save;
    save.unlockCluesList = {{101, false, false}, {102, false, false}, {103, false, false}};
    for (int id : {1, 2}) {
        auto data = std::make_shared<NoteQuestionData>();
        data->questionID = id;
        save.unlockedQuestionList.push_back(data);
    }
    // Differs from the posted question 2, so the check on currentQuestion tells which of the two
    // ids the load used.
    save.lastOneQuestion = 1;
    save.isPostQuestion = true;
    save.chance = 2;
    // The chat's load runs first and re-shows the posting line of question 2, before anything is filed.
    Page().ShowPost(2, 70, 60, {61, 62, 63, 80}, 104);
    EXPECT_FALSE(Page().QuestionHas3Clue()) << "no question filed yet: not ready";
    Notebook().LoadNoteBook(save);
    ASSERT_NE(Page().currentQuestion, nullptr);
    EXPECT_EQ(Page().currentQuestion->id(), 2) << "chapter 1 keeps lastOne at 1; the posted question shows";
    EXPECT_TRUE(Shown(*Page().postBTN.Get()));
    EXPECT_TRUE(Page().isShowingPost);
    EXPECT_EQ(Page().resultViewer.Get()->chance, 2);
    EXPECT_EQ(Notebook().SaveNoteBook().chance, 2);
}

TEST_F(NoteBookManagerTest, SaveKeepsListOrderThroughAReplacement) {
    Unlock({101, 102, 103}, {});
    // Removing 101 and adding 104 at the end would put the new clue at index 2; the checks want it
    // at index 0.
    Notebook().CallUpdateClue(101, 104);
    const NoteBookSaveData save = Notebook().SaveNoteBook();
    ASSERT_EQ(save.unlockCluesList.size(), 3u);
    EXPECT_EQ(save.unlockCluesList[0].clueID, 104);
    EXPECT_EQ(save.unlockCluesList[1].clueID, 102);
}

struct ReplaceCase {
    const char* name;
    int questionChapter; // the question holding clue 101 in box 2
    int shownChapter;
};
// In both cases question 1 of chapter 1 holds the clue. The second shows chapter 2 during the
// replacement, so the box that changes is not on the page.
constexpr ReplaceCase kReplaceCases[] = {{"shown chapter", 1, 1}, {"another chapter", 1, 2}};

TEST_F(NoteBookManagerTest, ReplacedClueIsReplacedInItsBox) {
    for (const ReplaceCase& c : kReplaceCases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh notebook, since the first one leaves 105 unlocked in place of
        // 101.
        TearDown();
        SetUp();
        Unlock({102, 101, 103}, {1, 21});
        // 102 is placed first, so 101 lands in the second box, index 1.
        Token(102).DoubleClick();
        Token(101).DoubleClick();
        ASSERT_TRUE(Token(101).isused);
        Notebook().UnlockChapterNoteBook(c.shownChapter);
        Notebook().CallUpdateClue(101, 105);
        const auto q1 = Filed(c.questionChapter, 1);
        ASSERT_NE(q1->clueboxData[1], nullptr);
        EXPECT_EQ(q1->clueboxData[1]->id(), 105);
        EXPECT_EQ(q1->questionData->currentClues, (std::vector<int>{102, 105}));
        EXPECT_EQ(TextOf(Token(105)), "线索105");
        EXPECT_FALSE(Shown(*Token(105).preOutline.Get())) << "a used clue gets no new mark";
        // With another chapter shown, the visible boxes belong to a different question, so their
        // text is compared only when the chapters match.
        if (c.shownChapter == c.questionChapter) {
            EXPECT_EQ(TextOf(Box(1)), "线索105");
        }
        // The box now names 105, so taking it out frees the token.
        Notebook().UnlockChapterNoteBook(c.questionChapter);
        Page().ShowQuestion(1);
        EXPECT_TRUE(Notebook().DeleteInQuestionClueBox(&Box(1), 105));
    }
}

TEST_F(NoteBookManagerTest, ReplacementByAnUnlockedClueIsRefused) {
    Unlock({101, 102}, {});
    // Counted after the set-up, so that only the warning from the refused update is measured.
    const size_t before = warnings.size();
    Notebook().CallUpdateClue(101, 102);
    EXPECT_EQ(warnings.size(), before + 1);
    EXPECT_EQ(TextOf(Token(101)), "线索101");
    EXPECT_EQ(List().unlockClues.size(), 2u);
}

TEST_F(NoteBookManagerTest, BoxMovesAreRefusedWithoutAQuestionIntoAFullOneAndOutOfASolvedOne) {
    Unlock({101, 102, 103, 104}, {});
    EXPECT_FALSE(Notebook().AddInQuestionClueBox(101)) << "no question on the page";
    Page().AddQuestion(1);
    Page().ShowQuestion(1);
    for (int id : {101, 102, 103})
        EXPECT_TRUE(Notebook().AddInQuestionClueBox(id));
    EXPECT_FALSE(Notebook().AddInQuestionClueBox(104));
    EXPECT_FALSE(Notebook().DeleteInQuestionClueBox(&Box(0), 102)) << "box 0 holds 101";
    EXPECT_FALSE(Notebook().DeleteInQuestionClueBox(&Token(101), 101)) << "a list token is no box";
    // Set straight on the record, the field the refusal reads. Box 0 does hold 101, so nothing but
    // the solved state can turn the next call down.
    Page().currentQuestion->questionData->solved = 1;
    EXPECT_FALSE(Notebook().DeleteInQuestionClueBox(&Box(0), 101));
    EXPECT_EQ(Page().currentQuestion->questionData->currentClues.size(), 3u);
}

TEST_F(NoteBookManagerTest, ShowNoteBookPicksTheViewByWord) {
    Unlock({101}, {1});
    struct Case {
        const char* word;
        int before, after;
    };
    // Position 0 is the question view and 2 the clue view. An unknown word has to leave the slider
    // at 1, where it was put.
    for (const Case& c : {Case{"Clue", 0, 2}, Case{"Question", 2, 0}, Case{"Phone", 1, 1}}) {
        Slider().ShowPage(c.before);
        Notebook().ShowNoteBook(c.word);
        EXPECT_EQ(Slider().count, c.after) << c.word;
        EXPECT_EQ(Notebook().viewPage, c.after) << c.word;
    }
    // By now the notebook has been opened three times with no close in between.
    EXPECT_EQ(Notebook().moduleState(), ModuleState::Start);
    EXPECT_TRUE(Shown(List()));
    EXPECT_TRUE(SoundManager::Instance().blurBGMlock);
    EXPECT_GE(Sounds(NoteBookManager::kOpenSound), 1);
}

TEST_F(NoteBookManagerTest, ClosingGivesTheSoundBackAtOnceAndShutsAfterTheChain) {
    Notebook().OpenModule();
    // The opening takes 0.4 s, the tilt and then the button, so it has finished before the close
    // begins.
    StepSeconds(0.5);
    Notebook().CloseModule();
    EXPECT_FALSE(SoundManager::Instance().blurBGMlock);
    EXPECT_EQ(Notebook().moduleState(), ModuleState::Start);
    // Just past the chain's 0.4 s.
    StepSeconds(0.45);
    EXPECT_EQ(Notebook().moduleState(), ModuleState::Shutdown);
    EXPECT_FALSE(Shown(Page()));
    EXPECT_FALSE(Shown(List()));
}

TEST_F(NoteBookManagerTest, ClosingWithTheBookshelfOpenReopensItAndNotTheHub) {
    BookShelfManager::Instance().Init(ModuleType::BookShelf);
    BackGroundManager::Instance().Init(ModuleType::BackGround);
    BookShelfManager::Instance().OpenModule();
    Notebook().OpenModule();
    EXPECT_EQ(Notebook().bookState, ModuleState::Start);
    UIBookShelf* shelf = BookShelfManager::Instance().uibookShelf.Get();
    ASSERT_NE(shelf, nullptr);
    // The shelf's screen is closed although its module still counts as open.
    EXPECT_FALSE(shelf->isactive);
    Notebook().CloseModule();
    // Outlasts the close chain, so ReopenChatOrHub has already run when the hub's state is
    // checked.
    StepSeconds(0.5);
    EXPECT_TRUE(shelf->isactive);
    EXPECT_EQ(BackGroundManager::Instance().moduleState(), ModuleState::Shutdown);
}

// The badge toggles by the module's state, which stays Start until the close chain ends.
TEST_F(NoteBookManagerTest, ToggleDuringTheCloseChainIsIgnoredAndAnOpenWins) {
    UINoteBookPopup* badge = Page().notePopup.Get();
    UIPopupItem* item = badge->popupItem.Get();
    Notebook().OpenModule();
    StepSeconds(0.5);
    Notebook().CloseModule();
    StepSeconds(0.1);
    item->PointerClick(); // a second close: ignored
    EXPECT_TRUE(Notebook().closing());
    // Now 0.2 s into the 0.4 s chain, so half of it is still to run when the notebook is opened
    // again.
    StepSeconds(0.1);
    Notebook().ShowNoteBook("Clue");
    EXPECT_FALSE(Notebook().closing());
    // Well past the moment at which the first chain would have shut the module.
    StepSeconds(1);
    EXPECT_EQ(Notebook().moduleState(), ModuleState::Start) << "the first chain's end does not shut it";
    EXPECT_TRUE(Shown(Page()));
    item->PointerClick();
    StepSeconds(0.5);
    EXPECT_EQ(Notebook().moduleState(), ModuleState::Shutdown);
    item->PointerClick();
    EXPECT_EQ(Notebook().moduleState(), ModuleState::Start) << "a click while shut down opens it";
}

TEST_F(NoteBookManagerTest, ChapterChangeShowsItsTabsAndIgnoresChaptersPastSix) {
    // The last argument is the chapter to show, here 2, whose tab has index 1.
    Unlock({101, 201}, {1, 21}, 2);
    UIButtonChooseGroup* tabs = Page().chapterNoteBookRoot.Get();
    EXPECT_TRUE(Shown(*tabs->choiseitems[1].Get()));
    EXPECT_FALSE(Shown(*tabs->choiseitems[2].Get()));
    EXPECT_TRUE(tabs->choiseitems[1].Get()->isSelected);
    EXPECT_FALSE(tabs->choiseitems[0].Get()->isSelected);
    EXPECT_EQ(Page().currentQuestion->id(), 21);
    // currentChapter counts from 0, so chapter 2 reads as 1. It must still read 1 after the
    // refused call with 7.
    EXPECT_EQ(List().currentChapter, 1);
    Notebook().UnlockChapterNoteBook(7);
    EXPECT_EQ(Page().currentChapter, 1);
    tabs->choiseitems[0].Get()->PointerClick();
    EXPECT_EQ(Page().currentQuestion->id(), 1) << "a tab's click shows its chapter";
}

} // namespace
} // namespace game::testing
