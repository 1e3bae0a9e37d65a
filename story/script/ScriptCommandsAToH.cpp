// Command words of the letters A to H: backgrounds, filters, characters, dialogs, notebook notices,
// flags, phone messages and the hub apps. Each record reads its arguments, names its wait and calls
// one operation of the façade when it runs.
#include <array>
#include <cstdint>
#include <string>

#include "framework/modules/ModuleTypes.h"
#include "story/script/CallManager.h"
#include "story/script/ScriptCommands.h"

namespace game {

namespace {

// Looked up at each use, so the records hold only their arguments and no pointer to the manager.
CallManager& Call() {
    return CallManager::Instance();
}

// Letter A: chat backgrounds.

struct BGFade {
    static constexpr char kLetter = 'A';
    static constexpr std::string_view kWord = "BGFade";
    engine::Color rgba;
    int32_t time = 0;
    // The && chain reads left to right and stops at the first failure, so its order is the
    // script's argument order. "ff0000ff,500" gives a red and a time of 500.
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Colour("rgba", rgba) && a.Int("time", time); }
    // The instruction waits as long as the fade it starts, so one number from the script drives
    // both.
    int32_t Wait(const ScriptParseContext&) const { return time; }
    void Run() const { Call().BGFade(rgba, time); }
};

// The background id sits between colour and time, both in the script and in the call.
struct BGChangeFade {
    static constexpr char kLetter = 'A';
    static constexpr std::string_view kWord = "BGChangeFade";
    engine::Color rgba;
    int32_t changeid = 0, time = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        return a.Colour("rgba", rgba) && a.Int("changeid", changeid) && a.Int("time", time);
    }
    int32_t Wait(const ScriptParseContext&) const { return time; }
    void Run() const { Call().BGChangeFade(rgba, changeid, time); }
};

// Takes the letter, Read and Wait from the base and hides kWord and Run. Nothing is virtual: Row
// and ParseCommand are instantiated with this type, so they pick the names declared here.
struct BGChangeFadeLoop : BGChangeFade {
    static constexpr std::string_view kWord = "BGChangeFadeLoop";
    void Run() const { Call().BGChangeFadeLoop(rgba, changeid, time); }
};

struct BGChangeCrossFade {
    static constexpr char kLetter = 'A';
    static constexpr std::string_view kWord = "BGChangeCrossFade";
    int32_t changeid = 0, time = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("changeid", changeid) && a.Int("time", time); }
    int32_t Wait(const ScriptParseContext&) const { return time; }
    void Run() const { Call().BGChangeCrossFade(changeid, time); }
};

struct BGScroll {
    static constexpr char kLetter = 'A';
    static constexpr std::string_view kWord = "BGScroll";
    // Handed on as written; an unexpected word is not refused during the parse.
    std::string inout;
    float angle = 0;
    int32_t time = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        return a.Text("inout", inout) && a.Float("angle", angle) && a.Int("time", time);
    }
    int32_t Wait(const ScriptParseContext&) const { return time; }
    void Run() const { Call().BGScroll(inout, angle, time); }
};

struct BGChangeScroll {
    static constexpr char kLetter = 'A';
    static constexpr std::string_view kWord = "BGChangeScroll";
    std::string inout;
    float angle = 0;
    int32_t changeid = 0, time = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        // The id comes after the angle and before the time. Swapping the two integers would still
        // parse, so a wrong order shows up only when the command runs.
        return a.Text("inout", inout) && a.Float("angle", angle) && a.Int("changeid", changeid) && a.Int("time", time);
    }
    int32_t Wait(const ScriptParseContext&) const { return time; }
    void Run() const { Call().BGChangeScroll(inout, angle, changeid, time); }
};

// Has no `inout` argument, so its first field is the angle. That is why it cannot share the Read
// of BGChangeScroll.
struct BGChangeScrollLoop {
    static constexpr char kLetter = 'A';
    static constexpr std::string_view kWord = "BGChangeScrollLoop";
    float angle = 0;
    int32_t changeid = 0, time = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        return a.Float("angle", angle) && a.Int("changeid", changeid) && a.Int("time", time);
    }
    int32_t Wait(const ScriptParseContext&) const { return time; }
    void Run() const { Call().BGChangeScrollLoop(angle, changeid, time); }
};

struct BGChangeCrossScroll {
    static constexpr char kLetter = 'A';
    static constexpr std::string_view kWord = "BGChangeCrossScroll";
    float value = 0, angle = 0;
    int32_t changeid = 0, time = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        // Both leading numbers may have decimals. Because they have the same type, only their
        // position tells them apart.
        return a.Float("value", value) && a.Float("angle", angle) && a.Int("changeid", changeid) && a.Int("time", time);
    }
    int32_t Wait(const ScriptParseContext&) const { return time; }
    void Run() const { Call().BGChangeCrossScroll(value, angle, changeid, time); }
};

struct BGChange {
    static constexpr char kLetter = 'A';
    static constexpr std::string_view kWord = "BGChange";
    int32_t changeid = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("changeid", changeid); }
    // There is no time argument, so the instruction adds no wait of its own.
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().BGChange(changeid); }
};

struct BGHide {
    static constexpr char kLetter = 'A';
    static constexpr std::string_view kWord = "BGHide";
    int32_t hidebg = 0, hidecharacter = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        return a.Int("hidebg", hidebg) && a.Int("hidecharacter", hidecharacter);
    }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    // The third argument is fixed to true here; a script can set only the first two.
    void Run() const { Call().BGHide(hidebg, hidecharacter, true); }
};

struct BGChangeWormhole {
    static constexpr char kLetter = 'A';
    static constexpr std::string_view kWord = "BGChangeWormhole";
    int32_t changeID = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("changeID", changeID); }
    // The script gives no time for this change, so the wait is a constant. It has to be kept in
    // step by hand with what BGChangeWormhole does.
    int32_t Wait(const ScriptParseContext&) const { return 5500; }
    void Run() const { Call().BGChangeWormhole(changeID); }
};

struct BGEventListener {
    static constexpr char kLetter = 'A';
    static constexpr std::string_view kWord = "BGEventListener";
    int32_t eventid = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        if (!a.Int("eventid", eventid)) return false;
        // Wait negates the id, and -INT32_MIN does not fit in an int32_t, which would be undefined
        // behaviour. Refusing that one value here keeps Wait valid for the rest: id 7 gives a wait
        // of -7.
        if (eventid == INT32_MIN) return a.Reject("eventid", "is out of range", std::to_string(eventid));
        return true;
    }
    // A negative wait names the background event whose duration is waited.
    int32_t Wait(const ScriptParseContext&) const { return -eventid; }
    // Run passes the id with its original sign; only the wait carries the negated form.
    void Run() const { Call().BGChangeEventListener(eventid); }
};

// Letter B: screen filters.

struct FilterChange {
    static constexpr char kLetter = 'B';
    static constexpr std::string_view kWord = "FilterChange";
    int32_t layerid = 0;
    std::string filterEfx, efxParams;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        if (!a.Int("layerid", layerid) || !a.Text("filterEfx", filterEfx)) return false;
        // A line without this field still parses, with "" as the params. It must stay the last
        // read, since it takes whatever field comes next.
        a.OptionalText("efxParams", efxParams);
        return true;
    }
    // The effect's own duration, asked while the line is parsed.
    int32_t Wait(const ScriptParseContext&) const { return Call().GetFilterTime(filterEfx, efxParams); }
    // Uses the same two strings that Wait used to ask for the duration, so the wait and the effect
    // belong together.
    void Run() const { Call().FilterChange(layerid, filterEfx, efxParams); }
};

struct FilterReset {
    static constexpr char kLetter = 'B';
    static constexpr std::string_view kWord = "FilterReset";
    int32_t layerid = 0, time = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("layerid", layerid) && a.Int("time", time); }
    // Here the script states the time itself, unlike FilterChange, which asks the manager for it.
    int32_t Wait(const ScriptParseContext&) const { return time; }
    void Run() const { Call().FilterReset(layerid, time); }
};

// Letter C: characters and close-ups.

struct CharaExpClear {
    static constexpr char kLetter = 'C';
    static constexpr std::string_view kWord = "CharaExpClear";
    // Reads nothing, so this command can never be malformed, whatever fields follow the word.
    bool Read(ScriptArgs&, ScriptParseContext&) { return true; }
    // With no time in the script, the wait is fixed.
    int32_t Wait(const ScriptParseContext&) const { return 300; }
    void Run() const { Call().CharaExpClear(); }
};

struct CharaExpChange {
    static constexpr char kLetter = 'C';
    static constexpr std::string_view kWord = "CharaExpChange";
    std::string updateExpID;
    // The id stays text and is not looked up here, so an unknown id passes the parse.
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Text("updateExpID", updateExpID); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().CharaExpChange(updateExpID); }
};

struct CharaExpReplace {
    static constexpr char kLetter = 'C';
    static constexpr std::string_view kWord = "CharaExpReplace";
    std::string updateExpID;
    int32_t posid = 0, flip = 0, time = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        // `flip` is read as a plain integer with no range check, so values other than 0 and 1
        // reach the manager too.
        return a.Text("updateExpID", updateExpID) && a.Int("posid", posid) && a.Int("flip", flip) &&
               a.Int("time", time);
    }
    int32_t Wait(const ScriptParseContext&) const { return time; }
    void Run() const { Call().CharaExpReplace(updateExpID, posid, flip, time); }
};

struct CharaExpMoveIn {
    static constexpr char kLetter = 'C';
    static constexpr std::string_view kWord = "CharaExpMoveIn";
    std::string charaExpid;
    float angle = 0;
    int32_t posid = 0, flip = 0, time = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        // The angle must be a whole number: "90" is read as 90.0, but "90.5" makes the instruction
        // malformed. BGScroll, in contrast, accepts decimals for its angle.
        return a.Text("charaExpid", charaExpid) && a.IntAsFloat("angle", angle) && a.Int("posid", posid) &&
               a.Int("flip", flip) && a.Int("time", time);
    }
    int32_t Wait(const ScriptParseContext&) const { return time; }
    void Run() const { Call().CharaExpMoveIn(charaExpid, angle, posid, flip, time); }
};

struct CharaExpMoveOut {
    static constexpr char kLetter = 'C';
    static constexpr std::string_view kWord = "CharaExpMoveOut";
    std::string charaExpid;
    float angle = 0, distance = 0;
    int32_t time = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        // Two number formats meet in one line: the angle must be whole, while the distance may
        // have decimals. For example "c1,90,2.5,400" parses, but "c1,2.5,90,400" is malformed at
        // the angle.
        return a.Text("charaExpid", charaExpid) && a.IntAsFloat("angle", angle) && a.Float("distance", distance) &&
               a.Int("time", time);
    }
    int32_t Wait(const ScriptParseContext&) const { return time; }
    void Run() const { Call().CharaExpMoveOut(charaExpid, angle, distance, time); }
};

struct CharaExpFlip {
    static constexpr char kLetter = 'C';
    static constexpr std::string_view kWord = "CharaExpFlip";
    std::string charaExpid, axis;
    int32_t flip = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        // Both the character and the axis are taken as raw text, spaces included; only `flip` is
        // checked during the parse.
        return a.Text("charaExpid", charaExpid) && a.Text("axis", axis) && a.Int("flip", flip);
    }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().CharaExpFlip(charaExpid, axis, flip); }
};

// Four arguments: the fourth is the time. Five: the fourth is the params, the fifth the time.
struct CharaExpMove {
    static constexpr char kLetter = 'C';
    static constexpr std::string_view kWord = "CharaExpMove";
    std::string charaExpid, animFunc, parmas;
    int32_t posid = 0, time = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        // These three arguments come first in both forms, so they are read before the count
        // decides how to go on.
        if (!a.Text("charaExpid", charaExpid) || !a.Int("posid", posid) || !a.Text("animFunc", animFunc)) return false;
        // count() is the number of all fields, not of those left. "c1,2,f,400" has four, so parmas
        // stays empty and time is 400; "c1,2,f,p,400" has five, so parmas is "p". A surplus field
        // is therefore not harmless here: "c1,2,f,400,x" reads 400 as parmas and then rejects "x"
        // as the time.
        if (a.count() >= 5 && !a.Text("parmas", parmas)) return false;
        return a.Int("time", time);
    }
    int32_t Wait(const ScriptParseContext&) const { return time; }
    void Run() const { Call().CharaExpMove(charaExpid, posid, animFunc, parmas, time); }
};

struct CharaExpScale {
    static constexpr char kLetter = 'C';
    static constexpr std::string_view kWord = "CharaExpScale";
    std::string charaExpid;
    int32_t posid = 0, time = 0;
    float value = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        // The value is written as a whole number, so "120" becomes 120.0 and "1.2" is refused. Any
        // conversion to another scale is left to the manager.
        return a.Text("charaExpid", charaExpid) && a.Int("posid", posid) && a.IntAsFloat("value", value) &&
               a.Int("time", time);
    }
    int32_t Wait(const ScriptParseContext&) const { return time; }
    void Run() const { Call().CharaExpScale(charaExpid, posid, value, time); }
};

struct CharaExpRotate {
    static constexpr char kLetter = 'C';
    static constexpr std::string_view kWord = "CharaExpRotate";
    std::string charaExpid;
    int32_t posid = 0, time = 0;
    float x = 0, y = 0, z = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        // The three rotation values must be whole numbers, negative ones included, and all of them
        // must be present: the time is the sixth field, so leaving one out makes the line
        // malformed.
        return a.Text("charaExpid", charaExpid) && a.Int("posid", posid) && a.IntAsFloat("x", x) &&
               a.IntAsFloat("y", y) && a.IntAsFloat("z", z) && a.Int("time", time);
    }
    int32_t Wait(const ScriptParseContext&) const { return time; }
    void Run() const { Call().CharaExpRotate(charaExpid, posid, x, y, z, time); }
};

// The character id is text here, whereas CharaCloseupOut reads it as an integer. A name such as
// "abc" would parse in this command and be malformed in the other.
struct CharaCloseupIn {
    static constexpr char kLetter = 'C';
    static constexpr std::string_view kWord = "CharaCloseupIn";
    std::string charaID;
    float posX = 0, posY = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        return a.Text("charaID", charaID) && a.Float("posX", posX) && a.Float("posY", posY);
    }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().CallFaceCloseUpIn(charaID, posX, posY); }
};

struct CharaCloseupOut {
    static constexpr char kLetter = 'C';
    static constexpr std::string_view kWord = "CharaCloseupOut";
    int32_t charaID = 0;
    // Must be a decimal integer, because the manager call takes a number.
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("charaID", charaID); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().CallFaceCloseUpOut(charaID); }
};

// Letter D: dialog windows. The first argument is the dialog id: a decimal number or a name.

struct FreeDialogArgs {
    // The base gives the letter, the fields and a common wait to the free dialog records. It has
    // no kWord, so it cannot be a row itself; each derived record supplies its own word and Run.
    static constexpr char kLetter = 'D';
    std::string param2;
    float x = 0, y = 0;
    int32_t Wait(const ScriptParseContext&) const { return 300; }
    // An integer dialog id marks the line as one of picture dialogs.
    bool ReadPlaced(ScriptArgs& a, ScriptParseContext& context) {
        // All three fields are read before the flag is touched, so a malformed line leaves the
        // context unchanged.
        if (!a.Text("param2", param2) || !a.Float("x", x) || !a.Float("y", y)) return false;
        int32_t id = 0;
        // Only ever sets the flag, never clears it: "403" turns it on and a name such as "boss"
        // leaves it as it was. Once on, it holds for the dialogs that follow in the same parse.
        // param2 itself stays text, since the manager takes it in that form.
        if (ScriptCommands::ParseInt(param2, id)) context.dialogIsTexture = true;
        return true;
    }
};

struct FreeDialogIn : FreeDialogArgs {
    static constexpr std::string_view kWord = "FreeDialogIn";
    bool Read(ScriptArgs& a, ScriptParseContext& context) {
        if (!ReadPlaced(a, context)) return false;
        // The flag may have been set by an earlier dialog of the line, so it does not prove that
        // this id is an integer. Correct checks that again for itself.
        if (context.dialogIsTexture) Correct();
        return true;
    }
    // The picture dialogs' art is off-centre; these ids are placed by hand.
    void Correct() {
        int32_t id = 0;
        // A named dialog that follows a numbered one gets this far; it leaves with its position
        // unchanged.
        if (!ScriptCommands::ParseInt(param2, id)) return;
        // The shift is added to the position from the script. For id 410 at 0.5, 0.5 the result is
        // 0.511, 0.5315; ids 405 to 407 lie outside both ranges and stay put. It must run only
        // once per record, as a second call would shift the dialog again.
        if (id == 403 || id == 404 || (id >= 408 && id <= 412)) {
            x += 0.011f;
            y += 0.0315f;
        } else if (id == 302) {
            // Id 302 at 0.5, 0.5 ends at 0.454, 0.49. Id 303 below moves in x alone, to 0.455.
            x -= 0.046f;
            y -= 0.01f;
        } else if (id == 303) {
            x -= 0.045f;
        }
    }
    // Passes the corrected position, because Read has finished the shift before the action is
    // bound.
    void Run() const { Call().CallFreeDialogIn(param2, x, y); }
};

struct FreeDialogIn2 : FreeDialogArgs {
    static constexpr std::string_view kWord = "FreeDialogIn2";
    // Sets the texture flag like FreeDialogIn but applies no shift, so the position from the
    // script is used as it is.
    bool Read(ScriptArgs& a, ScriptParseContext& context) { return ReadPlaced(a, context); }
    void Run() const { Call().CallFreeDialogIn2(param2, x, y); }
};

struct FreeDialogIn3 : FreeDialogArgs {
    static constexpr std::string_view kWord = "FreeDialogIn3";
    bool Read(ScriptArgs& a, ScriptParseContext& context) { return ReadPlaced(a, context); }
    void Run() const { Call().CallFreeDialogIn3(param2, x, y); }
};

// Reads the same three fields without ReadPlaced, so an integer id here does not set the texture
// flag and cannot affect later dialogs of the line.
struct FreeDialogInSystem : FreeDialogArgs {
    static constexpr std::string_view kWord = "FreeDialogInSystem";
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        return a.Text("param2", param2) && a.Float("x", x) && a.Float("y", y);
    }
    // Hides the 300 of the base, so this dialog holds up nothing.
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().CallFreeDialogSystemIn(param2, x, y); }
};

struct FreeDialogOut {
    static constexpr char kLetter = 'D';
    static constexpr std::string_view kWord = "FreeDialogOut";
    std::string param2;
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Text("param2", param2); }
    // This record takes no position and so does not derive from FreeDialogArgs; the wait is
    // repeated here and equals the one used for opening.
    int32_t Wait(const ScriptParseContext&) const { return 300; }
    void Run() const { Call().CallFreeDialogOut(param2); }
};

struct CompatibleDialog {
    static constexpr char kLetter = 'D';
    static constexpr std::string_view kWord = "CompatibleDialog";
    std::string param2, a, b;
    bool Read(ScriptArgs& args, ScriptParseContext&) {
        // Parsed even when the second content is off, so a missing argument is still reported as
        // malformed instead of being dropped silently.
        return args.Text("param2", param2) && args.Text("a", a) && args.Text("b", b);
    }
    // ParseCommand asks this after Read and before Wait. False ends the parse with NoAction,
    // leaving the wait and the action untouched.
    bool Enabled(const ScriptParseContext& context) const { return context.secoundContent; }
    int32_t Wait(const ScriptParseContext& context) const { return context.secoundContent ? 1500 : 0; }
    void Run() const { Call().CallCompatibleDialog(param2, a, b); }
};

// Letter E: notebook notices. The last argument is a count nothing uses; it must still be an integer.

struct PopNoteClueGet {
    static constexpr char kLetter = 'E';
    static constexpr std::string_view kWord = "PopNoteClueGet";
    int32_t id1 = 0, count = 0;
    // The count has to be present: "12,1" parses, while "12" alone is malformed, although Run
    // passes on just the id.
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("id1", id1) && a.Int("count", count); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().CallUnlockNoteClue(id1); }
};

struct PopNoteClueChange {
    static constexpr char kLetter = 'E';
    static constexpr std::string_view kWord = "PopNoteClueChange";
    int32_t id1 = 0, id2 = 0, count = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        // The order of the two ids matters, since they go to the manager in the order written.
        return a.Int("id1", id1) && a.Int("id2", id2) && a.Int("count", count);
    }
    // The letter table fixes the wait of E at 0, so changing only this value would not make the
    // parser wait.
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().CallUpdateNoteClue(id1, id2); }
};

struct PopNoteQuestionGet {
    static constexpr char kLetter = 'E';
    static constexpr std::string_view kWord = "PopNoteQuestionGet";
    int32_t id1 = 0, count = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("id1", id1) && a.Int("count", count); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().CallUnlockNoteQuestion(id1); }
};

// Letter F: flags.

struct FlagSet {
    static constexpr char kLetter = 'F';
    static constexpr std::string_view kWord = "FlagSet";
    int32_t id = 0, state = 0;
    // No limit on the state is applied here; any 32-bit integer is handed on.
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("id", id) && a.Int("state", state); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().FlagSet(id, state); }
};

struct FlagAdd {
    static constexpr char kLetter = 'F';
    static constexpr std::string_view kWord = "FlagAdd";
    int32_t id = 0, value = 0;
    // A signed value is accepted, so "-2" reaches FlagAdd as a negative number.
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("id", id) && a.Int("value", value); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().FlagAdd(id, value); }
};

// Reads its arguments exactly as FlagAdd does. The value keeps its sign, and the manager does the
// subtraction.
struct FlagSub : FlagAdd {
    static constexpr std::string_view kWord = "FlagSub";
    void Run() const { Call().FlagSub(id, value); }
};

struct FlagInverse {
    static constexpr char kLetter = 'F';
    static constexpr std::string_view kWord = "FlagInverse";
    int32_t id = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Int("id", id); }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().FlagInverse(id); }
};

// The module type of the parse decides where a passing check continues (chat or phone).
struct CheckFlag {
    static constexpr char kLetter = 'F';
    static constexpr std::string_view kWord = "CheckFlag";
    // Kept in the record because Run receives no context; the bound action has to carry all it
    // needs.
    ModuleType moduletype = ModuleType::Chat;
    int32_t id = 0, aimState = 0, skipID = 0;
    std::string checkType;
    bool Read(ScriptArgs& a, ScriptParseContext& context) {
        // Copied during the parse, so a later change to the context does not redirect an action
        // that is already bound.
        moduletype = context.moduletype;
        // The script gives the id before the check type, while FlagCheckState takes the type
        // first. Reordering this chain to match the call would break existing lines: "5,x,1,20"
        // reads id 5, type "x", state 1 and skip id 20.
        return a.Int("id", id) && a.Text("checkType", checkType) && a.Int("aimState", aimState) &&
               a.Int("skipID", skipID);
    }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    void Run() const { Call().FlagCheckState(moduletype, checkType, id, aimState, skipID); }
};

// Letter G: phone messages.

struct PhoneIn {
    static constexpr char kLetter = 'G';
    static constexpr std::string_view kWord = "PhoneIn";
    int32_t characterID = 0, startID = 0;
    std::string chatname;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        // The name lies between the two integers and may be any text, even an empty field, but the
        // field itself must exist.
        return a.Int("characterID", characterID) && a.Text("chatname", chatname) && a.Int("startID", startID);
    }
    // Equals the fixed wait of letter G in the letter table. The table's value is the one the
    // parser keeps, so both have to change together.
    int32_t Wait(const ScriptParseContext&) const { return 500; }
    void Run() const { Call().CallPhoneMessage(characterID, chatname, startID); }
};

// Shares the arguments and the wait of PhoneIn; only the word and the manager call differ.
struct PhonePopupIn : PhoneIn {
    static constexpr std::string_view kWord = "PhonePopupIn";
    void Run() const { Call().CallPhoneMessagePopupIn(characterID, chatname, startID); }
};

// Letter H: the note question post and the hub apps.

// The post opens while the line is parsed; the instruction itself does nothing when it runs.
struct ModuleNoteQuestion {
    static constexpr char kLetter = 'H';
    static constexpr std::string_view kWord = "ModuleNoteQuestion";
    int32_t queID = 0, successJump = 0, forntWord = 0, wrong = 0, e1 = 0, e2 = 0, e3 = 0, clueID = 0;
    bool Read(ScriptArgs& a, ScriptParseContext&) {
        // All eight fields must be integers; one bad field makes the whole line malformed, and
        // then no post opens.
        return a.Int("queID", queID) && a.Int("successJump", successJump) && a.Int("forntWord", forntWord) &&
               a.Int("wrong", wrong) && a.Int("e1", e1) && a.Int("e2", e2) && a.Int("e3", e3) &&
               a.Int("clueID", clueID);
    }
    void OnParse(ScriptParseContext& context) const {
        // Called only after Read has succeeded, so all eight values are set. With effects off the
        // instruction still parses as Ok, which lets a tool inspect the line without opening a
        // post.
        if (context.effects) Call().CallPostNoteQuestion(queID, successJump, forntWord, wrong, e1, e2, e3, clueID);
    }
    int32_t Wait(const ScriptParseContext&) const { return 0; }
    // ParseCommand binds Run for every record, so an empty one must exist. Opening the post here
    // as well would show it twice.
    void Run() const {}
};

struct ShowModule {
    static constexpr char kLetter = 'H';
    static constexpr std::string_view kWord = "ShowModule";
    std::string name;
    // The trace and any error call this argument "module", not by the field's own name.
    bool Read(ScriptArgs& a, ScriptParseContext&) { return a.Text("module", name); }
    // The comparison is exact, and Text does not trim, so "phone" or "Phone " is dropped without a
    // message. A new module needs its name added here before a script can open it.
    bool Enabled(const ScriptParseContext&) const { return name == "BBS" || name == "BookShelf" || name == "Phone"; }
    int32_t Wait(const ScriptParseContext&) const { return 10; }
    void Run() const { Call().ShowModule(name); }
};

// A record can be reached from a script only through its row here, so a new struct needs a line in
// this table. The array size is deduced from the list. Each pair of letter and word should occur
// once, because FindCommand stops at the first match.
constexpr std::array kRows = {
    detail::Row<BGFade>(),
    detail::Row<BGChangeFade>(),
    detail::Row<BGChangeFadeLoop>(),
    detail::Row<BGChangeCrossFade>(),
    detail::Row<BGScroll>(),
    detail::Row<BGChangeScroll>(),
    detail::Row<BGChangeScrollLoop>(),
    detail::Row<BGChangeCrossScroll>(),
    detail::Row<BGChange>(),
    detail::Row<BGHide>(),
    detail::Row<BGChangeWormhole>(),
    detail::Row<BGEventListener>(),
    detail::Row<FilterChange>(),
    detail::Row<FilterReset>(),
    detail::Row<CharaExpClear>(),
    detail::Row<CharaExpChange>(),
    detail::Row<CharaExpReplace>(),
    detail::Row<CharaExpMoveIn>(),
    detail::Row<CharaExpMoveOut>(),
    detail::Row<CharaExpFlip>(),
    detail::Row<CharaExpMove>(),
    detail::Row<CharaExpScale>(),
    detail::Row<CharaExpRotate>(),
    detail::Row<CharaCloseupIn>(),
    detail::Row<CharaCloseupOut>(),
    detail::Row<FreeDialogIn>(),
    detail::Row<FreeDialogIn2>(),
    detail::Row<FreeDialogIn3>(),
    detail::Row<FreeDialogInSystem>(),
    detail::Row<FreeDialogOut>(),
    detail::Row<CompatibleDialog>(),
    detail::Row<PopNoteClueGet>(),
    detail::Row<PopNoteClueChange>(),
    detail::Row<PopNoteQuestionGet>(),
    detail::Row<FlagSet>(),
    detail::Row<FlagAdd>(),
    detail::Row<FlagSub>(),
    detail::Row<FlagInverse>(),
    detail::Row<CheckFlag>(),
    detail::Row<PhoneIn>(),
    detail::Row<PhonePopupIn>(),
    detail::Row<ModuleNoteQuestion>(),
    detail::Row<ShowModule>(),
};

} // namespace

std::span<const ScriptCommandRow> ScriptCommands::RowsAToH() {
    // The array has static storage, so the span stays valid for the whole run. AllRows copies
    // these rows into the joined table.
    return kRows;
}

} // namespace game
