/*
 * Tests the text and roll rules through static calls, then plays the sanity check through
 * ChoiseManager with time stepped by hand. One test follows a success and a failure to the closing
 * of the screen; the last takes the path on which the screen stays closed.
 */
#include "story/choice/UIChoiseSanCheck.h"

#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/settings/GameSettingManager.h"
#include "stage/presenter/StageTestSupport.h"
#include "story/choice/ChoiseManager.h"

namespace game {
namespace {

// "10D3" contains "0D" but starts with 1, so it stays; "0" has nothing to cut, and the empty text
// is returned before its first character is read.
TEST(UIChoiseSanCheckRules, ASuccessLossStartingWithZeroLosesItsZeroDice) {
    struct Case {
        const char* in;
        const char* shown;
    };
    for (Case c : {Case{"0D3", "3"}, Case{"0D3+0D2", "3+2"}, Case{"1D3", "1D3"}, Case{"10D3", "10D3"}, Case{"0", "0"},
                   Case{"", ""}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(UIChoiseSanCheck::LossText(c.in), c.shown);
    }
    EXPECT_EQ(UIChoiseSanCheck::RollFor(1, true), 1);
    // The range is 98 … 98, so the random draw has one possible result.
    EXPECT_EQ(UIChoiseSanCheck::RollFor(97, false), 98);
}

class UIChoiseSanCheckTest : public testing::StageFixture {
protected:
    static UIChoiseSanCheck& San() { return *ChoiseManager::Instance().uiSancheck.Get(); }
    static std::string Shown(const engine::Ref<engine::Text>& text) { return text.Get()->text(); }
};

// Both cases start from SAN 60: a success losing 1 ends at 59 with one tick, a failure losing 4 at
// 56 with four.
TEST_F(UIChoiseSanCheckTest, TheSequenceShowsTheRollTheLossAndTheCountDownInSevenPointSevenSeconds) {
    struct Case {
        bool success;
        int loss;
        int rollLo, rollHi;
        size_t stamp;
        const char* lossShown;
        const char* finalShown;
        int ticks;
    };
    for (Case c : {Case{true, 1, 1, 59, 0, "1", "59", 1}, Case{false, 4, 61, 98, 1, "4", "56", 4}}) {
        SCOPED_TRACE(c.success ? "success" : "failure");
        // Without this, the "Next()" recorded in the first case would fail the second case's check
        // that it has not been called yet.
        calls.clear();
        ChoiseManager::Instance().SanCheck(0, 60, c.success, "1", "1D6", c.loss);
        ASSERT_TRUE(San().isactive);
        EXPECT_EQ(Shown(San().charaName), "陆遥");
        EXPECT_EQ(Shown(San().sanOriCount), "（60）");
        // The waits before the count-down add up to 6.2 s and it takes 0.5 s, so by now the texts
        // are final and the screen is still open.
        StepSeconds(7.0);
        EXPECT_GE(San().roll, c.rollLo);
        EXPECT_LE(San().roll, c.rollHi);
        EXPECT_EQ(Shown(San().sanResultCount), std::to_string(San().roll));
        EXPECT_TRUE(San().sanResult[c.stamp].Get()->owner().activeSelf());
        EXPECT_FALSE(San().sanResult[1 - c.stamp].Get()->owner().activeSelf());
        const engine::Text& applies = *(c.success ? San().xDy1 : San().xDy2).Get();
        EXPECT_FLOAT_EQ(applies.owner().rectTransform()->anchoredPosition().x, UIChoiseSanCheck::kLossPlace.x);
        EXPECT_EQ(Shown(San().xdyResult), c.lossShown);
        EXPECT_EQ(Shown(San().fianlResult), c.finalShown);
        EXPECT_EQ(San().ticks, c.ticks);
        EXPECT_FALSE(Called("Next()"));
        StepSeconds(0.8);
        EXPECT_FALSE(San().isactive) << "closed by itself at 7.7 s";
        EXPECT_TRUE(Called("Next()"));
    }
}

TEST_F(UIChoiseSanCheckTest, WithTheSecondContentOffTheChatGoesOnWithoutTheScreen) {
    GameSettingManager::Instance().secoundContent(false);
    // Locked beforehand, so finding it unlocked shows that SanCheck released the chat itself.
    Chat().lockChat = true;
    ChoiseManager::Instance().SanCheck(0, 60, false, "1", "1D6", 4);
    EXPECT_FALSE(Chat().lockChat);
    EXPECT_FALSE(San().isactive);
}

} // namespace
} // namespace game
