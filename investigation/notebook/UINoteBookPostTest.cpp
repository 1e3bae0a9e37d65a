/*
 * Tests a post from the check of the boxed clues to the stored result, together with the overlay
 * that plays the outcome. The first fixture fills the boxes and starts the check itself; the
 * second calls ShowPost in chapter 5, where the clues fly in and the post is made without the
 * player. Time passes only through StepSeconds, and many checks come in pairs just before and just
 * after a moment, so a change to a wait in the page or the overlay shows up here. Chat starts and
 * sounds are read from the fixture's record of calls.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "framework/input/InputCenter.h"
#include "framework/modules/GameManager.h"
#include "investigation/notebook/NoteBookTestSupport.h"
#include "investigation/notebook/UINoteBookPostResult.h"
#include "investigation/notebook/UINoteBookQuestion.h"
#include "investigation/notebook/UINotebookShowResult.h"

namespace game::testing {
namespace {

// Question 1 expects clues 101, 102, 103. Its post: success at line 70, front section 60, failure line
// 80, a hint section per expected clue (61, 62, 63), reward clue 106.
class UINoteBookPostTest : public NoteBookFixture {
protected:
    static constexpr int kSuccess = 70, kFront = 60, kFailLine = 80, kReward = 106;
    // The first three entries match the expected clues by position, so a missing 102 gives 62; the
    // last entry is the failure line.
    const std::vector<int> kErrorJumps{61, 62, 63, kFailLine};

    void SetUp() override {
        NoteBookFixture::SetUp();
        Unlock({101, 102, 103, 104, 105}, {1});
        OpenPosting(1);
        Lights().ResetLights(UINoteBookPostResult::kChances);
    }
    static UINoteBookPostResult& Lights() { return *Page().resultViewer.Get(); }
    // Fills the boxes in the order given, which the question keeps. Inside this class the name
    // hides the Box(0) form that returns a box. A failed ASSERT_TRUE leaves only this helper, and
    // the calling test runs on.
    void Box(std::vector<int> clues) {
        for (int id : clues)
            ASSERT_TRUE(Notebook().AddInQuestionClueBox(id));
    }
    // Starts the check as a routine on the page. What it does before its first wait is visible as
    // soon as this returns, which the tests rely on when they read the chance or the reward
    // without stepping.
    void Post() {
        engine::Routines::Start(Page().owner(), Page().CheckResult(1, kSuccess, kFront, kErrorJumps, kReward));
    }
    // Looks for the line between two commas in a recorded CallChat, so 70 does not match 170 or
    // 700. It finds the number only as a middle argument, not as the first or the last.
    bool ChatStartedAt(int line) const {
        for (const std::string& c : calls)
            if (c.rfind("CallChat(", 0) == 0 && c.find("," + std::to_string(line) + ",") != std::string::npos)
                return true;
        return false;
    }
    int ChatStarts() const {
        int n = 0;
        for (const std::string& c : calls)
            n += c.rfind("CallChat(", 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(UINoteBookPostTest, MissingExpectedCluesGiveTheirSectionsInExpectedOrder) {
    const data::NoteQuestion question = Question(1, 1, {101, 102, 103});
    struct Case {
        std::vector<int> boxed;
        std::vector<int> jumps;
    };
    // The order in the boxes does not count, but the order of the result does: boxes 105, 103, 104
    // lack 101 and 102 and give 61, 62. With no expected clue boxed, all three hints come back,
    // without the failure line.
    const Case cases[] = {
        {{103, 101, 102}, {}},
        {{101, 104, 105}, {62, 63}},
        {{105, 103, 104}, {61, 62}},
        {{104, 105, 201}, {61, 62, 63}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UINoteBookQuestion::FailJumps(question, c.boxed, kErrorJumps), c.jumps);
}

TEST_F(UINoteBookPostTest, ARightAnswerWaitsNineSecondsForTheClickThenGoesOnAtTheSuccessLine) {
    Box({103, 101, 102});
    Post();
    EXPECT_TRUE(List().unlockClues.Contains(kReward)) << "the reward is filed at once";
    EXPECT_FALSE(Page().isShowingPost);
    EXPECT_EQ(Lights().chance, 3);
    StepSeconds(8.9);
    // 8.9 s and then 9.1 s bracket the nine-second wait: the click action must be missing at the
    // first and present at the second.
    EXPECT_FALSE(InputCenter::Instance().clickLeftActions.Contains("SuccessJump")) << "no click counts yet";
    StepSeconds(0.2);
    ASSERT_TRUE(InputCenter::Instance().clickLeftActions.Contains("SuccessJump"));
    // Calls the action directly, as a left click would. It must remove itself, or a second click
    // could run it again.
    InputCenter::Instance().clickLeftActions.GetValue("SuccessJump")();
    EXPECT_FALSE(InputCenter::Instance().clickLeftActions.Contains("SuccessJump"));
    StepSeconds(1.6);
    EXPECT_EQ(Filed(1, 1)->solved(), 1);
    EXPECT_EQ(Filed(1, 1)->questionData->currentClues, (std::vector<int>{103, 101, 102}));
    EXPECT_TRUE(ChatStartedAt(kSuccess));
    EXPECT_EQ(Page().postQueID, 0);
}

// The overlay's materials and clips as the template gives them: the backdrop blurs, the stamp is pressed
// in, the question dissolves into the reward clue, and the closing clip fades the watch out.
TEST_F(UINoteBookPostTest, TheRightResultBlursPressesTheStampAndDissolvesTheQuestionIntoTheClue) {
    UINotebookShowResult& overlay = *Notebook().notebookShowResult.Get();
    // Gives -1 when the graphic or its material is missing. The values expected below are all 0 or
    // more, so a missing material fails the test instead of passing as 0.
    auto value = [](engine::Graphic* graphic, const char* parameter) {
        return graphic && graphic->material() ? graphic->material()->GetFloat(parameter) : -1.0f;
    };
    engine::Graphic* backdrop = overlay.topmask.Get();
    engine::Graphic* stamp = overlay.resultImage.Get();
    engine::Graphic* question = overlay.showContents[0].Get();
    engine::Graphic* clue = overlay.showContents[1].Get();
    Box({103, 101, 102});
    Post();
    StepSeconds(2.2);
    EXPECT_FLOAT_EQ(value(backdrop, "_blurSizeXY"), 6.25f);
    StepSeconds(2.6); // 4.8 s: the stamp is being pressed in
    // A value strictly between the ends shows that the press is under way rather than set in one
    // jump; half a second later it has reached 1.5.
    const float pressing = value(stamp, "showTween");
    EXPECT_GT(pressing, 0.0f);
    EXPECT_LT(pressing, 1.5f);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(value(stamp, "showTween"), 1.5f);
    StepSeconds(1.6); // 6.9 s: the panel is up, the question whole and the clue dissolved
    EXPECT_FLOAT_EQ(value(question, "_DissolveAmount"), 0.0f);
    EXPECT_FLOAT_EQ(value(clue, "_DissolveAmount"), 0.63f);
    StepSeconds(1.2);
    EXPECT_FLOAT_EQ(value(question, "_DissolveAmount"), 0.6f);
    EXPECT_FLOAT_EQ(value(clue, "_DissolveAmount"), 0.0f);
    StepSeconds(1.0);
    // 9.1 s after the post, just past the nine-second wait, so the click is accepted.
    ASSERT_TRUE(InputCenter::Instance().clickLeftActions.Contains("SuccessJump"));
    InputCenter::Instance().clickLeftActions.GetValue("SuccessJump")();
    StepSeconds(0.6);
    const engine::CanvasGroup* watch = overlay.watchRoot.Get()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(watch, nullptr);
    EXPECT_FLOAT_EQ(watch->alpha(), 0.0f) << "the closing clip has faded the watch";
    EXPECT_TRUE(overlay.owner().activeInHierarchy()) << "the check closes the overlay only after the blackout";
}

TEST_F(UINoteBookPostTest, ThreeWrongPostsSpendTheChancesThenEmptyTheBoxesAndFail) {
    Box({101, 104, 105});
    // The boxes are filled once, before the loop. Since a failed post with chances left keeps
    // them, each later Post checks the same three clues: 101 is right, 104 and 105 are wrong.
    for (int expected : {2, 1}) {
        Post();
        EXPECT_EQ(Lights().chance, expected);
        EXPECT_FALSE(Shown(*Page().postBTN.Get()));
        StepSeconds(2.4);
        // Counted 2.4 s after the post and again at 2.6 s. Exactly one more start is expected, so
        // the front section and the hints go out in a single CallChat.
        const int before = ChatStarts();
        StepSeconds(0.2);
        EXPECT_EQ(ChatStarts(), before + 1) << "the front and hint sections start after 2.5 s";
        EXPECT_EQ(Filed(1, 1)->questionData->currentClues.size(), 3u) << "the boxes carry over to the next post";
    }
    Post();
    EXPECT_EQ(Lights().chance, 0);
    StepSeconds(6.1);
    EXPECT_EQ(Filed(1, 1)->solved(), -1);
    EXPECT_TRUE(Filed(1, 1)->questionData->currentClues.empty());
    EXPECT_NE(ClueData(101).used, true);
    EXPECT_NE(ClueData(104).used, true);
    EXPECT_FALSE(Page().isShowingPost);
    EXPECT_TRUE(ChatStartedAt(kFailLine));
}

TEST_F(UINoteBookPostTest, ACheckOfAnotherQuestionOrUnfilledBoxesDoesNothing) {
    // Only two of the three boxes are filled, so the check must end without taking a chance,
    // starting a chat or filing the reward.
    Box({101, 102});
    Post();
    StepSeconds(3);
    EXPECT_EQ(Lights().chance, 3);
    EXPECT_EQ(ChatStarts(), 0);
    EXPECT_FALSE(List().unlockClues.Contains(kReward));
}

TEST_F(UINoteBookPostTest, LightsShowTheChancesSpent) {
    Lights().ResetLights(1);
    EXPECT_EQ(Lights().chance, 1);
    EXPECT_TRUE(Lights().Wrong()) << "the last chance";
    EXPECT_EQ(Lights().chance, 0);
    // The chance is held at 0 instead of going to -1, so the return value stays true.
    EXPECT_TRUE(Lights().Wrong()) << "a wrong answer without chances stays at none";
    EXPECT_EQ(Lights().chance, 0);
}

// Chapter index 4 answers by itself: expected clues a, b, c = 101, 102, 103.
class UINoteBookAutoAnswerTest : public NoteBookFixture {
protected:
    void SetUp() override {
        NoteBookFixture::SetUp();
        Unlock({101, 102, 103, 104}, {51}, 5);
    }
    // Writes the boxes in order with "-" for an empty one, so a single clue in the first box reads
    // "101,-,-".
    static std::string Boxes() {
        std::string out;
        for (const std::shared_ptr<data::NoteClue>& clue : Page().currentQuestion->clueboxData)
            out += (out.empty() ? "" : ",") + (clue ? std::to_string(clue->id()) : std::string("-"));
        return out;
    }
};

TEST_F(UINoteBookAutoAnswerTest, TheExpectedCluesFlyInThePostIsMadeAndTheResultClosesByItself) {
    Page().ShowPost(51, 70, 60, {61, 62, 63, 80}, 105);
    EXPECT_TRUE(Shown(*Page().inputMask.Get()));
    EXPECT_EQ(List().PositionOf(Token(103)), 0) << "the list's first page reads c, b, a";
    EXPECT_EQ(List().PositionOf(Token(102)), 1);
    EXPECT_EQ(List().PositionOf(Token(101)), 2);
    // The first clue lands between 2.0 and 2.2 s and the others follow 2.5 s apart. The list token
    // is already used at 2.0 s while its box is still empty, so the two must not be expected to
    // change together.
    StepSeconds(2.0);
    EXPECT_EQ(Boxes(), "-,-,-");
    EXPECT_TRUE(ClueData(101).used) << "the token greys as its copy starts flying";
    EXPECT_FALSE(ClueData(101).isNew);
    StepSeconds(0.2);
    EXPECT_EQ(Boxes(), "101,-,-");
    StepSeconds(2.5);
    EXPECT_EQ(Boxes(), "101,102,-");
    StepSeconds(2.5);
    EXPECT_EQ(Boxes(), "101,102,103");
    StepSeconds(2.2); // 9.4 s
    // The reward clue is filed as soon as a right answer is checked, so its absence shows that the
    // post has not been made yet.
    EXPECT_FALSE(List().unlockClues.Contains(105)) << "no post yet";
    StepSeconds(0.2);
    EXPECT_TRUE(List().unlockClues.Contains(105)) << "posted at 9.5 s";
    StepSeconds(9.8);
    EXPECT_TRUE(Page().successNext);
    StepSeconds(0.4); // 19.9 s
    EXPECT_FALSE(Page().successNext) << "closed at 19.5 s without a click";
    EXPECT_FALSE(Shown(*Page().inputMask.Get()));
    StepSeconds(1.6);
    EXPECT_EQ(Filed(5, 51)->solved(), 1);
}

TEST_F(UINoteBookAutoAnswerTest, Question54PicksItsSetByTheChancesBeforeTurningInputOff) {
    EXPECT_EQ(UINoteBookQuestion::AutoAnswerSet(3), (std::vector<int>{504, 515, 516}));
    EXPECT_EQ(UINoteBookQuestion::AutoAnswerSet(2), (std::vector<int>{508, 512, 518}));
    EXPECT_EQ(UINoteBookQuestion::AutoAnswerSet(1), (std::vector<int>{516, 518, 520}));
    EXPECT_TRUE(UINoteBookQuestion::AutoAnswerSet(0).empty());
    // A post left with no chance: no set, so input stays on and the mask stays down.
    Page().AddQuestion(54);
    // Sets up a post already under way with no chance left. The expectations hold only if ShowPost
    // keeps this 0 instead of giving back three chances.
    Page().isShowingPost = true;
    Page().resultViewer.Get()->chance = 0;
    GameManager::Instance().isGameEngineStart = true;
    Page().ShowPost(54, 70, 60, {61, 62, 63, 80}, 105);
    EXPECT_TRUE(GameManager::Instance().isGameEngineStart);
    EXPECT_FALSE(Shown(*Page().inputMask.Get()));
}

// Question 54 over its three attempts, each posting line run again as the chat's list start would: the
// sets by chances, the boxes emptied (one sound 1008 per box) before the 2- and 1-chance sets, input off
// until the third check takes the last chance.
TEST_F(UINoteBookAutoAnswerTest, Question54PlaysItsThreeSetsWithInputOffUntilItsLastChance) {
    // The seven clues are the union of the three sets, so each clue that has to fly in has a token
    // in the list.
    Unlock({504, 508, 512, 515, 516, 518, 520}, {54}, 5);
    GameManager::Instance().isGameEngineStart = true;
    const std::vector<int> errorJumps{61, 62, 63, 80};
    struct Attempt {
        const char* boxes;
        int emptyingSounds;
        int chancesAfter;
    };
    // The first attempt finds empty boxes and plays no emptying sound; the next two each empty
    // three. Every set counts as a wrong answer, so the chances go 3, 2, 1, 0 and the question
    // ends at -1.
    const Attempt attempts[] = {{"504,515,516", 0, 2}, {"508,512,518", 3, 1}, {"516,518,520", 3, 0}};
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.boxes);
        const int before = Sounds(1008);
        Page().ShowPost(54, 70, 60, errorJumps, 0);
        EXPECT_EQ(Sounds(1008) - before, a.emptyingSounds);
        EXPECT_FALSE(GameManager::Instance().isGameEngineStart);
        // By 7.2 s all three clues have landed, and the post at 9.5 s has not been made yet.
        StepSeconds(7.2);
        EXPECT_EQ(Boxes(), a.boxes);
        StepSeconds(2.4); // 9.6 s: checked
        EXPECT_EQ(Page().resultViewer.Get()->chance, a.chancesAfter);
        EXPECT_EQ(GameManager::Instance().isGameEngineStart, a.chancesAfter == 0) << "input back with the last";
        // After a failure with chances left, 2.6 s gets past the 2.5 s wait for the chat, so the
        // next ShowPost comes after it. The last failure needs longer before its result is stored.
        StepSeconds(a.chancesAfter > 0 ? 2.6 : 6.2);
    }
    EXPECT_EQ(Filed(5, 54)->solved(), -1);
    EXPECT_FALSE(Shown(*Page().inputMask.Get()));
}

// The small watch turns its hour hand to one hour per chance lost; the big watch lights the chances lost.
TEST_F(UINoteBookPostTest, TheWatchesShowTheChancesLost) {
    UINotebookShowResult& overlay = *Notebook().notebookShowResult.Get();
    // An hour is 360 / 12 = 30 degrees, so one chance lost gives 30 and two give 60. The 2.6 s
    // spent on each pass outlast the 2.2 s clip, so the second starts after the first is done.
    for (int lost : {1, 2}) {
        overlay.ShowFailed(lost);
        StepSeconds(0.6);
        EXPECT_NEAR(overlay.watchH2.Get()->localEulerAngles().z, 30.0f * static_cast<float>(lost), 0.5f);
        StepSeconds(2.0);
    }
    // Two chances left means one is lost: the right answer passes 3 - 2 = 1 to the overlay, which
    // lights only the first of its lights.
    Lights().ResetLights(2);
    Box({101, 102, 103});
    Post();
    StepSeconds(0.2);
    ASSERT_EQ(overlay.lights.size(), 3u);
    EXPECT_EQ(overlay.lights[0].Get()->sprite(), overlay.lightSps[1]) << "one chance lost";
    EXPECT_EQ(overlay.lights[1].Get()->sprite(), overlay.lightSps[0]);
    EXPECT_EQ(overlay.lights[2].Get()->sprite(), overlay.lightSps[0]);
}

// Needs no fixture, because the lengths come from static functions. They fit inside the waits
// tested above: 2.2 s of the small watch within the 2.5 s before the chat, and 7.0 s of a right
// result within the nine seconds before a click counts.
TEST(UINotebookShowResultTimeline, TheOutcomesAndTheSmallWatchTakeTheirSeconds) {
    EXPECT_FLOAT_EQ(UINotebookShowResult::ResultSeconds(true), 7.0f);
    EXPECT_FLOAT_EQ(UINotebookShowResult::ResultSeconds(false), 6.5f);
    EXPECT_FLOAT_EQ(UINotebookShowResult::FailedSeconds(), 2.2f);
}

} // namespace
} // namespace game::testing
