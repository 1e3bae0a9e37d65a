/*
 * Tests how the clue list turns pages and how clue tokens answer clicks, double clicks and
 * activations. The tests unlock clues through the fixture, then drive tokens, answer boxes and
 * page buttons directly, and let time pass with StepSeconds. A move between list and box is
 * checked on both sides: the list token's used state and the question's currentClues. Five tokens
 * fill a page, so clues 106 and 107 land on page 2.
 */
#include <gtest/gtest.h>

#include "investigation/notebook/NoteBookTestSupport.h"

namespace game::testing {
namespace {

class UINoteBookClueTest : public NoteBookFixture {
protected:
    static bool ButtonShown(const engine::Ref<UIButtonChoose>& b) { return b.Get()->owner().activeSelf(); }
    // Counts the tokens under the first chapter's root by their own active flag. Tokens of a page
    // not in view are inactive, so the result is the size of the page shown.
    static int ShownTokens() {
        int n = 0;
        engine::SceneObject& root = List().ChapterRoot(0)->owner();
        for (size_t i = 0; i < root.childCount(); ++i)
            n += root.GetChild(i)->activeSelf() ? 1 : 0;
        return n;
    }
    // Clicks a token `gaps` seconds apart (the first at once), stepping whole frames in between.
    void ClickAt(UINoteBookClueItem& token, const std::vector<double>& gaps) {
        for (double gap : gaps) {
            if (gap > 0) StepSeconds(gap);
            token.PointerClick();
        }
    }
};

TEST_F(UINoteBookClueTest, ShowPageClampsAndStoresThePageShown) {
    Unlock({101, 102, 103, 104, 105, 106, 107}, {});
    List().OpenUIBase();
    struct Case {
        int asked, shown;
        bool up, next;
    };
    for (const Case& c : {Case{0, 1, false, true}, Case{-3, 1, false, true}, Case{9, 2, true, false}}) {
        // Emptied for each case, so the single sound 1007 expected below belongs to this one call;
        // a clamped request still plays it.
        calls.clear();
        EXPECT_EQ(List().ShowPage(c.asked), c.shown) << c.asked;
        EXPECT_EQ(List().lastPage, c.shown) << c.asked;
        EXPECT_EQ(TextOf(List().pageText), std::to_string(c.shown));
        EXPECT_EQ(ButtonShown(List().upPage), c.up) << c.asked;
        EXPECT_EQ(ButtonShown(List().nextPage), c.next) << c.asked;
        EXPECT_EQ(Sounds(1007), 1);
    }
    // The last case left page 2 in view: 7 clues less the 5 of page 1 leave 2.
    EXPECT_EQ(ShownTokens(), 2);
    List().upPage.Get()->PointerClick(); // from past the end, one press turns back a page
    EXPECT_EQ(List().lastPage, 1);
    EXPECT_EQ(ShownTokens(), 5);
}

TEST_F(UINoteBookClueTest, AnEmptyRootShowsPageOneAndLeavesTheButtons) {
    Unlock({101, 102, 103, 104, 105, 106}, {});
    List().ShowPage(2);
    // The second chapter has no clues here: the page text falls back to 1, while the up button
    // keeps the state that page 2 of the first chapter gave it.
    List().ShowChapterClueRoot(1);
    EXPECT_EQ(TextOf(List().pageText), "1");
    EXPECT_TRUE(ButtonShown(List().upPage));
}

TEST_F(UINoteBookClueTest, ANewTokensPageIsWhereItWasAdded) {
    Unlock({101, 102, 103, 104, 105}, {});
    EXPECT_EQ(List().lastPage, 1);
    // Five clues fill page 1, so 106 starts page 2. lastPage moves while the clue is added, before
    // OpenUIBase, which then opens on that page.
    List().AddClue(106);
    EXPECT_EQ(List().lastPage, 2);
    List().AddClue(107);
    EXPECT_EQ(List().lastPage, 2);
    List().OpenUIBase();
    EXPECT_EQ(ShownTokens(), 2);
    List().upPage.Get()->PointerClick();
    EXPECT_EQ(List().lastPage, 1);
    EXPECT_TRUE(Shown(Token(101)));
}

struct ClickCase {
    const char* name;
    int view;
    std::vector<double> gaps;
    bool moved;
};

TEST_F(UINoteBookClueTest, ADoubleClickMovesAClueOnlyOnThePostingView) {
    // The window is 0.3 s, so 0.25 s pairs and 0.35 s does not. On the other two views even clicks
    // 0.1 s apart must leave the clue where it is.
    const ClickCase cases[] = {
        {"0.25 s apart", kPostingView, {0, 0.25}, true},
        {"0.35 s apart", kPostingView, {0, 0.35}, false},
        {"clue view", kClueView, {0, 0.1, 0.1, 0.1}, false},
        {"question view", kQuestionView, {0, 0.1}, false},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        Unlock({101, 102}, {1});
        OpenPosting(1);
        Slider().ShowPage(c.view);
        // The cases share one fixture, so an earlier move is undone by hand. The ids in
        // currentClues, the records in clueboxData and the token's used state go together; leaving
        // one out would start the next case with a filled box or a used token.
        Page().currentQuestion->questionData->currentClues.clear();
        Page().currentQuestion->clueboxData = {};
        Token(101).SetUsed(false);
        ClickAt(Token(101), c.gaps);
        EXPECT_EQ(Page().currentQuestion->questionData->currentClues.size(), c.moved ? 1u : 0u);
        EXPECT_EQ(Token(101).isused, c.moved);
        // Outlasts the 0.3 s window, so a lone first click cannot pair with the next case's click.
        StepSeconds(0.5);
    }
}

// Clicks at 0, 0.1, 0.2 and 0.35 s: the second closes a double click, the third opens a new one, which
// the fourth closes.
TEST_F(UINoteBookClueTest, ClicksPairIntoDoubleClicksWithinTheWindow) {
    Unlock({101, 102}, {1});
    OpenPosting(1);
    UINoteBookClueItem& token = Token(101);
    token.PointerClick();
    StepSeconds(0.1);
    token.PointerClick();
    EXPECT_TRUE(token.isused) << "moved in";
    EXPECT_FALSE(token.doubleClickState);
    StepSeconds(0.1);
    token.PointerClick();
    EXPECT_TRUE(token.doubleClickState);
    StepSeconds(0.15);
    // Each token keeps its own double-click state: the list token's click in between does not
    // disturb this one, which pairs with the box's next click.
    Box(0).PointerClick(); // the box's own first click
    token.PointerClick();
    EXPECT_FALSE(token.doubleClickState) << "the fourth click ends the pair";
    EXPECT_EQ(Page().currentQuestion->questionData->currentClues.size(), 1u) << "a used token stays out";
    Box(0).PointerClick();
    EXPECT_FALSE(token.isused) << "a double click on the box takes the clue back";
    EXPECT_TRUE(Page().currentQuestion->questionData->currentClues.empty());
}

TEST_F(UINoteBookClueTest, WithFullBoxesADoubleClickOnlyClearsTheNewMark) {
    Unlock({101, 102, 103, 104}, {1});
    OpenPosting(1);
    for (int id : {101, 102, 103})
        ASSERT_TRUE(Notebook().AddInQuestionClueBox(id));
    calls.clear();
    Token(104).DoubleClick();
    EXPECT_FALSE(Token(104).isused);
    EXPECT_FALSE(ClueData(104).isNew);
    EXPECT_FALSE(Shown(*Token(104).preOutline.Get()));
    EXPECT_EQ(Sounds(1008), 0);
}

TEST_F(UINoteBookClueTest, TakingAClueBackTurnsToItsPageExceptDuringQuestion54) {
    struct Case {
        int question, page;
    };
    // Clue 103 belongs to page 1 while page 2 is in view. Question 1 turns back to page 1;
    // question 54 stays on page 2.
    for (const Case& c : {Case{1, 1}, Case{54, 2}}) {
        Unlock({101, 102, 103, 104, 105, 106, 107}, {1, 54}, c.question == 54 ? 5 : 1);
        OpenPosting(c.question);
        List().ShowChapterClueRoot(0);                     // the clues of this table are all chapter 1's
        ASSERT_TRUE(Notebook().AddInQuestionClueBox(103)); // position 2 of chapter 1's list
        Token(103).SetUsed(true);
        List().ShowPage(2);
        Box(0).DoubleClick();
        EXPECT_EQ(List().lastPage, c.page) << "question " << c.question;
        EXPECT_FALSE(Token(103).isused);
        Notebook().CloseModule();
        StepSeconds(0.5);
    }
}

TEST_F(UINoteBookClueTest, TokensTakeTheirLookFromTheirUse) {
    Unlock({101}, {1});
    OpenPosting(1);
    UINoteBookClueItem& token = Token(101);
    EXPECT_EQ(token.content.Get()->color(), UINoteBookClueItem::kFreeText);
    EXPECT_EQ(token.background.Get()->sprite(), token.oriBg);
    token.DoubleClick();
    EXPECT_EQ(token.content.Get()->color(), UINoteBookClueItem::kUsedListText);
    EXPECT_EQ(token.background.Get()->sprite(), token.selectedBg);
    EXPECT_TRUE(ClueData(101).used);
    EXPECT_EQ(Box(0).content.Get()->color(), UINoteBookClueItem::kFreeText);
    // An empty box takes the muted box colour, while a filled one has the colour of a free list
    // token.
    EXPECT_EQ(Box(1).content.Get()->color(), UINoteBookClueItem::kUsedBoxText);
    EXPECT_TRUE(Box(0).hoverFixed);
    token.PointerClick();
    EXPECT_EQ(token.hoverFixedRect, (engine::Rect{-200, 0, 936, 500}));
    Slider().ShowPage(kClueView);
    token.PointerClick();
    EXPECT_EQ(token.hoverFixedRect, (engine::Rect{404, 0, 936, 500}));
}

TEST_F(UINoteBookClueTest, ASecondActivationMovesTheClickedClue) {
    Unlock({101, 102}, {1});
    OpenPosting(1);
    Token(101).ActiveNoteClue();
    EXPECT_EQ(List().clickedItem.Get(), &Token(101));
    EXPECT_FALSE(ClueData(101).isNew);
    EXPECT_FALSE(Token(101).isused);
    // The first activation only selected the token and cleared its new mark; this one finds it
    // selected and moves the clue.
    Token(101).ActiveNoteClue();
    EXPECT_TRUE(Token(101).isused);
    EXPECT_EQ(Page().currentQuestion->questionData->currentClues, std::vector<int>{101});
    Box(0).ActiveNoteClue();
    EXPECT_FALSE(Token(101).isused);
    EXPECT_TRUE(Page().currentQuestion->questionData->currentClues.empty());
}

} // namespace
} // namespace game::testing
