#include <gtest/gtest.h>

#include "engine/routine/Routine.h"
#include "framework/input/InputCenter.h"
#include "investigation/notebook/NoteBookTestSupport.h"
#include "investigation/notebook/UINoteBookPostResult.h"
#include "investigation/notebook/UINotebookShowResult.h"

namespace game::testing {
namespace {

// Question 1 expects clues 101, 102, 103. Its post: success at line 70, front section 60, failure line
// 80, a hint section per expected clue (61, 62, 63), reward clue 106.
class UINoteBookPostTest : public NoteBookFixture {
protected:
    static constexpr int kSuccess = 70, kFront = 60, kFailLine = 80, kReward = 106;
    const std::vector<int> kErrorJumps{61, 62, 63, kFailLine};

    void SetUp() override {
        NoteBookFixture::SetUp();
        Unlock({101, 102, 103, 104, 105}, {1});
        OpenPosting(1);
        Lights().ResetLights(UINoteBookPostResult::kChances);
    }
    static UINoteBookPostResult& Lights() { return *Page().resultViewer.Get(); }
    void Box(std::vector<int> clues) {
        for (int id : clues)
            ASSERT_TRUE(Notebook().AddInQuestionClueBox(id));
    }
    void Post() {
        engine::Routines::Start(Page().owner(), Page().CheckResult(1, kSuccess, kFront, kErrorJumps, kReward));
    }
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
    EXPECT_FALSE(InputCenter::Instance().clickLeftActions.Contains("SuccessJump")) << "no click counts yet";
    StepSeconds(0.2);
    ASSERT_TRUE(InputCenter::Instance().clickLeftActions.Contains("SuccessJump"));
    InputCenter::Instance().clickLeftActions.GetValue("SuccessJump")();
    EXPECT_FALSE(InputCenter::Instance().clickLeftActions.Contains("SuccessJump"));
    StepSeconds(1.6);
    EXPECT_EQ(Filed(1, 1)->solved(), 1);
    EXPECT_EQ(Filed(1, 1)->questionData->currentClues, (std::vector<int>{103, 101, 102}));
    EXPECT_TRUE(ChatStartedAt(kSuccess));
    EXPECT_EQ(Page().postQueID, 0);
}

TEST_F(UINoteBookPostTest, ThreeWrongPostsSpendTheChancesThenEmptyTheBoxesAndFail) {
    Box({101, 104, 105});
    for (int expected : {2, 1}) {
        Post();
        EXPECT_EQ(Lights().chance, expected);
        EXPECT_FALSE(Shown(*Page().postBTN.Get()));
        StepSeconds(2.4);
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
    EXPECT_TRUE(Lights().Wrong()) << "a wrong answer without chances stays at none";
    EXPECT_EQ(Lights().chance, 0);
}

TEST(UINotebookShowResultTimeline, TheOutcomesAndTheSmallWatchTakeTheirSeconds) {
    EXPECT_FLOAT_EQ(UINotebookShowResult::ResultSeconds(true), 7.0f);
    EXPECT_FLOAT_EQ(UINotebookShowResult::ResultSeconds(false), 6.5f);
    EXPECT_FLOAT_EQ(UINotebookShowResult::FailedSeconds(), 2.2f);
}

} // namespace
} // namespace game::testing
