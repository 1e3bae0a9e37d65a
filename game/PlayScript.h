#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Controllers.h"
#include "game/PlayConditions.h"

namespace engine {
class ManualPointerInput;
class VirtualPad;
} // namespace engine

namespace game {

// A play script drives the real game the way a player does and checks what it shows, one step a line:
//   args OPTION...           (first step only: command-line options for the run, such as --dev)
//   start DAY STAGE [LINE]   (first step only: a new game at that day and stage, as --debug-start;
//                             it confirms the new-game note itself)
//   launch                   (first step only: the run begins at the splash as a player's does; without
//                             it, and without `start`, a new game begins in the game scene)
//   wait SECONDS | frames N | click OBJECT_PATH | click X Y | move X Y | rclick X Y | key NAME | pad BUTTON
//   wheel N [X Y] | drag X1 Y1 X2 Y2 SECONDS | stick left|right X Y SECONDS
//   (key and pad take an optional number of seconds to hold) | keydown NAME | keyup NAME
//   save SLOT | load SLOT | script "INSTRUCTIONS" | roll N | setting secoundContent 0|1 | setting textSpeed S
//   until CONDITION [TIMEOUT] | expect CONDITION | screenshot FILE | log TEXT | quits [TIMEOUT]
// where CONDITION is `NAME OP VALUE`. docs/play-scripts.md is the reference.

enum class PlayStepKind {
    Wait,
    Frames,
    Click,
    ClickAt,
    Move,       // the pointer moves to a point, no button
    RightClick, // the right mouse button at a point, for code that polls the mouse
    Key,
    KeyDown, // the key goes down and stays down, for one frame's steps and after
    KeyUp,
    Pad,
    Until,
    Expect,
    Screenshot,
    Log,
    Wheel,
    Drag,
    Stick,
    Save,
    Load,
    Quits,
    Script,
    Roll,   // the number the next rolled skill check draws
    Setting // a player setting: secoundContent 0|1, textSpeed S
};

struct PlayCondition {
    std::string name;
    CompareOp op = CompareOp::Equal;
    std::string value;
};

struct PlayStep {
    PlayStepKind kind = PlayStepKind::Log;
    int line = 0;       // 1-based line of the script
    std::string source; // the line as written, for messages
    double seconds = 0; // Wait; Until's and Quits' timeout; Drag; how long Key, Pad and Stick hold
    int64_t frames = 0; // Frames
    std::string text;   // Click: the object path; Key, Pad: the name; Screenshot: the file; Log: the text
    engine::Vec2 point; // ClickAt, Drag's start, Wheel's place: 1920×1080 reference coordinates from the bottom-left
    engine::Vec2 end;   // Drag's end
    bool hasPoint = false; // Wheel: at a point (else where the pointer is)
    int notches = 0;       // Wheel: positive away from the user
    int32_t key = 0;       // Key: the SDL keycode
    engine::ControllerButton button = engine::ControllerButton::Action1; // Pad
    PlayCondition condition;                                             // Until, Expect
};

// Where a script's game starts: day key, stage and first line, as `--debug-start DAY STAGE [LINE]`.
struct PlayStart {
    int day = 0;
    int stage = 0;
    int line = -1;
};

struct PlayScript {
    std::vector<std::string> args;  // from a first step `args`: options read before the game starts
    std::optional<PlayStart> start; // from a first step `start`; none: a new game, or the launch
    bool launch = false;            // from a first step `launch`: the splash, then the lobby
    std::vector<PlayStep> steps;
};

struct PlayParseError {
    int line = 0;
    std::string message;
};

// How long an `until` waits when its line gives no timeout.
inline constexpr double kDefaultUntilTimeout = 10.0;

// Parses a whole script. Every bad line is reported (with its line number), not only the first; the
// script is good only when there are none. Condition names are checked against PlayConditions, so
// register the conditions first.
[[nodiscard]] bool ParsePlayScript(std::string_view text, PlayScript& out, std::vector<PlayParseError>& errors);
// Reads and parses `file`; on failure prints every error to stderr as "FILE:LINE: message".
[[nodiscard]] std::optional<PlayScript> LoadPlayScript(const std::string& file);

// PlayRunner: runs a parsed script on the running application, frame by frame.
// - Steps run in order. Only wait, frames, click, key, pad and until advance the game; expect, log and
//   screenshot look at the frame that has just run.
// - Time is counted in game frames of the fixed step (1/60 s headless), never on the wall clock:
//   `wait S` runs ceil(S / step) frames, `until` re-checks before each frame up to its timeout.
// - click presses and releases pointer 0 over two frames at the centre of the object's rect (through
//   its canvas's camera), through the event system's pointer input, so the real raycast decides what
//   is hit; the press is mirrored to the mouse state for code that polls the mouse. The object must be
//   active and its centre on the screen.
// - key sends a key down, a frame (or the frames of its hold time), the key up, a frame. pad does the
//   same with a button of a generic virtual pad, attached (one frame) on first use.
// - quits runs frames until the game asks to quit, and ends the script there (a pass); it fails when
//   the game has not quit within its timeout (default 10 s).
// - The run stops at the first failed step: an expect that does not hold, an until that times out, a
//   click on nothing, a screenshot that cannot be written, a frame cap reached or the game quitting
//   before the last step. failure() then reads "NAME:LINE: STEP: what went wrong".
class PlayRunner {
public:
    PlayRunner(PlayScript script, std::string scriptName);
    ~PlayRunner();
    PlayRunner(const PlayRunner&) = delete;
    PlayRunner& operator=(const PlayRunner&) = delete;

    // Runs every step; `maxFrames` caps the frames it may run (negative: no cap). False on a failure.
    [[nodiscard]] bool Run(int64_t maxFrames = -1);
    const std::string& failure() const { return m_failure; }
    int64_t framesRun() const { return m_frames; }
    // Where the click of a step on `path` would land, in screen pixels; nullopt (with the reason in
    // `why`) when there is no such active UI object or its centre is off the screen.
    static std::optional<engine::Vec2> ClickPoint(std::string_view path, std::string& why);

private:
    bool RunStep(const PlayStep& step);
    bool Frame(const PlayStep& step);
    bool Frames(const PlayStep& step, int64_t count);
    bool Frames(const PlayStep& step, const std::function<bool()>& done); // until done() holds
    bool Fail(const PlayStep& step, const std::string& what);
    bool Click(const PlayStep& step, engine::Vec2 screenPoint);
    bool MoveTo(const PlayStep& step, engine::Vec2 screenPoint);
    bool RightClick(const PlayStep& step, engine::Vec2 screenPoint);
    bool Key(const PlayStep& step);
    bool Quits(const PlayStep& step);
    bool Pad(const PlayStep& step);
    bool Wheel(const PlayStep& step);
    bool Drag(const PlayStep& step);
    bool Stick(const PlayStep& step);
    bool Hold(const PlayStep& step);
    bool AttachPad(const PlayStep& step);
    engine::Vec2 ToScreen(engine::Vec2 reference) const;
    bool Until(const PlayStep& step);
    bool Expect(const PlayStep& step);
    bool Screenshot(const PlayStep& step);
    void InstallPointer();
    void Finish();

    PlayScript m_script;
    std::string m_name;
    std::string m_failure;
    int64_t m_frames = 0;
    int64_t m_maxFrames = -1;
    std::shared_ptr<engine::ManualPointerInput> m_pointer;
    std::unique_ptr<engine::VirtualPad> m_pad;
};

// Runs a loaded script on the running application and prints the outcome. Returns the exit status of
// a play run: 0 when every step passed, 1 on a failed step (the message on stderr). A script that does
// not parse (LoadPlayScript) exits with 2 before the engine starts.
int RunPlay(PlayScript script, const std::string& name, int64_t maxFrames);

} // namespace game
