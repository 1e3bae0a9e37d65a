/*
 * Runs the chat screen against small tables and checks what the player would meet: typing time,
 * self-advance, name plate, box pictures and refused modes. The name plate test hands lines
 * straight to the screen; the others write a table, start a conversation on row 1, step frames and
 * look at the screen or the current line id. The cases of one test share the same managers and
 * screen, so a case that starts a chat also ends it, and one that sets skip or auto clears it
 * again.
 */
#include "stage/chat/UIChat.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "stage/chat/ChatTestSupport.h"

namespace game::testing {
namespace {

class UIChatTest : public ChatFixture {
protected:
    // Seconds from now until `done` holds, stepping frames; -1 when it does not within `limit`.
    double SecondsUntil(const std::function<bool()>& done, double limit) {
        // `done` is asked before a frame is stepped, so a condition that already holds gives 0,
        // and a later one is noticed up to a frame late. Unscaled time keeps the measure
        // independent of the engine's time scale.
        const double start = engine::Time::unscaledTimeAsDouble();
        while (!done()) {
            if (engine::Time::unscaledTimeAsDouble() - start > limit) return -1;
            StepFrames(1);
        }
        return engine::Time::unscaledTimeAsDouble() - start;
    }
};

TEST_F(UIChatTest, TypingTimeAndSelfAdvanceFollowTheMode) {
    struct Case {
        const char* what;
        std::string text;
        ChatState mode;
        float textSpeed;
        double typed;   // seconds until the line has typed out
        double advance; // seconds from then until the next line; -1: waits for the player
    };
    const std::string ten = kThirty.substr(0, 30); // ten characters of three bytes
    // Thirty characters in 1.5 s are 0.05 s each, so ten take 0.5 s, and text speed 2 halves the
    // thirty to 0.75 s. The checks below allow two frames either way, about 0.033 s.
    const Case cases[] = {
        {"normal", kThirty, ChatState::Null, 1, 1.5, -1},
        {"normal, text speed 2", kThirty, ChatState::Null, 2, 0.75, -1},
        {"auto, long line", kThirty, ChatState::Auto, 1, 1.5, 1.5},
        {"auto, short line", ten, ChatState::Auto, 1, 0.5, 1.2},
        {"skip", kThirty, ChatState::Skip, 1, 0.125, 0.05},
    };
    constexpr double kFrame = 1.0 / 60.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameSettingManager::Instance().textSpeed(c.textSpeed);
        WriteTable("T", {{1, "周砚", 2, c.text, 2}, {2, "周砚", 2, kThirty, -1}});
        if (c.mode != ChatState::Null) CallManager::Instance().CallChatFuncSkipAuto(c.mode, false);
        Chat().StartChat(ChatType::Conversation, "T", 1);
        const double typed = SecondsUntil([] { return Screen().isFinishedCurrentChat; }, 5);
        EXPECT_NEAR(typed, c.typed, 2 * kFrame);
        // A line that waits for the player uses up the whole 4 s here and gives -1. The limit must
        // stay above the longest self-advance in the table, 1.5 s.
        const double advance = SecondsUntil([] { return LineId() == 2; }, 4);
        if (c.advance < 0)
            EXPECT_EQ(advance, -1);
        else
            EXPECT_NEAR(advance, c.advance, 2 * kFrame);
        CallManager::Instance().CallChatFuncSkipAuto(ChatState::Null, true);
        Chat().EndChat();
    }
}

TEST_F(UIChatTest, NamePlateAndBottomsFollowSpeakerAndVariant) {
    struct Case {
        const char* title;
        int talker;
        bool plate;       // the name plate shows
        const char* name; // the name it shows
        int content;      // chat box bottom
        int titleBottom;  // name plate bottom
    };
    // In order: a variant the screen does not know keeps the bottoms of the line before it.
    const Case cases[] = {
        {"周砚", 2, true, "周砚", 0, 0},   {"店长", 3, true, "店主", 1, 0},   {"", -1, false, "", 2, 0},
        {"我", 0, false, "", 2, 0},        {"许念$1", 1, true, "许念", 3, 0}, {"陆遥$2", 0, true, "陆遥", 4, 1},
        {"周砚$3", 2, true, "周砚", 4, 1},
    };
    // One screen takes the cases in order, and the last row relies on that: talker 2 gave bottoms
    // 0 and 0 in the first row, but after 陆遥$2 the unknown $3 leaves 4 and 1. The part from the $
    // on never shows in the name.
    UIChat& screen = Screen();
    screen.OpenUIBase();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        data::ChatBase line;
        line.set_title(c.title);
        line.set_talker(c.talker);
        screen.SetChatViewState(line);
        EXPECT_EQ(screen.title.Get()->owner().activeSelf(), c.plate);
        if (c.plate) {
            EXPECT_EQ(screen.titleText.Get()->text(), c.name);
        }
        EXPECT_EQ(screen.content.Get()->sprite(), screen.contentBottomSprites[c.content]);
        EXPECT_EQ(screen.title.Get()->sprite(), screen.titleBottomSprites[c.titleBottom]);
        // The new name is written back into the line itself, so code that reads the title
        // afterwards gets it too.
        if (std::string(c.title) == "店长") {
            EXPECT_EQ(line.title(), "店主");
        }
    }
}

TEST_F(UIChatTest, LinesWithoutTextAdvanceByThemselvesUnlessACaptionWaitsForTheClick) {
    struct Case {
        const char* content;
        bool advances; // within 0.1 s
    };
    const Case cases[] = {
        {"%-1,S,PlayBGM,1%", true},
        {"%-1,D,FreeDialogIn,标题,0.5,0.5%", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        WriteTable("N", {{1, "", -1, c.content, 2}, {2, "", -1, "下一行。", -1}});
        Chat().StartChat(ChatType::Conversation, "N", 1);
        EXPECT_TRUE(Screen().isFinishedCurrentChat);
        EXPECT_TRUE(Screen().isNullContent);
        EXPECT_FALSE(Screen().chatRoot.Get()->enabled());
        StepSeconds(0.1);
        EXPECT_EQ(LineId() == 2, c.advances);
        Chat().EndChat();
    }
}

TEST_F(UIChatTest, SkipAndAutoAreRefusedOnALoopSelectLine) {
    for (const char* kind : {"LoopSelect", "Normal"}) {
        SCOPED_TRACE(kind);
        WriteTable("L", {{1, "", -1, "问什么？", -1, kind, {2}}, {2, "", -1, "甲", -1}});
        Chat().StartChat(ChatType::Conversation, "L", 1);
        ChatBtnHoverShow& row = *Screen().btnhover.Get();
        for (ChatBtnShow* button : {row.skip.Get(), row.auto_.Get()}) {
            ASSERT_NE(button, nullptr);
            button->Toggle();
            // A button's state is true while its mode is off. After a refused toggle it is still
            // true and neither chat flag is set; after an accepted one it is false and a flag is
            // set.
            const bool refused = std::string(kind) == "LoopSelect";
            EXPECT_EQ(button->state, refused);
            EXPECT_EQ(Chat().skipState || Chat().autoState, !refused);
            CallManager::Instance().CallChatFuncSkipAuto(ChatState::Null, true);
        }
        Chat().EndChat();
    }
}

} // namespace
} // namespace game::testing
