/*
 * Runs script lines through TextInstruction::TextAnalysis and checks the instructions that come
 * back, the text left over and the errors logged. Calling an instruction's action then leaves an
 * entry in calls, such as "FlagAdd(10,2)", which is compared as plain text. A table covers
 * accepted lines and their waits; separate tests cover rejected lines, silently dropped ones, the
 * second content setting and state carried from one dialog to the next. The loops that compare
 * calls or count errors for each line clear those lists first, since they persist from one parse
 * to the next.
 */
#include <gtest/gtest.h>

#include "framework/modules/GameManager.h"
#include "story/script/ScriptCommands.h"
#include "story/script/ScriptTestSupport.h"

namespace game {
namespace {

using testing::ScriptFixture;

// One accepted line with its expected outcome. The loop adds the channel and the percent signs, so
// "A,BGChange,9" is parsed as "%1,A,BGChange,9%". operation shows the arguments after conversion:
// the colour ff0000ff appears as 1/0/0/1, two hex digits to a component, with ff as 1.
struct CommandCase {
    const char* instruction; // without the channel
    const char* operation;   // what reached the façade first
    // Can be negative: BGEventListener waits for its negated id, so id 12 gives -12.
    int wait;
};

// One row per command word (and per argument form that changes the result).
constexpr CommandCase kCommands[] = {
    {"A,BGFade,ff0000ff,300", "BGFade(1/0/0/1,300)", 300},
    {"A,BGChangeFade,00000000,5,400", "BGChangeFade(0/0/0/0,5,400)", 400},
    {"A,BGChangeFadeLoop,000000ff,6,700", "BGChangeFadeLoop(0/0/0/1,6,700)", 700},
    {"A,BGChangeCrossFade,7,800", "BGChangeCrossFade(7,800)", 800},
    {"A,BGScroll,in,45.5,900", "BGScroll(in,45.5,900)", 900},
    {"A,BGChangeScroll,out,90,3,1000", "BGChangeScroll(out,90,3,1000)", 1000},
    {"A,BGChangeScrollLoop,30,4,1100", "BGChangeScrollLoop(30,4,1100)", 1100},
    {"A,BGChangeCrossScroll,0.5,30,4,1200", "BGChangeCrossScroll(0.5,30,4,1200)", 1200},
    {"A,BGChange,9", "BGChange(9)", 0},
    {"A,BGHide,1,0", "BGHide(1,0,true)", 0},
    {"A,BGChangeWormhole,12", "BGChangeWormhole(12)", 5500},
    {"A,BGEventListener,12", "BGChangeEventListener(12)", -12},
    {"B,FilterChange,2,Mask,ff0000ff-300", "FilterChange(2,Mask,ff0000ff-300)", 0},
    {"B,FilterChange,2,Gray", "FilterChange(2,Gray,)", 0},
    {"B,FilterReset,2,600", "FilterReset(2,600)", 600},
    {"C,CharaExpClear", "CharaExpClear()", 300},
    {"C,CharaExpChange,12-3", "CharaExpChange(12-3)", 0},
    {"C,CharaExpReplace,12-3,2,1,400", "CharaExpReplace(12-3,2,1,400)", 400},
    {"C,CharaExpMoveIn,12-3,90,2,0,500", "CharaExpMoveIn(12-3,90,2,0,500)", 500},
    {"C,CharaExpMoveOut,12-3,180,0.5,600", "CharaExpMoveOut(12-3,180,0.5,600)", 600},
    {"C,CharaExpFlip,12-3,x,1", "CharaExpFlip(12-3,x,1)", 0},
    {"C,CharaExpMove,12-3,2,Linear,700", "CharaExpMove(12-3,2,Linear,,700)", 700},
    {"C,CharaExpMove,12-3,2,Shake,5-5,700", "CharaExpMove(12-3,2,Shake,5-5,700)", 700},
    {"C,CharaExpScale,12-3,2,2,300", "CharaExpScale(12-3,2,2,300)", 300},
    {"C,CharaExpRotate,12-3,2,0,90,0,300", "CharaExpRotate(12-3,2,0,90,0,300)", 300},
    {"C,CharaCloseupIn,12,0.25,0.75", "CallFaceCloseUpIn(12,0.25,0.75)", 0},
    {"C,CharaCloseupOut,12", "CallFaceCloseUpOut(12)", 0},
    {"D,FreeDialogIn,intro,0.5,0.5", "CallFreeDialogIn(intro,0.5,0.5)", 300},
    {"D,FreeDialogIn,405,0.5,0.5", "CallFreeDialogIn(405,0.5,0.5)", 300},
    {"D,FreeDialogIn,403,0.5,0.5", "CallFreeDialogIn(403,0.511,0.5315)", 300},
    {"D,FreeDialogIn,302,0.5,0.5", "CallFreeDialogIn(302,0.454,0.49)", 300},
    {"D,FreeDialogIn2,intro,0.5,0.5", "CallFreeDialogIn2(intro,0.5,0.5)", 300},
    {"D,FreeDialogIn3,intro,0.5,0.5", "CallFreeDialogIn3(intro,0.5,0.5)", 300},
    {"D,FreeDialogInSystem,sys,0.5,0.5", "CallFreeDialogSystemIn(sys,0.5,0.5)", 0},
    {"D,FreeDialogOut,intro", "CallFreeDialogOut(intro)", 300},
    {"D,CompatibleDialog,Title,a,b", "CallCompatibleDialog(Title,a,b)", 1500},
    {"E,PopNoteClueGet,5,1", "CallUnlockNoteClue(5)", 0},
    {"E,PopNoteClueChange,5,6,1", "CallUpdateNoteClue(5,6)", 0},
    {"E,PopNoteQuestionGet,7,1", "CallUnlockNoteQuestion(7)", 0},
    {"F,FlagSet,10,5", "FlagSet(10,5)", 0},
    {"F,FlagAdd,10,2", "FlagAdd(10,2)", 0},
    {"F,FlagSub,10,2", "FlagSub(10,2)", 0},
    {"F,FlagInverse,10", "FlagInverse(10)", 0},
    {"F,CheckFlag,10,>=,3,42", "FlagCheckState(4,>=,10,3,42)", 0},
    {"G,PhoneIn,2,Phone_2,1", "CallPhoneMessage(2,Phone_2,1)", 500},
    {"G,PhonePopupIn,2,Phone_2,1", "CallPhoneMessagePopupIn(2,Phone_2,1)", 500},
    {"H,ModuleNoteQuestion,1,2,3,9,5,6,7,8", "CallPostNoteQuestion(1,2,3,9,5,6,7,8)", 0},
    {"H,ShowModule,Phone", "ShowModule(Phone)", 10},
    {"J,CalendarEventRegister,3,2", "CallCalendarEventRegister(3,2)", 0},
    {"J,CalendarEventCancel,3,2", "CallCalendarEventCancel(3,2)", 0},
    {"K,CameraMove,Shake,5-300", "CameraMove(Shake,5-300)", 0},
    {"K,CameraStopMove", "CameraStopMove()", 0},
    {"K,CameraReset", "CameraReset()", 0},
    {"L,ObserveOpen,3", "CallChatObserveOpen(3)", 0},
    {"L,ObserveClose", "CallChatObserveClose()", 0},
    {"L,ObserveOver,3", "CallChatObserveOver(3)", 0},
    {"M,RelationshipUnlockCharacter,4", "CallRelationShipUnlockCharacter(4)", 0},
    {"M,RelationshipUnlockEvent,4", "CallRelationShipUnlockEvent(4)", 0},
    {"M,RelationshipUnlockLinkP2P,4,friend", "CallRelationShipUnlockLinkP2P(4,friend)", 0},
    {"M,RelationshipUnlockLinkE2P,4,suspect", "CallRelationShipUnlockLinkE2P(4,suspect)", 0},
    {"M,SetCharacterLevel,1,2", "SetCharacterLevel(1,2)", 0},
    {"N,SkillJudgeRandom,1,2,10,11,12", "CallChoiseJudgeRandom(1,2,10,11,12)", 400},
    {"N,SkillJudgeSuccess,1,2,1,10", "CallChoiseJudgeSuccess(1,2,true,10)", 400},
    {"N,SkillJudgeSuccess,1,2,true,10", "CallChoiseJudgeSuccess(1,2,false,10)", 400},
    {"N,SkillJudgeFailed,1,2,10", "CallChoiseJudgeFailed(1,2,10)", 400},
    {"N,SkillJudgeBigFailed,1,2,5,10,bad", "CallChoiseJudgeBigFailed(1,2,5,10,bad)", 400},
    {"N,SanCheck,1,3,0,1d6,1d3,20", "CallSanCheck(1,3,false,1d6,1d3,20)", 7500},
    {"N,SanCheck,1,3,x,1d6,1d3,20", "CallSanCheck(1,3,true,1d6,1d3,20)", 7500},
    {"O,LoadDay,-1", "CallDay(-1)", 0},
    {"O,LoadCrushingDay,5", "CallCrushingDay(5)", 0},
    {"P,UnlockBook,3", "CallUnlockBook(3)", 0},
    {"Q,HideButton,1,1Phone", "CallHideButton(1,1Phone)", 0},
    {"R,GameOver,Good1", "GameOver(Good1)", 0},
    {"R,GameOver,3", "GameOver(3)", 0},
    {"R,SecoundPart,Part2,1", "SecoundPart(Part2,1)", 0},
    {"R,SaveAuto", "CallSaveAuto()", 0},
    {"R,SaveAuto2,7", "SaveToSlot(7)", 0},
    {"R,UnlockAchievement,1,2", "Achievement()", 0},
    {"S,PlayBGM,3", "PlayBGM(3)", 0},
    {"S,StopBGM", "StopBGM()", 0},
    {"S,SFXPlay,4,1", "PlaySFX(4,true)", 0},
    {"S,SFXPlay,4,2", "PlaySFX(4,false)", 0},
    {"S,SFXShut,4", "ShutSFX(4)", 0},
    {"Z,Wait,800", "Wait()", 800},
    {"Z,Next", "Next()", 0},
    {"Z,PlayTimeZoom,1,3", "PlayTimeZoom(1,3)", 0},
};

// Adds nothing to the fixture but gives these tests a suite name of their own. GoogleTest builds a
// fresh fixture object for each TEST_F.
class ScriptCommandsTest : public ScriptFixture {};

// The rows of letter N expect 400 and 7500, which they get only with the second content on. The
// test does not set this itself and relies on the state it starts in.
TEST_F(ScriptCommandsTest, EveryWordParsesWaitsAndReachesItsOperation) {
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(c.instruction);
        // All rows share one fixture object. Without this, calls.front() would still be the
        // operation of the first row.
        calls.clear();
        errors.clear();
        std::string content;
        int length = 0;
        // Channel 1: nothing runs during the parse except parse-time effects.
        TextInstruction::InstructionMap map =
            TextInstruction::TextAnalysis(std::string("%1,") + c.instruction + "%", ModuleType::Chat, content, length);
        // An ASSERT, because At(0) below needs an entry. A failure leaves the whole test, so later
        // rows are not tried; the trace names the row that failed.
        ASSERT_EQ(map.size(), 1u);
        EXPECT_TRUE(errors.empty());
        const TextInstruction::Instruction& instruction = map.At(0).second;
        EXPECT_EQ(instruction.channel, 1);
        EXPECT_EQ(instruction.time, c.wait);
        // The stored content keeps the channel but not the percent signs, as in "1,S,PlayBGM,3".
        EXPECT_EQ(instruction.content, std::string("1,") + c.instruction);
        ASSERT_TRUE(instruction.action);
        // The parse has only prepared the action; the façade is reached here.
        instruction.action();
        ASSERT_FALSE(calls.empty());
        // Only the first entry is compared. LoadDay clears the stage before it calls the day, yet
        // its first entry is CallDay(-1), so the clearing does not show up in calls.
        EXPECT_EQ(calls.front(), c.operation);
    }
}

TEST_F(ScriptCommandsTest, EveryWordHasARowAndEveryLetterItsHandler) {
    // 34 of these rows come from the J to Z table. The total has to be changed whenever a command
    // is added or removed.
    EXPECT_EQ(ScriptCommands::All().size(), 77u);
    for (const ScriptCommandRow& row : ScriptCommands::All()) {
        // The letter is a single char without a terminator, so the view is given its length of 1
        // explicitly.
        EXPECT_NE(ScriptCommands::FindLetter(std::string_view(&row.letter, 1)), nullptr) << row.word;
        // Compares addresses, not contents. The lookup returns one row for a letter and word, so
        // if a pair were listed twice, one of its two rows would differ from the result.
        EXPECT_EQ(ScriptCommands::FindCommand(row.letter, row.word), &row) << row.word << " is listed twice";
    }
    EXPECT_EQ(ScriptCommands::FindLetter("I"), nullptr);
    // A has a handler, but a longer text that merely starts with A must not find it.
    EXPECT_EQ(ScriptCommands::FindLetter("AB"), nullptr);
}

TEST_F(ScriptCommandsTest, MalformedArgumentsAreLoggedAndDropped) {
    // Mostly near misses of accepted lines: "G,PhoneIn,two,Phone_2,1" differs from a row of
    // kCommands only in its id. The last time, 99999999999, is beyond the int maximum of
    // 2147483647.
    constexpr const char* kMalformed[] = {
        "A,BGFade,red,300",                   // not a colour
        "A,BGFade,ff0000ff",                  // missing time
        "A,BGEventListener,-2147483648",      // its wait, the negated id, has no int
        "A,BGScroll,in,left,300",             // angle not a number
        "A,BGScroll,in,nan,300",              // read as a number, yet not one
        "D,FreeDialogIn,a,inf,0",             // an endless position
        "C,CharaExpMoveIn,12-3,1.5,2,0,500",  // an int-as-float written as a float
        "E,PopNoteClueGet,5,x",               // the unused count must still be an integer
        "F,CheckFlag,10,=,3",                 // missing skip line
        "G,PhoneIn,two,Phone_2,1",            // character id
        "H,ModuleNoteQuestion,1,2,3,9,5,6,7", // seven of eight
        "N,SkillJudgeSuccess,1,2,1",          // missing jump
        "R,GameOver,bad",                     // neither Good1 nor a number
        "R,UnlockAchievement,1,x",            // does nothing, still checked
        "S,SFXPlay,4",                        // missing loop
        "Z,Wait,",                            // empty time
        "Z,Wait,99999999999",                 // out of range
    };
    GameSettingManager::Instance().secoundContent(false); // keeps the text of lines with checks
    for (const char* instruction : kMalformed) {
        SCOPED_TRACE(instruction);
        // Needed for the count of exactly one error below, which applies to each line by itself.
        errors.clear();
        calls.clear();
        std::string content;
        int length = 0;
        auto map =
            TextInstruction::TextAnalysis(std::string("a%0,") + instruction + "%b", ModuleType::Chat, content, length);
        EXPECT_TRUE(map.empty());
        // The letters a and b stand directly around the instruction, so "ab" proves that a
        // rejected instruction is still cut out of the text together with its percent signs.
        EXPECT_EQ(content, "ab");
        // One bad argument must give one message, not a chain of them. The ASSERT also guards the
        // errors[0] accesses that follow.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("__指令格式有问题___"), std::string::npos) << errors[0];
        // The message has to quote the instruction, so that the faulty line can be found in the
        // script.
        EXPECT_NE(errors[0].find(instruction), std::string::npos) << errors[0];
        EXPECT_TRUE(calls.empty()) << "a malformed instruction has no parse-time effect";
    }
    // "R,GameOver,bad" was among the lines. Its flag is set only after the arguments have been
    // accepted, so it must still be false.
    EXPECT_FALSE(GameManager::Instance().isGameOver);
}

// Unlike malformed arguments, these cases leave no error behind, only an empty map.
TEST_F(ScriptCommandsTest, UnknownWordsAndCommandsThatAreOffAreDroppedSilently) {
    GameSettingManager::Instance().secoundContent(false);
    // "Nope" is no word of letter A. CompatibleDialog is accepted with these same arguments in
    // kCommands, so here the setting alone drops it. ShowModule is a known word too, and takes
    // "Phone" there.
    for (const char* instruction : {"A,Nope,1", "H,ShowModule,Calendar", "D,CompatibleDialog,Title,a,b"}) {
        SCOPED_TRACE(instruction);
        std::string content;
        int length = 0;
        auto map =
            TextInstruction::TextAnalysis(std::string("%0,") + instruction + "%", ModuleType::Chat, content, length);
        EXPECT_TRUE(map.empty());
    }
    // Stands after the loop and errors is not cleared in between, so this one check covers all
    // three lines.
    EXPECT_TRUE(errors.empty());
}

// The same two lines wait 400 and 7500 in kCommands. With the setting off the wait falls to 0, but
// the instruction stays in the map and is not dropped.
TEST_F(ScriptCommandsTest, ChecksWaitOnlyWithTheSecondContent) {
    GameSettingManager::Instance().secoundContent(false);
    for (const char* instruction : {"N,SkillJudgeRandom,1,2,10,11,12", "N,SanCheck,1,3,0,1d6,1d3,20"}) {
        std::string content;
        int length = 0;
        auto map =
            TextInstruction::TextAnalysis(std::string("%0,") + instruction + "%", ModuleType::Chat, content, length);
        ASSERT_EQ(map.size(), 1u) << instruction;
        EXPECT_EQ(map.At(0).second.time, 0) << instruction;
    }
}

// The first value recorded stands for the module type: 4 for the Chat parses in kCommands, 3 for
// this Phone parse. The action runs after TextAnalysis has returned, so it must have kept the type
// itself.
TEST_F(ScriptCommandsTest, FlagCheckKeepsTheModuleTypeOfItsParse) {
    std::string content;
    int length = 0;
    auto map = TextInstruction::TextAnalysis("%1,F,CheckFlag,10,=,0,42%", ModuleType::Phone, content, length);
    ASSERT_EQ(map.size(), 1u);
    map.At(0).second.action();
    // The order differs from the script's: "10,=,0,42" arrives with the comparison sign ahead of
    // the flag number.
    EXPECT_EQ(calls.front(), "FlagCheckState(3,=,10,0,42)");
}

TEST_F(ScriptCommandsTest, FreeDialogTextureFlagCorrectsLaterDialogsOfTheLineOnly) {
    // An integer id on FreeDialogIn2 sets the flag; the FreeDialogIn after it is then corrected by its id.
    std::string content;
    int length = 0;
    // Three instructions in a row: the id 403 has a correction of its own, the integer 7 on
    // FreeDialogIn2 sets the flag, and "name" is not a number.
    auto map = TextInstruction::TextAnalysis("%1,D,FreeDialogIn,403,0.5,0.5%%1,D,FreeDialogIn2,7,0,0%"
                                             "%1,D,FreeDialogIn,name,0.5,0.5%",
                                             ModuleType::Chat, content, length);
    // No text separates the three, so they share one text position; none may replace another in
    // the map.
    ASSERT_EQ(map.size(), 3u);
    for (auto& [key, instruction] : map)
        instruction.action();
    // The correction moves 0.5 and 0.5 to 0.511 and 0.5315, as it does for 403 on a line of its
    // own.
    EXPECT_EQ(calls[0], "CallFreeDialogIn(403,0.511,0.5315)");
    // Index 2 relies on the actions running in script order with one entry each. "name" keeps 0.5
    // and 0.5 although the flag was set before it.
    EXPECT_EQ(calls[2], "CallFreeDialogIn(name,0.5,0.5)");
    // The flag is a static member and outlives the parse; the later dialog with a non-numeric id
    // has not cleared it.
    EXPECT_TRUE(TextInstruction::dialogIsTexture);
}

} // namespace
} // namespace game
