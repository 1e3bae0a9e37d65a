#include "story/choice/UIChoiseJudge.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/input/InputCenter.h"
#include "stage/chat/ChatTestSupport.h"
#include "story/characters/CharacterManager.h"
#include "story/choice/ChoiseManager.h"

namespace game {
namespace {

using State = UIChoiseJudge::CheckState;

// A fifth of 50 is 10 and both bounds are strict: 9 is a big success, 10 lies on the border and
// fails, 11 and 49 are the ends of ordinary success, and 50 fails.
TEST(UIChoiseJudgeRules, CheckAtSkillFifty) {
    struct Case {
        int value;
        State state;
    };
    for (Case c :
         {Case{1, State::Bigsuccess}, Case{9, State::Bigsuccess}, Case{10, State::Failed}, Case{11, State::Success},
          Case{49, State::Success}, Case{50, State::Failed}, Case{100, State::Failed}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(UIChoiseJudge::CheckValue(50, c.value), c.state);
    }
    EXPECT_EQ(UIChoiseJudge::CountText(100), "00");
    EXPECT_EQ(UIChoiseJudge::CountText(7), "7");
}

// A shown outcome settles on a number that the rolled check would read the same way, wherever the
// skill leaves such a number.
TEST(UIChoiseJudgeRules, ShownOutcomesSettleOnNumbersThatAgreeWithTheCheck) {
    EXPECT_EQ(UIChoiseJudge::SuccessRange(50, true), std::make_pair(1, 9));
    EXPECT_EQ(UIChoiseJudge::SuccessRange(50, false), std::make_pair(11, 49));
    EXPECT_EQ(UIChoiseJudge::FailedRange(99), std::make_pair(100, 100));
    // A fifth of 4 is 0.8, so even 1 is too high and the range comes out as 1 … 0.
    EXPECT_EQ(UIChoiseJudge::Random(1, 0), 1) << "skill 4 has no big-success number; the lower end is used";
    // The skills sit around the points where a fifth crosses a whole number: at 5 it is exactly 1,
    // so 1 is not yet big, and at 6 it is 1.2, so 1 is.
    for (int skill : {1, 4, 5, 6, 50, 51, 99}) {
        SCOPED_TRACE(skill);
        // An empty range, with its first number above its last, runs the loop zero times and
        // passes, which covers skills that have no number for an outcome.
        const auto each = [&](std::pair<int, int> range, State state) {
            for (int v = range.first; v <= range.second; ++v)
                EXPECT_EQ(UIChoiseJudge::CheckValue(skill, v), state) << v;
        };
        each(UIChoiseJudge::SuccessRange(skill, true), State::Bigsuccess);
        each(UIChoiseJudge::SuccessRange(skill, false), State::Success);
        each(UIChoiseJudge::FailedRange(skill), State::Failed);
    }
}

class UIChoiseJudgeTest : public testing::ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        InputCenter::Instance().Init(ModuleType::NULL_);
        auto record = std::make_shared<data::Characters>();
        record->set_id(0);
        record->set_name("陆遥");
        auto chara = std::make_shared<CharacterBase>(record);
        chara->attribute.SetValue(30, "50");
        CharacterManager::Instance().characterBases.SetValue(0, chara);
        WriteTable("J", {{1, "", -1, "查。", -1},
                         {20, "", -1, "大成功。", -1},
                         {21, "", -1, "成功。", -1},
                         {22, "", -1, "失败。", -1}});
        Chat().StartChat(ChatType::Conversation, "J", 1);
    }
    // nextRoll is static and outlives the screen; a roll left in it would decide the next rolled
    // check of another test.
    void TearDown() override {
        UIChoiseJudge::nextRoll.reset();
        CharacterManager::Clear();
        ChatFixture::TearDown();
    }
    static UIChoiseJudge& Judge() { return *ChoiseManager::Instance().uichoiseJudge.Get(); }
    static bool LeaveArmed() { return InputCenter::Instance().clickLeftActions.Find(UIChoiseJudge::kBackEvent); }
    // Takes the handler out before deleting the event, then calls it, so it runs with the event
    // already gone. A failed ASSERT_TRUE returns from Click only; the calling test goes on.
    static void Click() {
        std::function<void()> leave = InputCenter::Instance().clickLeftActions.GetValue(UIChoiseJudge::kBackEvent);
        ASSERT_TRUE(leave);
        InputCenter::Instance().DeleteClickEvent(UIChoiseJudge::kBackEvent);
        leave();
    }
    static int Layer() { return ChoiseManager::Instance().uiviewerBase.Get()->currentLayer; }
};

// At 0.4 s the half-second spin still runs; at 0.9 s the counter has settled. The further two
// seconds show that no timer closes the screen.
TEST_F(UIChoiseJudgeTest, ABigFailureSettlesHighShowsItsTextAndWaitsForTheClick) {
    ChoiseManager::Instance().ChoiseJudgeBigFailed(0, 30, 96, 22, "落水");
    EXPECT_EQ(Layer(), ChoiseManager::kCheckLayer);
    EXPECT_EQ(Judge().nameText.Get()->text(), "陆遥");
    EXPECT_EQ(Judge().skillCount.Get()->text(), "（50）");
    StepSeconds(0.4);
    EXPECT_TRUE(Judge().rolling()) << "the big failure spins for half a second";
    EXPECT_FALSE(LeaveArmed()) << "a click before the counter settles does nothing";
    StepSeconds(0.5);
    EXPECT_FALSE(Judge().rolling());
    // The number is drawn at random from 96 … 99, so the test can only check its bounds.
    EXPECT_GE(Judge().res, 96);
    EXPECT_LE(Judge().res, 99);
    EXPECT_FALSE(Judge().resultText.Get()->enabled()) << "no stamp";
    EXPECT_EQ(Judge().resultContent.Get()->text(), "落水");
    StepSeconds(2);
    ASSERT_TRUE(Judge().isactive) << "the screen waits for the click";
    Click();
    EXPECT_FALSE(Judge().isactive);
    EXPECT_EQ(Layer(), 51);
    EXPECT_EQ(LineId(), 22);
}

TEST_F(UIChoiseJudgeTest, ARolledCheckJumpsByTheNumberItSettlesOn) {
    struct Case {
        int character;
        int roll;
        State stamp;
        int line;
    };
    // Character 9 does not exist: skill 0, and every roll fails.
    for (Case c : {Case{0, 5, State::Bigsuccess, 20}, Case{0, 30, State::Success, 21}, Case{0, 10, State::Failed, 22},
                   Case{0, 50, State::Failed, 22}, Case{9, 5, State::Failed, 22}}) {
        SCOPED_TRACE(c.roll);
        warnings.clear();
        // The roll is used up by one check, so each pass sets it again before opening the screen.
        UIChoiseJudge::nextRoll = c.roll;
        ChoiseManager::Instance().ChoiseJudgeRandom(c.character, 30, 20, 21, 22);
        StepSeconds(0.8);
        EXPECT_EQ(Judge().res, c.roll);
        EXPECT_EQ(Judge().resultCount.Get()->text(), std::to_string(c.roll));
        ASSERT_TRUE(Judge().shownState);
        EXPECT_EQ(*Judge().shownState, c.stamp);
        EXPECT_TRUE(Judge().resultText.Get()->enabled());
        // Only warnings with the screen's own prefix count; other code may log during the run.
        const bool skillLogged = std::any_of(warnings.begin(), warnings.end(),
                                             [](const std::string& w) { return w.starts_with("UIChoiseJudge"); });
        EXPECT_EQ(skillLogged, c.character != 0);
        Click();
        EXPECT_EQ(LineId(), c.line);
    }
}

// Above 99 only 100 is left, so the result is certain without nextRoll. res keeps the real number
// 100 while the label shows two digits.
TEST_F(UIChoiseJudgeTest, AShownFailureAtSkillNinetyNineShowsDoubleZero) {
    CharacterManager::Instance().characterBases.GetValue(0)->attribute.SetValue(30, "99");
    ChoiseManager::Instance().ChoiseJudgeFailed(0, 30, 22);
    StepSeconds(0.8);
    EXPECT_EQ(Judge().res, 100);
    EXPECT_EQ(Judge().resultCount.Get()->text(), "00");
    EXPECT_EQ(*Judge().shownState, State::Failed);
}

} // namespace
} // namespace game
