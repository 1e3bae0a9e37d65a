/*
 * Checks the script-line parser in three ways: inspecting a raw line for its text, length and
 * keys, computing channel offsets from those numbers, and running a line's instructions while the
 * test steps the clock. The running tests parse a line, step frames or seconds, and then look for
 * recorded calls by their printed form, such as PlayBGM(3). Settings, the chat lock and the
 * game-over flag live in shared managers and outlast one parse, so loops over cases set or clear
 * what they depend on before parsing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "engine/testing/LogCapture.h"
#include "framework/modules/GameManager.h"
#include "stage/chat/ChatTestSupport.h"
#include "story/script/ScriptTestSupport.h"

namespace game {
namespace {

using testing::ChatFixture;
using testing::ScriptFixture;

class TextInstructionTest : public ScriptFixture {};
// The same parse on the shipped chat screen, fed by a chat table.
class ChatChannelsTest : public ChatFixture {};

// One raw line with what inspecting it must give. The length counts visible characters, neither
// bytes nor markup: the eight characters of the first row give 8, and a<b>b</b>c gives 3.
struct LineCase {
    const char* name;
    const char* raw;
    bool secoundContent;
    const char* text;
    int length;
    // Positions in the produced text, markup included, one per instruction that was kept.
    std::vector<int> keys;
};

// Keys and length count differently. In the red mark row the text before the instruction is a
// 17-character opening tag, one letter and an 8-character closing tag, so the key is 26 while the
// length is 1. Instructions at the same spot still get rising keys: after "ab" they are 2 and 3. A
// skill check that hides the text leaves length and key at 1, and "Next" is returned as text with
// length 0.
const LineCase kLines[] = {
    {"text only", "雾里传来脚步声。", true, "雾里传来脚步声。", 8, {}},
    {"channel 0 only", "%0,S,StopBGM%%0,Z,Wait,100%", true, "", 0, {0, 1}},
    {"channel 0 with Next", "%0,S,StopBGM%%0,Z,Next%", true, "Next", 0, {0, 1}},
    {"red marks", "abcde【fghij】", true, "abcde<color=#d01f1fff>fghij</color>", 10, {}},
    {"bold pair", "a<b>b</b>c", true, "a<b>b</b>c", 3, {}},
    {"back to back keys", "ab%1,S,StopBGM%%1,S,StopBGM%c", true, "abc", 3, {2, 3}},
    {"key after red mark", "【a】%1,S,StopBGM%", true, "<color=#d01f1fff>a</color>", 1, {26}},
    {"skill check hides text", "看%2,N,SkillJudgeSuccess,1,2,1,10%", true, "", 1, {1}},
    {"skill check keeps text when off", "看%2,N,SkillJudgeSuccess,1,2,1,10%", false, "看", 1, {1}},
    {"san check keeps text", "看%0,N,SanCheck,1,3,0,1d6,1d3,20%", true, "看", 1, {1}},
    {"double percent", "%%", true, "", 0, {}},
    {"unclosed instruction", "ab%0,S,Stop", true, "ab", 2, {}},
};

TEST_F(TextInstructionTest, LinesGiveTextLengthAndKeys) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.name);
        // The setting must be in place before the parse, since the same skill check row gives ""
        // with it on and "看" with it off.
        GameSettingManager::Instance().secoundContent(c.secoundContent);
        TextInstruction::Inspection parse = TextInstruction::Inspect(c.raw, ModuleType::Chat);
        EXPECT_EQ(parse.content, c.text);
        EXPECT_EQ(parse.length, c.length);
        std::vector<int> keys;
        for (const auto& i : parse.instructions)
            keys.push_back(i.key);
        EXPECT_EQ(keys, c.keys);
    }
}

TEST_F(TextInstructionTest, DoublePercentLogsBothLinesAndAnUnclosedOneNothing) {
    std::string content;
    int length = 0;
    (void)TextInstruction::TextAnalysis("%%", ModuleType::Chat, content, length);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "ID : -1__指令格式有问题___no letter in %%");
    EXPECT_EQ(errors[1], "-1____%%");
    errors.clear();
    // Errors take their ID from the current chat, so the prefix changes from -1 to 42. Only the
    // unknown letter X is reported; the unclosed %0,S at the end adds no second error.
    ChatManager::Instance().currentchat = std::make_shared<data::ChatBase>(Line("x", 1, 42));
    (void)TextInstruction::TextAnalysis("a%0,X,Nope%b%0,S", ModuleType::Chat, content, length);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "42__X__a%0,X,Nope%b%0,S");
}

TEST_F(TextInstructionTest, AHostileLineQuotesLittleAndReportsAFewErrors) {
    // This local list hides the one the other tests read, and the handler is pointed at it for
    // this test.
    std::vector<std::string> errors;
    TextInstruction::onParseError = [&errors](const std::string& m) { errors.push_back(m); };
    // These are 10,000 empty pairs. At two errors a pair, as for a lone %%, they would give 20,000
    // messages, so the count checks the cap, whose last message stands for the rest.
    const std::string line = std::string(20000, '%');
    std::string content;
    int length = 0;
    (void)TextInstruction::TextAnalysis(line, ModuleType::Chat, content, length);
    ASSERT_EQ(errors.size(), static_cast<size_t>(TextInstruction::kMaxErrorsPerLine));
    EXPECT_NE(errors.back().find("further errors"), std::string::npos);
    for (const std::string& e : errors)
        EXPECT_LT(e.size(), 300u) << "the quoted line is cut";
    // The quote is cut to a whole character and marked with an ellipsis.
    const std::string longLine = "%0,X,x%" + std::string(192, 'x') + "雾雾";
    // The instruction and the x's take 7 + 192 = 199 bytes, and each 雾 takes three more in UTF-8.
    // The expected quote stops at 199, so no part of a split character comes before the ellipsis.
    const TextInstruction::Inspection inspection = TextInstruction::Inspect(longLine, ModuleType::Chat);
    ASSERT_EQ(inspection.errors.size(), 1u);
    EXPECT_EQ(inspection.errors[0], "-1__X__%0,X,x%" + std::string(192, 'x') + "…");
    TextInstruction::onParseError = nullptr;
}

TEST_F(TextInstructionTest, WorkedTimingExample) {
    // 20 visible characters at speed 1: T = 1 s; key 10 first on channel 1 → 500 ms, spaced by its wait.
    const std::string raw = "0123456789%1,Z,Wait,1500%0123456789%1,S,StopBGM%";
    TextInstruction::Inspection parse = TextInstruction::Inspect(raw, ModuleType::Chat);
    ASSERT_EQ(parse.length, 20);
    const float t = TextInstruction::TypingTime(parse.length, 1.0f);
    EXPECT_FLOAT_EQ(t, 1.0f);
    TextInstruction::TextChannelSequence channel;
    // Key 10 of 20 characters is half of the one second typing time, hence 500 ms.
    EXPECT_EQ(TextInstruction::ChannelOffset(t, parse.length, parse.instructions[0].key, channel), 500);
    channel.lastNum = parse.instructions[0].key;
    channel.lastDuation = 1500;
    // The previous wait acts as a minimum gap and is not added to the typing distance: the result
    // is 1500, not 1500 + 550. With no wait, the next check gives the bare distance of 550 ms, or
    // eleven steps of 50 ms.
    EXPECT_EQ(TextInstruction::ChannelOffset(t, parse.length, parse.instructions[1].key, channel), 1500);
    channel.lastDuation = 0;
    EXPECT_EQ(TextInstruction::ChannelOffset(t, parse.length, parse.instructions[1].key, channel), 550);
    // A line with no visible characters must give 0 and not divide by its length.
    EXPECT_EQ(TextInstruction::ChannelOffset(0.0f, 0, 7, TextInstruction::TextChannelSequence{}), 0);
}

TEST_F(TextInstructionTest, AnUnusableTypingSpeedReadsAsOneAndOffsetsStayInRange) {
    for (float speed : {-2.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        EXPECT_FLOAT_EQ(TextInstruction::TypingTime(20, speed), 1.0f) << speed;
    // Zero is a usable speed and gives no typing time, unlike the negative and non-finite values
    // above, which count as 1.
    EXPECT_FLOAT_EQ(TextInstruction::TypingTime(20, 0.0f), 0.0f);
    const TextInstruction::TextChannelSequence channel;
    // The typing time is capped before the offset is taken. Key 10 of 20 is half of it, so 300000
    // ms corresponds to a cap of 600 seconds.
    EXPECT_EQ(TextInstruction::ChannelOffset(TextInstruction::TypingTime(20, 1e9f), 20, 10, channel), 300000);
    for (float speed : {3e38f, std::numeric_limits<float>::max(), 1e9f}) {
        // A new capture for each speed keeps the count at one line per clamped call.
        engine::testing::LogCapture log(engine::testing::LogCapture::NotInfo);
        EXPECT_FLOAT_EQ(TextInstruction::TypingTime(20, speed), TextInstruction::kMaxTypingSeconds) << speed;
        EXPECT_EQ(log.lines.size(), 1u) << "a clamped typing time is logged";
    }
    // Converting an infinite float to an integer is undefined in C++, so an infinite time has to
    // be caught first and gives 0.
    EXPECT_EQ(TextInstruction::ChannelOffset(std::numeric_limits<float>::infinity(), 20, 10, channel), 0);
}

// On the chat screen, a line whose zero channel holds the chat paused for a second: channel -1 runs
// during the parse, channel -2 on its own clock through the pause, channel 1 only once the zero channel
// has ended, and then after its interval.
TEST_F(ChatChannelsTest, TimedParseRunsChannelsOnTheirClocks) {
    WriteTable("T", {{1, "周砚", 2,
                      "0123456789%-1,S,PlayBGM,1%%-2,S,PlayBGM,2%%0,Z,Wait,1000%%1,S,PlayBGM,3%0123456789", -1}});
    Chat().StartChat(ChatType::Conversation, "T", 1);
    StepFrames(1);
    EXPECT_TRUE(Called("PlayBGM(1)"));
    EXPECT_FALSE(Called("PlayBGM(2)"));
    StepSeconds(0.3); // past channel -2's 500/3000 s
    EXPECT_EQ(Chat().moduleState(), ModuleState::Pause);
    EXPECT_TRUE(Called("PlayBGM(2)")) << "channel -2 runs while the chat is paused";
    const int typed = Screen().typedCharacters();
    StepSeconds(0.5);
    EXPECT_EQ(Screen().typedCharacters(), typed) << "the pause is real: typing stands still";
    EXPECT_FALSE(Called("PlayBGM(3)")) << "channel 1 waits for the zero channel";
    StepSeconds(0.3); // the zero channel's second is over at 1.0 s; channel 1's interval runs from there
    EXPECT_EQ(Chat().moduleState(), ModuleState::Start);
    EXPECT_FALSE(Called("PlayBGM(3)"));
    // The steps add up to about 1.1 s at the check above and 1.3 s after this one, and channel 1's
    // interval ends between them. Counted from the start of the line, it would already have ended
    // by the earlier check.
    StepSeconds(0.2);
    EXPECT_TRUE(Called("PlayBGM(3)"));
}

TEST_F(TextInstructionTest, ChannelAboveZeroWaitsForTheZeroChannel) {
    float time = 0;
    TextInstruction::SequenceMap sequences;
    (void)TextInstruction::ContentAnalysis(Line("%0,Z,Wait,1000%%1,S,PlayBGM,3%"), ModuleType::Chat, time, sequences);
    // The chat is locked as soon as the parse returns, before any frame is stepped. The steps
    // below reach 0.5 s, inside the 1000 ms wait, and then 1.2 s, past it.
    EXPECT_TRUE(ChatManager::Instance().lockChat);
    StepSeconds(0.5);
    EXPECT_FALSE(Called("PlayBGM(3)"));
    StepSeconds(0.7);
    EXPECT_TRUE(Called("PlayBGM(3)"));
    EXPECT_FALSE(ChatManager::Instance().lockChat);
    EXPECT_TRUE(Called("Next()"));
}

// A negative wait asks the stage for its background event's duration (measured on a stage in
// BackGroundEventTest.TheScriptWaitsOnTheEventsTime); with no stage the answer is 0 and the line goes on
// after a frame instead of waiting for ever.
TEST_F(TextInstructionTest, ANegativeWaitWithoutAStageGoesOnAfterAFrame) {
    float time = 0;
    TextInstruction::SequenceMap sequences;
    (void)TextInstruction::ContentAnalysis(Line("%0,A,BGEventListener,7%%0,S,StopBGM%"), ModuleType::Chat, time,
                                           sequences);
    EXPECT_TRUE(Called("BGChangeEventListener(7)"));
    EXPECT_TRUE(Called("BGChangeEventTime(7)"));
    EXPECT_FALSE(Called("StopBGM()"));
    StepFrames(3);
    EXPECT_TRUE(Called("StopBGM()"));
}

struct EndCase {
    const char* name;
    const char* raw;
    bool secoundContent;
    bool resumed;        // lock cleared at the end
    const char* advance; // "Next()", "CallChatFuncSkipAuto(0,false)" or "" for neither
};

// Rows that differ in one detail show what decides the ending. FreeDialogIn with the name a stops
// skip and auto, while the number 403 moves on with Next(). A skill check holds the lock only when
// secoundContent is on. The row with LoadDay as plain text has StopBGM as its only instruction,
// yet it stays locked like a real day load, so the word in the text is enough.
const EndCase kEnds[] = {
    {"text", "你好%0,S,StopBGM%", true, true, ""},
    {"no text", "%0,S,StopBGM%", true, true, "Next()"},
    {"Next text", "%0,S,StopBGM%%0,Z,Next%", true, true, "Next()"},
    {"flag check", "%0,F,CheckFlag,1,=,0,5%", true, true, ""},
    {"day load", "%0,O,LoadDay,-1%", true, false, ""},
    {"crushing day load", "%0,O,LoadCrushingDay,-1%", true, false, ""},
    {"LoadDay in shown text", "LoadDay%0,S,StopBGM%", true, false, ""},
    {"free dialog out only", "%0,D,FreeDialogOut,a%", true, true, "Next()"},
    {"free dialog in, name", "%0,D,FreeDialogIn,a,0,0%", true, true, "CallChatFuncSkipAuto(0,false)"},
    {"free dialog in, picture", "%0,D,FreeDialogIn,403,0,0%", true, true, "Next()"},
    {"san check", "%0,N,SanCheck,1,3,0,1d6,1d3,20%", true, false, "CallChatFuncSkipAuto(0,false)"},
    {"shown skill check", "%0,N,SkillJudgeFailed,1,2,10%", true, false, ""},
    {"silent skill check", "%0,N,SkillJudgeFailed,1,2,10%", false, true, "Next()"},
};

TEST_F(TextInstructionTest, EndOfLineBranches) {
    for (const EndCase& c : kEnds) {
        SCOPED_TRACE(c.name);
        GameSettingManager::Instance().secoundContent(c.secoundContent);
        ChatManager::Clear();
        calls.clear();
        float time = 0;
        TextInstruction::SequenceMap sequences;
        (void)TextInstruction::ContentAnalysis(Line(c.raw), ModuleType::Chat, time, sequences);
        // The ending comes after the line's instructions have run, so frames are stepped before
        // the lock and calls are read.
        StepFrames(30);
        EXPECT_EQ(!ChatManager::Instance().lockChat, c.resumed);
        const bool next = Called("Next()");
        const bool stop = Called("CallChatFuncSkipAuto(0,false)");
        // Both calls are compared in every row, so an empty advance requires that neither was
        // made.
        EXPECT_EQ(next, std::string(c.advance) == "Next()");
        EXPECT_EQ(stop, std::string(c.advance) == "CallChatFuncSkipAuto(0,false)");
    }
}

TEST_F(TextInstructionTest, ParseTimeEffectsNeverFireFromARedraw) {
    const data::ChatBase line = Line("%3,R,GameOver,2%%0,H,ModuleNoteQuestion,1,2,3,9,5,6,7,8%");
    // The bool decides whether instructions take effect. With false, neither the game-over flag
    // nor any call may appear; with true, even the channel 3 instruction runs without a frame
    // being stepped.
    EXPECT_EQ(TextInstruction::ContentAnalysis(line, false, ModuleType::Phone), "");
    EXPECT_FALSE(GameManager::Instance().isGameOver);
    EXPECT_TRUE(calls.empty());
    (void)TextInstruction::ContentAnalysis(line, true, ModuleType::Phone);
    EXPECT_TRUE(GameManager::Instance().isGameOver);
    EXPECT_TRUE(Called("CallPostNoteQuestion(1,2,3,9,5,6,7,8)"));
    EXPECT_TRUE(Called("GameOver(2)")) << "the untimed parse runs every instruction at once";
}

TEST_F(TextInstructionTest, ADroppedInstructionHasNoParseTimeEffect) {
    // Neither x nor 1.5 is a whole channel number, so each instruction is dropped with one error,
    // although its letter and name are valid.
    for (const char* content : {"%x,R,GameOver,3%", "%1.5,H,ModuleNoteQuestion,1,2,3,9,5,6,7,8%"}) {
        SCOPED_TRACE(content);
        GameManager::Instance().isGameOver = false;
        calls.clear();
        errors.clear();
        float time = 0;
        TextInstruction::SequenceMap sequences;
        (void)TextInstruction::ContentAnalysis(Line(content), ModuleType::Chat, time, sequences);
        EXPECT_FALSE(GameManager::Instance().isGameOver);
        // The message is evaluated only when the check fails, so front() is not reached on an
        // empty list.
        EXPECT_TRUE(calls.empty()) << calls.front();
        EXPECT_EQ(errors.size(), 1u);
    }
}

TEST_F(TextInstructionTest, GameOverFlagIsSetAtParseBeforeItsInterval) {
    GameManager::Instance().isGameOver = false;
    float time = 0;
    TextInstruction::SequenceMap sequences;
    (void)TextInstruction::ContentAnalysis(Line("一二三四%3,R,GameOver,Good1%"), ModuleType::Chat, time, sequences);
    EXPECT_TRUE(GameManager::Instance().isGameOver);
    EXPECT_FALSE(Called("GameOver(Good1)"));
}

} // namespace
} // namespace game
