// Command words of the letters J to Z: calendar events, camera, observation, relationship map and
// character levels, skill and sanity checks, day loads, books, hub buttons, game control, sound and
// the timer commands.
#include <array>

#include "framework/modules/GameManager.h"
#include "stage/chat/ChatManager.h"
#include "story/script/CallManager.h"
#include "story/script/ScriptCommands.h"

namespace game {

namespace {

// Fetches the façade anew at each use, so no command struct keeps a pointer to it and the structs
// hold nothing but their parsed arguments.
CallManager& Call() {
    return CallManager::Instance();
}

// Letter J: calendar events, by script day and stage.

struct CalendarEventRegister {
    // Pattern shared by the command structs: kLetter and kWord name the command, Read fills the
    // fields from the script text, Wait gives the wait that the parsed instruction carries, and
    // Run hands the fields to the façade later, when the instruction's action is called. Nothing
    // is virtual, so detail::Row must be given the concrete type. "J,CalendarEventRegister,3,2"
    // yields dayid 3 and stageid 2, waits 0 and ends in CallCalendarEventRegister(3, 2).
    static constexpr char kLetter = 'J';
    static constexpr std::string_view kWord = "CalendarEventRegister";
    int32_t dayid = 0, stageid = 0;
    // The arguments are taken in script order, and && stops at the first one that fails. A false
    // result drops the whole instruction, so Run does not see a half-filled command. Swapping two
    // reads of the same type would still compile and accept the same lines, but exchange their
    // values.
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("dayid", dayid) && a.Int("stageid", stageid); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().CallCalendarEventRegister(dayid, stageid); }
};

// Takes letter, fields, Read and Wait from the base and hides only kWord and Run. The new kWord is
// essential: without it the inherited word would be registered a second time and this command
// would have no word of its own.
struct CalendarEventCancel : CalendarEventRegister {
    static constexpr std::string_view kWord = "CalendarEventCancel";
    void Run() const { Call().CallCalendarEventCancel(dayid, stageid); }
};

// Letter K: camera.

struct CameraMove {
    static constexpr char kLetter = 'K';
    static constexpr std::string_view kWord = "CameraMove";
    // Both parts stay text: in "K,CameraMove,Shake,5-300" func is "Shake" and param is "5-300",
    // handed on whole instead of being split at the dash.
    std::string func, param;
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Text("func", func) && a.Text("param", param); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().CameraMove(func, param); }
};

struct CameraStopMove {
    static constexpr char kLetter = 'K';
    static constexpr std::string_view kWord = "CameraStopMove";
    // Returns true without looking at the arguments, because the command has none to fill.
    bool Read(ScriptArgs&, ScriptParseContext&) { return true; }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().CameraStopMove(); }
};

// Derives from CameraStopMove to reuse its empty Read and zero wait, not to stop a move first:
// this Run hides the base version and makes the CameraReset call alone.
struct CameraReset : CameraStopMove {
    static constexpr std::string_view kWord = "CameraReset";
    void Run() const { Call().CameraReset(); }
};

// Letter L: observation mode.

struct ObserveOpen {
    static constexpr char kLetter = 'L';
    static constexpr std::string_view kWord = "ObserveOpen";
    int32_t id = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("id", id); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().CallChatObserveOpen(id); }
};

// Takes no id, unlike ObserveOpen and ObserveOver, and so stands apart instead of deriving from
// ObserveOpen.
struct ObserveClose {
    static constexpr char kLetter = 'L';
    static constexpr std::string_view kWord = "ObserveClose";
    bool Read(ScriptArgs&, ScriptParseContext&) { return true; }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().CallChatObserveClose(); }
};

struct ObserveOver : ObserveOpen {
    static constexpr std::string_view kWord = "ObserveOver";
    void Run() const { Call().CallChatObserveOver(id); }
};

// Letter M: relationship map and character levels.

struct RelationshipUnlockCharacter {
    static constexpr char kLetter = 'M';
    static constexpr std::string_view kWord = "RelationshipUnlockCharacter";
    int32_t id = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("id", id); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().CallRelationShipUnlockCharacter(id); }
};

// Reads the same single id as the base, but 4 goes to CallRelationShipUnlockEvent instead of the
// character call.
struct RelationshipUnlockEvent : RelationshipUnlockCharacter {
    static constexpr std::string_view kWord = "RelationshipUnlockEvent";
    void Run() const { Call().CallRelationShipUnlockEvent(id); }
};

struct RelationshipUnlockLinkP2P {
    static constexpr char kLetter = 'M';
    static constexpr std::string_view kWord = "RelationshipUnlockLinkP2P";
    int32_t id = 0;
    // Kept as the script's own word, such as "friend" in "4,friend". It is not compared with a
    // list of states here; what Text accepts goes on to the façade unchanged.
    std::string relationshipState;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        return a.Int("id", id) && a.Text("relationshipState", relationshipState);
    }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().CallRelationShipUnlockLinkP2P(id, relationshipState); }
};

// The word alone separates this from the P2P form; the arguments and their order are the same.
struct RelationshipUnlockLinkE2P : RelationshipUnlockLinkP2P {
    static constexpr std::string_view kWord = "RelationshipUnlockLinkE2P";
    void Run() const { Call().CallRelationShipUnlockLinkE2P(id, relationshipState); }
};

struct SetCharacterLevel {
    static constexpr char kLetter = 'M';
    static constexpr std::string_view kWord = "SetCharacterLevel";
    int32_t id = 0, levelID = 0;
    // Both values are integers, so position alone tells them apart: "1,2" means id 1 and levelID
    // 2.
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("id", id) && a.Int("levelID", levelID); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().SetCharacterLevel(id, levelID); }
};

// Letter N: skill and sanity checks. Their waits apply only with the second content on; without it
// the checks are silent and wait nothing.

struct JudgeWait {
    // Base of the four SkillJudge commands, giving them their letter and wait. It has no kWord,
    // Read or Run and so cannot be a row of its own. SanCheck does not derive from it, since its
    // wait is longer.
    static constexpr char kLetter = 'N';
    // The setting comes from the parse context, so the wait is settled while the line is parsed.
    // The Run methods do not look at the setting and call the façade either way.
    int32_t Wait(const ScriptParseContext& context) const { return context.secoundContent ? 400 : 0; }
};

struct SkillJudgeRandom : JudgeWait {
    static constexpr std::string_view kWord = "SkillJudgeRandom";
    int32_t charaid = 0, skillid = 0, bsjumpNum = 0, sjumpNum = 0, fjumpNum = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        // "1,2,10,11,12" gives charaid 1, skillid 2, bsjumpNum 10, sjumpNum 11 and fjumpNum 12.
        // All five are required, and Read cannot notice jump numbers written in the wrong order.
        return a.Int("charaid", charaid) && a.Int("skillid", skillid) && a.Int("bsjumpNum", bsjumpNum) &&
               a.Int("sjumpNum", sjumpNum) && a.Int("fjumpNum", fjumpNum);
    }
    void Run() const { Call().CallChoiseJudgeRandom(charaid, skillid, bsjumpNum, sjumpNum, fjumpNum); }
};

struct SkillJudgeSuccess : JudgeWait {
    static constexpr std::string_view kWord = "SkillJudgeSuccess";
    int32_t charaid = 0, skillid = 0, jumpnum = 0;
    bool isbigSuccess = false;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        // The flag is true for the text "1" and false for other text, so "true" gives false and is
        // no parse error. It stands before the jump number: "1,2,1,10" means a big success with
        // jumpnum 10.
        return a.Int("charaid", charaid) && a.Int("skillid", skillid) &&
               a.Flag("isbigSuccess", "1", false, isbigSuccess) && a.Int("jumpnum", jumpnum);
    }
    void Run() const { Call().CallChoiseJudgeSuccess(charaid, skillid, isbigSuccess, jumpnum); }
};

struct SkillJudgeFailed : JudgeWait {
    static constexpr std::string_view kWord = "SkillJudgeFailed";
    int32_t charaid = 0, skillid = 0, jumpnum = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        return a.Int("charaid", charaid) && a.Int("skillid", skillid) && a.Int("jumpnum", jumpnum);
    }
    void Run() const { Call().CallChoiseJudgeFailed(charaid, skillid, jumpnum); }
};

struct SkillJudgeBigFailed : JudgeWait {
    static constexpr std::string_view kWord = "SkillJudgeBigFailed";
    int32_t charaid = 0, skillid = 0, min = 0, jumpNum = 0;
    std::string resultContent;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        // min comes before jumpNum, and the text comes last: "1,2,5,10,bad" gives min 5, jumpNum
        // 10 and resultContent "bad".
        return a.Int("charaid", charaid) && a.Int("skillid", skillid) && a.Int("min", min) &&
               a.Int("jumpNum", jumpNum) && a.Text("resultContent", resultContent);
    }
    void Run() const { Call().CallChoiseJudgeBigFailed(charaid, skillid, min, jumpNum, resultContent); }
};

struct SanCheck {
    static constexpr char kLetter = 'N';
    static constexpr std::string_view kWord = "SanCheck";
    int32_t characterID = 0, san = 0, result = 0;
    bool resultSan = false;
    // Dice expressions such as "1d6" and "1d3" are not interpreted here; the façade receives them
    // as text.
    std::string xdy1, xdy2;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        // The flag works the other way round from SkillJudgeSuccess: "0" gives false and other
        // text, such as "x", gives true. result is read last although it is declared beside the
        // other numbers, so in "1,3,0,1d6,1d3,20" it is the 20 and san is the 3.
        return a.Int("characterID", characterID) && a.Int("san", san) && a.Flag("resultSan", "0", true, resultSan) &&
               a.Text("xdy1", xdy1) && a.Text("xdy2", xdy2) && a.Int("result", result);
    }
    int32_t Wait(const ScriptParseContext& context) const { return context.secoundContent ? 7500 : 0; }
    void Run() const { Call().CallSanCheck(characterID, san, resultSan, xdy1, xdy2, result); }
};

// Letter O: day loads. The stage is cleared without fading first.

struct LoadDay {
    static constexpr char kLetter = 'O';
    static constexpr std::string_view kWord = "LoadDay";
    int32_t dayid = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("dayid", dayid); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const {
        // Belongs to the action and not to the parse, so the stage keeps its expressions until the
        // instruction runs. It has to come before CallDay, or the day would be called with the old
        // expressions still there. Read sets no lower bound on dayid: -1 is accepted and passed
        // on.
        ChatManager::Instance().ClearExpression(false);
        Call().CallDay(dayid);
    }
};

struct LoadCrushingDay : LoadDay {
    static constexpr std::string_view kWord = "LoadCrushingDay";
    void Run() const {
        // Repeated because this Run hides LoadDay::Run. Calling the base version for its clearing
        // would also trigger CallDay.
        ChatManager::Instance().ClearExpression(false);
        Call().CallCrushingDay(dayid);
    }
};

// Letter P: books.

struct UnlockBook {
    static constexpr char kLetter = 'P';
    static constexpr std::string_view kWord = "UnlockBook";
    int32_t bookid = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("bookid", bookid); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().CallUnlockBook(bookid); }
};

// Letter Q: hub buttons.

struct HideButton {
    static constexpr char kLetter = 'Q';
    static constexpr std::string_view kWord = "HideButton";
    int32_t state = 0;
    std::string btnName;
    // "1,1Phone" gives state 1 and btnName "1Phone": the second digit belongs to the name. The
    // state goes on as a number and is not narrowed to a bool.
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("state", state) && a.Text("btnName", btnName); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().CallHideButton(state, btnName); }
};

// Letter R: game control.

// "Good1" or the number of a bad ending. The game-over flag is set while the line is parsed, so the
// chat's automatic save is refused from then on.
struct GameOver {
    static constexpr char kLetter = 'R';
    static constexpr std::string_view kWord = "GameOver";
    std::string overtype;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        if (!a.Text("overtype", overtype)) return false;
        int32_t ending = 0;
        // "Good1" is compared as text first because it is no number. ParseInt serves as a check
        // only: ending is thrown away and overtype itself goes on, so "3" reaches the façade as
        // the text "3".
        if (overtype == "Good1" || ScriptCommands::ParseInt(overtype, ending)) return true;
        // Reports the argument, the reason and the offending text. A line such as "GameOver,bad"
        // ends here, is logged once and is dropped.
        return a.Reject("overtype", "is neither Good1 nor an ending number", overtype);
    }
    void OnParse(ScriptParseContext& context) const {
        // Happens only for a line that Read has accepted, and only when the parse is allowed to
        // have effects; a parse with effects off leaves the flag as it was.
        if (context.effects) GameManager::Instance().isGameOver = true;
    }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().GameOver(overtype); }
};

struct SecoundPart {
    static constexpr char kLetter = 'R';
    static constexpr std::string_view kWord = "SecoundPart";
    std::string dataName;
    int32_t startID = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Text("dataName", dataName) && a.Int("startID", startID); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().SecoundPart(dataName, startID); }
};

struct SaveAuto {
    static constexpr char kLetter = 'R';
    static constexpr std::string_view kWord = "SaveAuto";
    bool Read(ScriptArgs&, ScriptParseContext&) { return true; }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().CallSaveAuto(); }
};

// The one command that does not go through the façade's own logic: a silent save to a named slot.
struct SaveAuto2 {
    static constexpr char kLetter = 'R';
    static constexpr std::string_view kWord = "SaveAuto2";
    int32_t ID = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("ID", ID); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    // The slot is addressed by text, so the number is turned back into a string: ID 7 saves to
    // slot "7".
    void Run() const { Call().SaveToSlot(std::to_string(ID)); }
};

struct UnlockAchievement {
    static constexpr char kLetter = 'R';
    static constexpr std::string_view kWord = "UnlockAchievement";
    int32_t first = 0, second = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("first", first) && a.Int("second", second); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().Achievement(); }
};

// Letter S: sound.

struct PlayBGM {
    static constexpr char kLetter = 'S';
    static constexpr std::string_view kWord = "PlayBGM";
    int32_t soundid = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("soundid", soundid); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().PlayBGM(soundid); }
};

struct StopBGM {
    static constexpr char kLetter = 'S';
    static constexpr std::string_view kWord = "StopBGM";
    bool Read(ScriptArgs&, ScriptParseContext&) { return true; }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().StopBGM(); }
};

struct SFXPlay {
    static constexpr char kLetter = 'S';
    static constexpr std::string_view kWord = "SFXPlay";
    int32_t soundid = 0, loop = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("soundid", soundid) && a.Int("loop", loop); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    // Only 1 asks for looping. loop is read as an integer and not through Flag, so a missing value
    // is rejected, while 2 is accepted and passes false.
    void Run() const { Call().PlaySFX(soundid, loop == 1); }
};

struct SFXShut {
    static constexpr char kLetter = 'S';
    static constexpr std::string_view kWord = "SFXShut";
    // An effect is shut by its id, whereas StopBGM needs none.
    int32_t soundid = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("soundid", soundid); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().ShutSFX(soundid); }
};

// Letter Z: timer commands.

// Exists for its wait.
struct WaitTimer {
    static constexpr char kLetter = 'Z';
    // The script word is "Wait", but the struct cannot have that name: C++ does not let an
    // ordinary member function share the name of its class, and Wait is a method the commands
    // need.
    static constexpr std::string_view kWord = "Wait";
    int32_t time = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("time", time); }
    // The only wait in these commands that comes from the script: "Z,Wait,800" gives 800. An empty
    // time or one too large for an int, such as 99999999999, already fails in Read.
    int32_t Wait(const ScriptParseContext&) const { return time; }
    void Run() const { Call().Wait(); }
};

struct Next {
    static constexpr char kLetter = 'Z';
    static constexpr std::string_view kWord = "Next";
    bool Read(ScriptArgs&, ScriptParseContext&) { return true; }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().Next(); }
};

struct PlayTimeZoom {
    static constexpr char kLetter = 'Z';
    static constexpr std::string_view kWord = "PlayTimeZoom";
    int32_t startStage = 0, endStage = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        return a.Int("startStage", startStage) && a.Int("endStage", endStage);
    }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().PlayTimeZoom(startStage, endStage); }
};

// A struct has no effect on scripts until it has a row here. The array size is deduced from the
// list, so a new command needs its struct, its row and a higher total in the row count test. Being
// constexpr, the table is built at compile time, so what Row takes from a struct must be constant
// too.
constexpr std::array kRows = {
    detail::Row<CalendarEventRegister>(),
    detail::Row<CalendarEventCancel>(),
    detail::Row<CameraMove>(),
    detail::Row<CameraStopMove>(),
    detail::Row<CameraReset>(),
    detail::Row<ObserveOpen>(),
    detail::Row<ObserveClose>(),
    detail::Row<ObserveOver>(),
    detail::Row<RelationshipUnlockCharacter>(),
    detail::Row<RelationshipUnlockEvent>(),
    detail::Row<RelationshipUnlockLinkP2P>(),
    detail::Row<RelationshipUnlockLinkE2P>(),
    detail::Row<SetCharacterLevel>(),
    detail::Row<SkillJudgeRandom>(),
    detail::Row<SkillJudgeSuccess>(),
    detail::Row<SkillJudgeFailed>(),
    detail::Row<SkillJudgeBigFailed>(),
    detail::Row<SanCheck>(),
    detail::Row<LoadDay>(),
    detail::Row<LoadCrushingDay>(),
    detail::Row<UnlockBook>(),
    detail::Row<HideButton>(),
    detail::Row<GameOver>(),
    detail::Row<SecoundPart>(),
    detail::Row<SaveAuto>(),
    detail::Row<SaveAuto2>(),
    detail::Row<UnlockAchievement>(),
    detail::Row<PlayBGM>(),
    detail::Row<StopBGM>(),
    detail::Row<SFXPlay>(),
    detail::Row<SFXShut>(),
    detail::Row<WaitTimer>(),
    detail::Row<Next>(),
    detail::Row<PlayTimeZoom>(),
};

} // namespace

// The span owns nothing: it points into kRows, whose static storage keeps the rows and their
// addresses valid for the whole run.
std::span<const ScriptCommandRow> ScriptCommands::RowsJToZ() {
    return kRows;
}

} // namespace game
