/*
 * Turns the text of a play script into steps and plays them against the running game.
 * ParsePlayScript tokenizes each line and fills one PlayStep per line, gathering errors for the
 * whole text, and LoadPlayScript hands back no script if there were any. PlayRunner then takes the
 * steps in order: a step injects input, calls a manager or reads a condition, and mostly advances
 * the game through Frame, which enforces the frame limit and notices a quit. The first step that
 * fails ends the run and leaves its reason in m_failure.
 */
#include "game/PlayScript.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualPad.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/FileLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/modules/GameManager.h"
#include "frontend/save/SaveManager.h"
#include "frontend/settings/GameSettingManager.h"
#include "game/CommandLine.h"
#include "story/choice/UIChoiseJudge.h"
#include "story/script/CallManager.h"
#include "story/script/TextInstruction.h"

namespace game {
namespace {

constexpr double kMaxSeconds = 1e6;      // longer waits are typos, and would overflow a frame count
// At 60 frames a second, 1e6 seconds come to these 60,000,000 frames.
constexpr int64_t kMaxFrames = 60000000; // the same bound for frame counts
// Scripts give points in this space whatever the real screen size; ToScreen converts them when the
// step runs.
constexpr engine::Vec2 kReference{1920, 1080};
constexpr uint16_t kGenericPadVendor = 0x1234; // not Sony: the pad has the generic layout
constexpr uint16_t kGenericPadProduct = 0x5678;

// `quoted` is kept because it changes meaning later: ParseCondition takes no quoted word for an
// operator, and `click` does not read a quoted first word as a coordinate.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into words. Double quotes group a word with spaces (\" and \\ inside them); a word
// that starts with # outside quotes starts a comment.
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& why) {
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        if (line[i] == '#') return true;
        Token token;
        if (line[i] == '"') {
            token.quoted = true;
            // Starts past the opening quote and has no end condition of its own: it leaves at the
            // closing quote or fails at the end of the line.
            for (++i;; ++i) {
                if (i >= line.size()) {
                    why = "a quote is not closed";
                    return false;
                }
                if (line[i] == '"') break;
                // Only a backslash before a quote or another backslash is dropped. In "a\"b" the
                // word becomes a"b, while in "dir\new" the backslash stays.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
                token.text += line[i];
            }
            ++i;
            // Refuses `"ab"c`, which would otherwise turn into two words without a space between
            // them.
            if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
                why = "a closing quote must end its word";
                return false;
            }
        } else {
            // A quote in the middle of an unquoted word is an ordinary character, so `say"hi"`
            // stays one word with its quotes.
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                token.text += line[i++];
        }
        // An empty pair of quotes also arrives here and adds an empty word, which is what lets
        // `expect chat.text == ""` have a value.
        out.push_back(std::move(token));
    }
    return true;
}

// The whole text must be used up, so "5s" fails. from_chars also reads "inf" and "nan", hence the
// isfinite test. `out` may have been written even when the result is false, as with "-1", so use
// it only on success.
bool ParseSeconds(std::string_view text, double& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out) && out >= 0 &&
           out <= kMaxSeconds;
}

// "2.5" fails because reading stops at the point. Negative counts are refused too, which is why
// `wheel` strips its sign before calling this.
bool ParseCount(std::string_view text, int64_t& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && out >= 0 && out <= kMaxFrames;
}

// Checks that the text is a finite number but sets no range; callers test against the reference
// screen or against -1 to 1.
bool ParseCoordinate(std::string_view text, float& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for a negative char, which bytes above 127 can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// SDL's key names ("Space", "Return", "Escape", "A", "F1", "Up", ...), plus two common short forms.
int32_t KeyByName(std::string_view name) {
    if (SameLetters(name, "Enter")) return SDLK_RETURN;
    if (SameLetters(name, "Esc")) return SDLK_ESCAPE;
    // SDL's own name for this key has a space, "Left Ctrl", and would need quotes in a script.
    if (SameLetters(name, "LeftCtrl")) return SDLK_LCTRL;
    // SDL answers SDLK_UNKNOWN for a name it does not know; ParseStep turns that into an error.
    return SDL_GetKeyFromName(std::string(name).c_str());
}

bool ButtonByName(std::string_view name, engine::ControllerButton& out) {
    // Relies on the button values running without gaps from 0 up to Count. `out` is left alone
    // when no name matches.
    for (int i = 0; i < static_cast<int>(engine::ControllerButton::Count); ++i) {
        const auto button = static_cast<engine::ControllerButton>(i);
        if (!SameLetters(name, engine::ControllerButtonName(button))) continue;
        out = button;
        return true;
    }
    return false;
}

// The words from `first` on, joined by single spaces (a path or a text written without quotes).
std::string Join(const std::vector<Token>& tokens, size_t first, size_t end) {
    // The original spacing is lost: two spaces between words come out as one, so a path that holds
    // two in a row must be quoted.
    std::string text;
    for (size_t i = first; i < end && i < tokens.size(); ++i) {
        if (i > first) text += ' ';
        text += tokens[i].text;
    }
    return text;
}

// `NAME OP VALUE [TIMEOUT]` from tokens[first]. The operator is the first unquoted word that is one,
// so a name may hold spaces without quotes ("screen.UIVIEWER LAYER:Chat.open == true").
bool ParseCondition(const std::vector<Token>& tokens, size_t first, bool allowTimeout, PlayStep& step,
                    std::string& why) {
    // The search itself stores the operator in step.condition.op. In `until screen.UIVIEWER
    // LAYER:Chat.open == true 5` it starts at word 1 and stops at word 3, so words 1 and 2 form
    // the name.
    size_t opAt = first;
    while (opAt < tokens.size() && (tokens[opAt].quoted || !ParseCompareOp(tokens[opAt].text, step.condition.op)))
        ++opAt;
    // Covers both a line without an operator and one that begins with it and so has no name.
    if (opAt == tokens.size() || opAt == first) {
        why = "a condition is NAME OP VALUE, with OP one of == != < <= > >= contains";
        return false;
    }
    step.condition.name = Join(tokens, first, opAt);
    // Counts the words after the operator. In the example above that is 6 - 3 - 1 = 2, the value
    // and the timeout.
    const size_t values = tokens.size() - opAt - 1;
    if (values == 0 || values > (allowTimeout ? 2u : 1u)) {
        why = allowTimeout ? "until takes one value (quote it if it has spaces) and an optional timeout"
                           : "expect takes one value (quote it if it has spaces)";
        return false;
    }
    step.condition.value = tokens[opAt + 1].text;
    // Without a second word step.seconds keeps the default the caller has put there.
    if (values == 2 && !ParseSeconds(tokens[opAt + 2].text, step.seconds)) {
        why = "the timeout of until is a number of seconds, not '" + tokens[opAt + 2].text + "'";
        return false;
    }
    // Looking the name up now makes a misspelt one a parse error; `why` is filled in by Knows.
    return PlayConditions::Knows(step.condition.name, why);
}

// What a player does to begin the new game that a `start` sets up: waits for the new-game note, lets it
// fade in (1 s), and confirms it with a key; the developer start then loads its day and stage.
void AppendNewGameConfirmation(int line, const std::string& source, std::vector<PlayStep>& steps) {
    // The three steps are pushed in playing order: wait up to 15 s for the note, wait 1.2 s so the
    // 1 s fade is surely over, then press the key.
    PlayStep shown;
    shown.kind = PlayStepKind::Until;
    shown.seconds = 15;
    shown.condition = {"screen.GameModeCanvas/UIGameModeChoise.open", CompareOp::Equal, "true"};
    PlayStep fadeIn;
    fadeIn.kind = PlayStepKind::Wait;
    fadeIn.seconds = 1.2;
    PlayStep confirm;
    confirm.kind = PlayStepKind::Key;
    confirm.text = "Space";
    confirm.key = SDLK_SPACE;
    for (PlayStep* step : {&shown, &fadeIn, &confirm}) {
        // They carry the line and text of the `start` they come from, so a failure in any of them
        // points there.
        step->line = line;
        step->source = source;
        steps.push_back(std::move(*step));
    }
}

// `start DAY STAGE [LINE]` into `out`; false with the reason in `why`.
bool ParseStart(const std::vector<Token>& tokens, PlayStart& out, std::string& why) {
    // The last value stays -1 when LINE is left out.
    int64_t values[3] = {0, 0, -1};
    const size_t args = tokens.size() - 1;
    // Also guards the loop: with a wrong number of arguments it is not entered, so `values` cannot
    // be overrun.
    bool numbers = args == 2 || args == 3;
    for (size_t i = 0; numbers && i < args; ++i) {
        const std::string& text = tokens[i + 1].text;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), values[i]);
        numbers = ec == std::errc() && ptr == text.data() + text.size();
    }
    if (!numbers) {
        why = "start takes DAY STAGE [LINE] as whole numbers";
        return false;
    }
    // Runs before the narrowing to int below, which sees just the values accepted here.
    if (!DebugStartInRange(values[0], values[1], values[2])) {
        why = "start: day must be a day key, stage 0 to 4 and line -1 or more";
        return false;
    }
    out = {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2])};
    return true;
}

// One non-empty line into `step`; false with the reason in `why`.
// Whether a point lies on the 1920×1080 reference screen.
bool OnReference(engine::Vec2 p) {
    // The edges count as on the screen, so 0 0 and 1920 1080 both pass.
    return p.x >= 0 && p.y >= 0 && p.x <= kReference.x && p.y <= kReference.y;
}

// Needs at least one token; ParsePlayScript skips lines that have none. The kind is often set
// before the arguments are checked, so a failed step can be half filled and the caller must drop
// it.
bool ParseStep(const std::vector<Token>& tokens, PlayStep& step, std::string& why) {
    const std::string& word = tokens[0].text;
    const size_t args = tokens.size() - 1;
    // Has to succeed before tokens[1] is read, since a bare word has no second token.
    auto one = [&](const char* what) {
        if (args == 1) return true;
        why = word + " takes " + what;
        return false;
    };
    if (word == "wait") {
        step.kind = PlayStepKind::Wait;
        if (!one("a number of seconds")) return false;
        if (ParseSeconds(tokens[1].text, step.seconds)) return true;
        why = "wait takes a number of seconds, not '" + tokens[1].text + "'";
        return false;
    }
    if (word == "frames") {
        step.kind = PlayStepKind::Frames;
        if (!one("a whole number of frames")) return false;
        if (ParseCount(tokens[1].text, step.frames)) return true;
        why = "frames takes a whole number of frames, not '" + tokens[1].text + "'";
        return false;
    }
    if (word == "click") {
        if (args == 0) {
            why = "click takes an object path or X Y";
            return false;
        }
        // Two words that both read as numbers, the first unquoted, are a point; anything else is a
        // path. `click 960 540` is a point, while `click Root/Ok Button` and `click "960" 540` are
        // paths.
        if (args == 2 && !tokens[1].quoted && ParseCoordinate(tokens[1].text, step.point.x) &&
            ParseCoordinate(tokens[2].text, step.point.y)) {
            step.kind = PlayStepKind::ClickAt;
            // Once both words are numbers the step is settled as a point, so 2000 50 is an error
            // and not a path named "2000 50".
            if (step.point.x >= 0 && step.point.y >= 0 && step.point.x <= kReference.x && step.point.y <= kReference.y)
                return true;
            why = "click X Y lies on the 1920x1080 reference screen";
            return false;
        }
        step.kind = PlayStepKind::Click;
        step.text = Join(tokens, 1, tokens.size());
        return true;
    }
    if (word == "move" || word == "rclick") {
        step.kind = word == "move" ? PlayStepKind::Move : PlayStepKind::RightClick;
        // These two steps take no object path, so whatever is not a valid point is an error.
        if (args == 2 && !tokens[1].quoted && ParseCoordinate(tokens[1].text, step.point.x) &&
            ParseCoordinate(tokens[2].text, step.point.y) && step.point.x >= 0 && step.point.y >= 0 &&
            step.point.x <= kReference.x && step.point.y <= kReference.y)
            return true;
        why = word + " takes X Y on the 1920x1080 reference screen";
        return false;
    }
    if (word == "script") {
        step.kind = PlayStepKind::Script;
        // Takes one token instead of joining several, because joining would squeeze the spaces
        // inside the instructions.
        if (args == 1 && !tokens[1].text.empty()) {
            step.text = tokens[1].text;
            return true;
        }
        why = "script takes one quoted line of script instructions";
        return false;
    }
    if (word == "roll") {
        step.kind = PlayStepKind::Roll;
        // The number travels in step.frames, so `roll` shares the field and the parser of
        // `frames`; the bound of 100 is its own.
        if (args == 1 && ParseCount(tokens[1].text, step.frames) && step.frames <= 100) return true;
        why = "roll takes the number the next rolled check draws, 0 ... 100";
        return false;
    }
    if (word == "setting") {
        step.kind = PlayStepKind::Setting;
        // The value travels in step.seconds. ParseSeconds already refuses negatives, so 0 is the
        // remaining speed to exclude; secoundContent accepts exactly 0 or 1.
        if (args == 2 && ParseSeconds(tokens[2].text, step.seconds)) {
            step.text = tokens[1].text;
            if (step.text == "secoundContent" && (step.seconds == 0 || step.seconds == 1)) return true;
            if (step.text == "textSpeed" && step.seconds > 0) return true;
        }
        why = "setting takes secoundContent 0|1 or textSpeed and a speed above 0";
        return false;
    }
    if (word == "save" || word == "load") {
        step.kind = word == "save" ? PlayStepKind::Save : PlayStepKind::Load;
        // The slot number is checked here, but the text as written is kept, because saving and
        // loading name the slot by text.
        if (args == 1 && SaveManager::SlotNumber(tokens[1].text)) {
            step.text = tokens[1].text;
            return true;
        }
        why = word + " takes a slot number 0 ... 999";
        return false;
    }
    if (word == "wheel") {
        step.kind = PlayStepKind::Wheel;
        int64_t count = 0;
        // The sign is cut off for ParseCount and put back below: "-3" is read as 3 and stored as
        // -3. A lone "-" leaves an empty text and "--3" leaves "-3", and both fail.
        const bool negative = args >= 1 && !tokens[1].text.empty() && tokens[1].text[0] == '-';
        // The argument count is tested first, so tokens[1] is touched just when it exists.
        if ((args != 1 && args != 3) || !ParseCount(negative ? tokens[1].text.substr(1) : tokens[1].text, count) ||
            count == 0 || count > 100) {
            why = "wheel takes a number of notches (1 to 100, negative toward the user) and an optional X Y";
            return false;
        }
        step.notches = static_cast<int>(negative ? -count : count);
        if (args == 1) return true;
        // True when both coordinates parse; the runner moves the pointer for the wheel only if
        // this is set.
        step.hasPoint = ParseCoordinate(tokens[2].text, step.point.x) && ParseCoordinate(tokens[3].text, step.point.y);
        if (step.hasPoint && OnReference(step.point)) return true;
        why = "wheel X Y lies on the 1920x1080 reference screen";
        return false;
    }
    if (word == "drag") {
        step.kind = PlayStepKind::Drag;
        // The count comes first in the chain, which makes the later token reads valid; both ends
        // must then lie on the reference screen.
        if (args == 5 && ParseCoordinate(tokens[1].text, step.point.x) &&
            ParseCoordinate(tokens[2].text, step.point.y) && ParseCoordinate(tokens[3].text, step.end.x) &&
            ParseCoordinate(tokens[4].text, step.end.y) && ParseSeconds(tokens[5].text, step.seconds) &&
            OnReference(step.point) && OnReference(step.end))
            return true;
        why = "drag takes X1 Y1 X2 Y2 on the 1920x1080 reference screen and a number of seconds";
        return false;
    }
    // key NAME [SECONDS] and pad BUTTON [SECONDS]: the optional time holds it down that long.
    auto holdTime = [&](const char* what) {
        // With a name alone step.seconds is left as it was, and the runner decides how many frames
        // that makes.
        if (args == 2 && ParseSeconds(tokens[2].text, step.seconds)) return true;
        if (args == 1) return true;
        why = word + " takes " + what + " and an optional number of seconds to hold it";
        return false;
    };
    if (word == "key") {
        step.kind = PlayStepKind::Key;
        if (!holdTime("a key name")) return false;
        step.text = tokens[1].text;
        // Resolved while parsing, so that a wrong key name is reported with its line before the
        // game is driven at all.
        step.key = KeyByName(step.text);
        if (step.key != SDLK_UNKNOWN) return true;
        why = "no key named '" + step.text + "' (Space, Return, Escape, A, F1, Up, ...)";
        return false;
    }
    if (word == "keydown" || word == "keyup") {
        // These take no time: the key stays down through the following steps until a `keyup` names
        // it.
        step.kind = word == "keydown" ? PlayStepKind::KeyDown : PlayStepKind::KeyUp;
        if (args != 1) {
            why = word + " takes a key name";
            return false;
        }
        step.text = tokens[1].text;
        step.key = KeyByName(step.text);
        if (step.key != SDLK_UNKNOWN) return true;
        why = "no key named '" + step.text + "' (Space, Return, Escape, A, F1, LeftCtrl, ...)";
        return false;
    }
    if (word == "pad") {
        step.kind = PlayStepKind::Pad;
        if (!holdTime("a button name")) return false;
        step.text = tokens[1].text;
        if (ButtonByName(step.text, step.button)) return true;
        why = "no pad button named '" + step.text + "' (Action1 ... Action4, LB, RB, LT, RT, Menu, View, DPadUp, ...)";
        return false;
    }
    if (word == "stick") {
        step.kind = PlayStepKind::Stick;
        // A stick position is a deflection and not a place on the screen, so its bounds are -1 to
        // 1 on both axes.
        if (args == 4 && (tokens[1].text == "left" || tokens[1].text == "right") &&
            ParseCoordinate(tokens[2].text, step.point.x) && ParseCoordinate(tokens[3].text, step.point.y) &&
            ParseSeconds(tokens[4].text, step.seconds) && std::abs(step.point.x) <= 1 && std::abs(step.point.y) <= 1) {
            step.text = tokens[1].text;
            return true;
        }
        why = "stick takes left or right, X Y from -1 to 1 (up is +Y) and a number of seconds";
        return false;
    }
    if (word == "until") {
        step.kind = PlayStepKind::Until;
        // Set before ParseCondition, which replaces it only when the line gives a timeout of its
        // own.
        step.seconds = kDefaultUntilTimeout;
        return ParseCondition(tokens, 1, true, step, why);
    }
    if (word == "expect") {
        step.kind = PlayStepKind::Expect;
        // No timeout is allowed here, because `expect` reads the condition once and does not wait.
        return ParseCondition(tokens, 1, false, step, why);
    }
    if (word == "screenshot") {
        step.kind = PlayStepKind::Screenshot;
        if (!one("a file name (quote it if it has spaces)")) return false;
        step.text = tokens[1].text;
        if (!step.text.empty()) return true;
        why = "screenshot takes a file name";
        return false;
    }
    if (word == "quits") {
        step.kind = PlayStepKind::Quits;
        // Stays in force when the line gives no timeout.
        step.seconds = kDefaultUntilTimeout;
        if (args > 1 || (args == 1 && !ParseSeconds(tokens[1].text, step.seconds))) {
            why = "quits takes an optional timeout in seconds";
            return false;
        }
        return true;
    }
    if (word == "log") {
        step.kind = PlayStepKind::Log;
        step.text = Join(tokens, 1, tokens.size());
        return true;
    }
    why = "unknown step '" + word + "' (args, start, wait, frames, click, key, keydown, keyup, pad, until, expect, " +
          "screenshot, log, quits)";
    return false;
}

// A carriage return counts as space, so lines with Windows endings come out clean as well. The
// result is what failure messages quote.
std::string Trimmed(std::string_view line) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
        line.remove_prefix(1);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.remove_suffix(1);
    return std::string(line);
}

// Gives the operator and value, such as "== true"; the callers put the name in front.
std::string Describe(const PlayCondition& c) {
    return std::string(ToString(c.op)) + " " + c.value;
}

// Uses the script's own number format, so a timeout prints as "15 s" or "1.2 s".
std::string Seconds(double s) {
    return PlayValue::Of(s).ToString() + " s";
}

// Forwards the event system's polls to a pointer the runner keeps, so whichever of the two goes first
// leaves the other safe.
class SharedPointerInput final : public engine::PointerInput {
public:
    // The event system owns this wrapper, while the input behind it is shared with the runner.
    explicit SharedPointerInput(std::shared_ptr<engine::ManualPointerInput> input) : m_input(std::move(input)) {}
    void Poll(std::vector<engine::PointerState>& out) override { m_input->Poll(out); }

private:
    std::shared_ptr<engine::ManualPointerInput> m_input;
};

// The unscaled game time `seconds` from now (a windowed run's waits end on it).
double GameSecondsFromNow(double seconds) {
    // The tiny slack stops a sum of frame times that rounds just below the target from costing one
    // more frame.
    return engine::Time::unscaledTimeAsDouble() + seconds - 1e-9;
}

} // namespace

bool ParsePlayScript(std::string_view text, PlayScript& out, std::vector<PlayParseError>& errors) {
    out.steps.clear();
    out.start.reset();
    out.launch = false;
    // The list may already hold errors from elsewhere, so success means that this call added none.
    const size_t errorsBefore = errors.size();
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3); // a byte-order mark from an editor
    int lineNumber = 0;
    // An empty text still gets one pass, which finds no tokens and leaves a valid script without
    // steps. A newline at the very end adds no further line.
    while (!text.empty() || lineNumber == 0) {
        const size_t end = text.find('\n');
        // Without a newline `end` is npos, and substr then takes the rest of the text.
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        std::vector<Token> tokens;
        std::string why;
        if (!Tokenize(line, tokens, why)) {
            // Parsing goes on after a bad line, so one attempt reports the mistakes of the whole
            // script.
            errors.push_back({lineNumber, why});
            continue;
        }
        if (tokens.empty()) continue;
        if (tokens[0].text == "args") {
            // Options change how the game starts, so they come before anything else.
            if (!out.steps.empty() || out.start || out.launch || !out.args.empty() || tokens.size() < 2) {
                errors.push_back({lineNumber, "args must be the first step, once, with at least one option"});
                continue;
            }
            for (size_t i = 1; i < tokens.size(); ++i)
                out.args.push_back(tokens[i].text);
            continue;
        }
        if (tokens[0].text == "start") {
            // The start is read before the game scene exists, so it can only come first.
            if (!out.steps.empty() || out.start || out.launch) {
                errors.push_back({lineNumber, "start must be the first step, and only once"});
                continue;
            }
            PlayStart start;
            if (ParseStart(tokens, start, why)) {
                out.start = start;
                // The confirmation goes in ahead of the script's own steps. It also makes the step
                // list non-empty, so `args` and `launch` are refused from here on.
                AppendNewGameConfirmation(lineNumber, Trimmed(line), out.steps);
            } else {
                errors.push_back({lineNumber, why});
            }
            continue;
        }
        if (tokens[0].text == "launch") {
            // The launch decides the first scene, so it comes before any step; it and `start` exclude
            // each other.
            if (!out.steps.empty() || out.start || out.launch || tokens.size() != 1) {
                errors.push_back({lineNumber, "launch must be the first step, alone, and takes no argument"});
                continue;
            }
            out.launch = true;
            continue;
        }
        PlayStep step;
        step.line = lineNumber;
        step.source = Trimmed(line);
        if (!ParseStep(tokens, step, why)) {
            errors.push_back({lineNumber, why});
            continue;
        }
        out.steps.push_back(std::move(step));
    }
    return errors.size() == errorsBefore;
}

// Reports problems on stderr, parse errors as file:line: message, and returns nullopt; a script is
// returned only when the whole text parsed.
std::optional<PlayScript> LoadPlayScript(const std::string& file) {
    std::string reason;
    const std::optional<std::string> text = engine::FileLayer::ReadRegularFile(file, reason);
    if (!text) {
        std::fprintf(stderr, "%s: cannot read the play script%s%s\n", file.c_str(), reason.empty() ? "" : ": ",
                     reason.c_str());
        return std::nullopt;
    }
    PlayScript script;
    std::vector<PlayParseError> errors;
    if (ParsePlayScript(*text, script, errors)) return script;
    for (const PlayParseError& e : errors)
        std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), e.line, e.message.c_str());
    return std::nullopt;
}

// The pointer exists from here on, but it reaches the event system only when Run installs it.
PlayRunner::PlayRunner(PlayScript script, std::string scriptName)
    : m_script(std::move(script)), m_name(std::move(scriptName)),
      m_pointer(std::make_shared<engine::ManualPointerInput>()) {}

// Covers a runner that goes away without a completed Run; after one, Finish finds no pad and does
// nothing.
PlayRunner::~PlayRunner() {
    Finish();
}

// A negative maxFrames means no limit. The frame count and the failure text start over with each
// call.
bool PlayRunner::Run(int64_t maxFrames) {
    m_maxFrames = maxFrames;
    m_frames = 0;
    m_failure.clear();
    InstallPointer();
    bool ok = true;
    for (const PlayStep& step : m_script.steps) {
        // Keeps the result of the last step in `ok`, which is what Run returns; a script without
        // steps passes.
        if (!(ok = RunStep(step))) break;
        if (step.kind == PlayStepKind::Quits) break; // the game has quit: nothing more can run
    }
    // Reached after a failure too, so the pad is detached however the run ended.
    Finish();
    return ok;
}

void PlayRunner::Finish() {
    // NOTE: the pad must go before the application shuts down; SDL_Quit would drop it unannounced.
    if (m_pad) m_pad->Detach();
    m_pad.reset();
}

void PlayRunner::InstallPointer() {
    // Makes a new wrapper around the same m_pointer, so position and pressed state survive a
    // reinstall.
    engine::EventSystem::SetPointerInput(std::make_unique<SharedPointerInput>(m_pointer));
}

bool PlayRunner::RunStep(const PlayStep& step) {
    switch (step.kind) {
    case PlayStepKind::Wait: {
        // A window's frames are paced and may wait on input for a while: wait out the time instead.
        if (!engine::Application::headless())
            return Frames(
                step, [end = GameSecondsFromNow(step.seconds)] { return engine::Time::unscaledTimeAsDouble() >= end; });
        // Headless waits are counted in frames. With a step of 1/60 s, 1.2 s give 72 frames and
        // 0.01 s rounds up to 1. The 1e-6 keeps a quotient such as 72.0000000001 from becoming 73.
        const double frame = engine::Application::config().fixedStep;
        return Frames(step, static_cast<int64_t>(std::ceil(step.seconds / frame - 1e-6)));
    }
    case PlayStepKind::Frames:
        return Frames(step, step.frames);
    case PlayStepKind::Click: {
        std::string why;
        // The object is looked up when the step runs, so it must exist and be active by then; a
        // script waits for it with `until` first.
        const std::optional<engine::Vec2> at = ClickPoint(step.text, why);
        return at ? Click(step, *at) : Fail(step, why);
    }
    case PlayStepKind::ClickAt:
        return Click(step, ToScreen(step.point));
    case PlayStepKind::Move:
        return MoveTo(step, ToScreen(step.point));
    case PlayStepKind::RightClick:
        return RightClick(step, ToScreen(step.point));
    case PlayStepKind::Wheel:
        return Wheel(step);
    case PlayStepKind::Drag:
        return Drag(step);
    case PlayStepKind::Stick:
        return Stick(step);
    case PlayStepKind::Key:
        return Key(step);
    case PlayStepKind::KeyDown:
    case PlayStepKind::KeyUp:
        // Only the change is injected. The frame that follows lets the game see it, and the key
        // then keeps its state.
        engine::Input::InjectKey(step.key, step.kind == PlayStepKind::KeyDown);
        engine::Application::KeepAwake();
        return Frame(step);
    case PlayStepKind::Pad:
        return Pad(step);
    case PlayStepKind::Until:
        return Until(step);
    case PlayStepKind::Expect:
        return Expect(step);
    case PlayStepKind::Screenshot:
        return Screenshot(step);
    case PlayStepKind::Log:
        engine::Log::Info("play: " + step.text);
        return true;
    case PlayStepKind::Script: {
        // As a chat line with every instruction run at once, in line order.
        data::ChatBase line;
        line.set_content(step.text);
        line.set_nextid(-1);
        // ContentAnalysis is judged by the error count: a rise during the call fails the step.
        // Errors from the frame run afterwards are not counted against it.
        const int errors = engine::Log::ErrorCount();
        TextInstruction::ContentAnalysis(line, true, ModuleType::NULL_);
        if (engine::Log::ErrorCount() != errors) return Fail(step, "the script line logged an error");
        return Frame(step);
    }
    case PlayStepKind::Roll: {
        // The next rolled check draws this number, whether its screen shows or it runs silently.
        UIChoiseJudge::nextRoll = static_cast<int>(step.frames);
        // The hook stays installed after the step. It hands out nextRoll once and clears it, so
        // later checks fall back to a random 0 to 99. `roll 30` thus gives 30 to one silent check.
        CallManager::rollDice = [] {
            if (!UIChoiseJudge::nextRoll) return UIChoiseJudge::Random(0, 99);
            const int roll = *UIChoiseJudge::nextRoll;
            UIChoiseJudge::nextRoll.reset();
            return roll;
        };
        return true;
    }
    case PlayStepKind::Setting:
        // ParseStep lets two setting names through, so anything else here is textSpeed.
        if (step.text == "secoundContent")
            GameSettingManager::Instance().secoundContent(step.seconds != 0);
        else
            GameSettingManager::Instance().textSpeed(static_cast<float>(step.seconds));
        return Frame(step);
    case PlayStepKind::Save:
        if (!SaveManager::Instance().Save(step.text, false)) return Fail(step, "slot " + step.text + " was not saved");
        return Frame(step);
    case PlayStepKind::Load:
        // As the save panel does: the game scene starts again and loads the slot.
        SaveManager::Instance().currentDataName = step.text;
        GameManager::Instance().GameOver(2);
        return Frame(step);
    case PlayStepKind::Quits:
        return Quits(step);
    }
    // Reached only for a kind that no case names, as the cases above all return.
    return Fail(step, "unknown step");
}

// Builds a message such as `intro:4: wait 2: the game quit before the script ended`. It returns
// false so that a step can end with `return Fail(...)`.
bool PlayRunner::Fail(const PlayStep& step, const std::string& what) {
    m_failure = m_name + ":" + std::to_string(step.line) + ": " + step.source + ": " + what;
    return false;
}

bool PlayRunner::Frame(const PlayStep& step) {
    // Tested before the frame runs, so a limit of 10 allows ten frames and the eleventh request
    // fails.
    if (m_maxFrames >= 0 && m_frames >= m_maxFrames)
        return Fail(step, "the run reached its limit of " + std::to_string(m_maxFrames) + " frames");
    // A frame during which the game quits still counts as a success; the next request for one
    // fails. That gap is what lets a `quits` step come after the step that caused the quit.
    if (engine::Application::quitRequested()) return Fail(step, "the game quit before the script ended");
    engine::Application::RunFrame();
    ++m_frames;
    return true;
}

// A count of zero runs nothing and succeeds, so `wait 0` costs no frame in a headless run.
bool PlayRunner::Frames(const PlayStep& step, int64_t count) {
    for (int64_t i = 0; i < count; ++i)
        if (!Frame(step)) return false;
    return true;
}

bool PlayRunner::Frames(const PlayStep& step, const std::function<bool()>& done) {
    // Asked before each frame, so a time that has already passed runs none.
    while (!done())
        if (!Frame(step)) return false;
    return true;
}

std::optional<engine::Vec2> PlayRunner::ClickPoint(std::string_view path, std::string& why) {
    engine::SceneObject* obj = FindScenePath(path);
    // An object already marked for destruction counts as missing, although the path still finds
    // it.
    if (!obj || obj->IsDestroying()) {
        why = "no object at '" + std::string(path) + "'";
        return std::nullopt;
    }
    if (!obj->activeInHierarchy()) {
        why = "'" + std::string(path) + "' is not active";
        return std::nullopt;
    }
    const engine::RectTransform* rect = obj->rectTransform();
    const engine::Canvas* canvas = obj->GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas) {
        why = "'" + std::string(path) + "' is not on a canvas";
        return std::nullopt;
    }
    // Without video nothing draws, so nothing lays the canvases out; do it here as drawing would.
    engine::Canvas::UpdateAllLayouts(engine::Application::screenSize());
    engine::Vec3 corners[4];
    // The corners must be read after the layout pass above, or they could describe the layout
    // before it.
    rect->GetWorldCorners(corners);
    // The mean of the four corners is the middle of the rectangle even when it is rotated or its
    // pivot lies elsewhere.
    const engine::Vec3 centre = (corners[0] + corners[1] + corners[2] + corners[3]) / 4.0f;
    const engine::Vec2 at = engine::WorldToScreenPoint(canvas->renderCamera(), centre);
    const engine::Vec2 screen = engine::Application::screenSize();
    // Written as a negated "inside" test so that a NaN coordinate, for which every comparison is
    // false, is refused as well.
    if (!(at.x >= 0 && at.y >= 0 && at.x < screen.x && at.y < screen.y)) {
        why = "the centre of '" + std::string(path) + "' is off the screen";
        return std::nullopt;
    }
    return at;
}

bool PlayRunner::Click(const PlayStep& step, engine::Vec2 screenPoint) {
    InstallPointer(); // again: a reset of the event system since the last click would have dropped it
    // Moves first, so that the press lands on the new point and not where the pointer was.
    m_pointer->Move(0, screenPoint);
    m_pointer->Press(0);
    // Code that polls the mouse (rather than taking pointer events) sees the same click.
    engine::Input::InjectMouseMove(screenPoint);
    engine::Input::InjectMouseButton(0, true);
    engine::Application::KeepAwake(); // injected input wakes no wait on the window's events
    if (!Frame(step)) return false;
    // Released in a second frame at the same point: pressing and releasing within one frame would
    // give the game no frame with the button down.
    m_pointer->Release(0);
    engine::Input::InjectMouseButton(0, false);
    return Frame(step);
}

// Moves both the event system's pointer and the polled mouse, so hover and polling code agree on
// the place.
bool PlayRunner::MoveTo(const PlayStep& step, engine::Vec2 screenPoint) {
    InstallPointer();
    m_pointer->Move(0, screenPoint);
    engine::Input::InjectMouseMove(screenPoint);
    engine::Application::KeepAwake();
    return Frame(step);
}

bool PlayRunner::RightClick(const PlayStep& step, engine::Vec2 screenPoint) {
    if (!MoveTo(step, screenPoint)) return false;
    // The button goes through the polled mouse input alone; m_pointer is moved but not pressed.
    // The step takes three frames: move, down, up.
    engine::Input::InjectMouseButton(1, true);
    engine::Application::KeepAwake();
    if (!Frame(step)) return false;
    engine::Input::InjectMouseButton(1, false);
    return Frame(step);
}

engine::Vec2 PlayRunner::ToScreen(engine::Vec2 reference) const {
    const engine::Vec2 screen = engine::Application::screenSize();
    // Scales the axes separately. On a 1280x720 screen the point 960 270 becomes 640 180; with
    // another aspect ratio the two factors differ.
    return {reference.x * screen.x / kReference.x, reference.y * screen.y / kReference.y};
}

bool PlayRunner::Wheel(const PlayStep& step) {
    InstallPointer();
    // Without a point the wheel turns wherever an earlier step left the pointer.
    if (step.hasPoint) {
        const engine::Vec2 at = ToScreen(step.point);
        m_pointer->Move(0, at);
        engine::Input::InjectMouseMove(at);
    }
    // The notches are sent as one vertical delta in a single frame, not spread over several.
    const engine::Vec2 delta{0.0f, static_cast<float>(step.notches)};
    m_pointer->Scroll(0, delta);
    engine::Input::InjectWheel(delta);
    engine::Application::KeepAwake();
    return Frame(step);
}

// Presses at the start, moves in a straight line one step a frame, releases at the end.
bool PlayRunner::Drag(const PlayStep& step) {
    InstallPointer();
    const engine::Vec2 from = ToScreen(step.point);
    const engine::Vec2 to = ToScreen(step.end);
    const double frame = engine::Application::config().fixedStep;
    // At least one move is made, so a drag of 0 s still reaches its end. With a step of 1/60 s,
    // 0.5 s make 30 moves and the step runs 32 frames, counting the press and the release.
    const int64_t moves = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(step.seconds / frame - 1e-6)));
    m_pointer->Move(0, from);
    m_pointer->Press(0);
    engine::Input::InjectMouseMove(from);
    engine::Input::InjectMouseButton(0, true);
    engine::Application::KeepAwake();
    // The press gets a frame of its own at the start point, so the game sees it there before
    // anything moves.
    if (!Frame(step)) return false;
    for (int64_t i = 1; i <= moves; ++i) {
        // Counting from 1 makes t exactly 1 on the last move; the start point has already had its
        // frame.
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        const engine::Vec2 at = from + (to - from) * t;
        m_pointer->Move(0, at);
        engine::Input::InjectMouseMove(at);
        engine::Application::KeepAwake();
        if (!Frame(step)) return false;
    }
    m_pointer->Release(0);
    engine::Input::InjectMouseButton(0, false);
    return Frame(step);
}

bool PlayRunner::Quits(const PlayStep& step) {
    const double frame = engine::Application::config().fixedStep;
    const auto limit = static_cast<int64_t>(std::ceil(step.seconds / frame - 1e-6));
    // Has its own loop because Frame treats a quit as a failure, while here it is the goal. If the
    // game has already quit, the step passes without running a frame.
    for (int64_t n = 0; !engine::Application::quitRequested(); ++n) {
        // The timeout is counted in frames: with a step of 1/60 s, `quits 2` allows 120.
        if (n >= limit) return Fail(step, "the game did not quit within " + Seconds(step.seconds));
        if (m_maxFrames >= 0 && m_frames >= m_maxFrames)
            return Fail(step, "the run reached its limit of " + std::to_string(m_maxFrames) + " frames");
        engine::Application::RunFrame();
        ++m_frames;
    }
    return true;
}

bool PlayRunner::Key(const PlayStep& step) {
    engine::Input::InjectKey(step.key, true);
    engine::Application::KeepAwake();
    // The key is down for this frame plus those of Hold. With a step of 1/60 s, 0.5 s give 1 + 29
    // frames, then one more with the key up.
    if (!Frame(step) || !Hold(step)) return false;
    engine::Input::InjectKey(step.key, false);
    return Frame(step);
}

bool PlayRunner::Pad(const PlayStep& step) {
    if (!AttachPad(step)) return false;
    auto set = [&](bool down) {
        // SDL's game controller interface has the triggers as axes and not as buttons, so they are
        // moved between 0 and 1.
        if (step.button == engine::ControllerButton::LT || step.button == engine::ControllerButton::RT)
            m_pad->Trigger(step.button == engine::ControllerButton::LT ? SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                                                       : SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                           down ? 1.0f : 0.0f);
        else
            m_pad->Button(static_cast<SDL_GameControllerButton>(engine::SdlButtonOf(step.button)), down);
        engine::VirtualPad::Sync();
    };
    set(true);
    engine::Application::KeepAwake();
    // The release has to wait for these frames, or the game would see no press.
    if (!Frame(step) || !Hold(step)) return false;
    set(false);
    return Frame(step);
}

// The frames after the first that a held key, button or stick stays as it is.
bool PlayRunner::Hold(const PlayStep& step) {
    const double frame = engine::Application::config().fixedStep;
    const int64_t frames = static_cast<int64_t>(std::ceil(step.seconds / frame - 1e-6));
    // One frame has already been run by the caller. No time, or less than one frame, leaves zero
    // more.
    return Frames(step, std::max<int64_t>(0, frames - 1));
}

bool PlayRunner::AttachPad(const PlayStep& step) {
    // The pad is made by the first `pad` or `stick` step and kept for later ones, so the extra
    // attaching frame is spent once per run.
    if (m_pad) return true;
    m_pad = std::make_unique<engine::VirtualPad>(kGenericPadVendor, kGenericPadProduct, "Play script pad");
    if (!m_pad->ok()) {
        // Dropped so that m_pad being set goes on meaning a working pad.
        m_pad.reset();
        return Fail(step, std::string("no virtual pad could be attached: ") + SDL_GetError());
    }
    return Frame(step); // the pad attaches with this frame's events
}

// Up is +Y here as on the reference screen; the pad's own y axis points down.
bool PlayRunner::Stick(const PlayStep& step) {
    if (!AttachPad(step)) return false;
    // ParseStep accepts "left" and "right", so not left means right.
    const bool left = step.text == "left";
    const auto set = [&](engine::Vec2 v) {
        m_pad->Axis(left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX, v.x);
        // Negated to turn the script's upward +Y into SDL's downward axis: `stick left 0 1 0.5`
        // sends -1.
        m_pad->Axis(left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY, -v.y);
        engine::VirtualPad::Sync();
    };
    set(step.point);
    engine::Application::KeepAwake();
    // The stick keeps its position for these frames and is centred afterwards, so a following step
    // starts from rest.
    if (!Frame(step) || !Hold(step)) return false;
    set({0.0f, 0.0f});
    engine::Application::KeepAwake();
    return Frame(step);
}

bool PlayRunner::Until(const PlayStep& step) {
    const PlayCondition& c = step.condition;
    const double frame = engine::Application::config().fixedStep;
    const auto limit = static_cast<int64_t>(std::ceil(step.seconds / frame - 1e-6));
    // Taken before the loop, so the frames spent waiting count against the timeout.
    const double end = GameSecondsFromNow(step.seconds);
    for (int64_t n = 0;; ++n) {
        // Read before any frame, so a condition that already holds takes none. It is read again
        // after the last frame: a limit of 3 frames means four reads.
        const PlayValue actual = PlayConditions::Read(c.name);
        // An unavailable value satisfies nothing, so the wait goes on while the state does not
        // exist yet.
        if (Compare(actual, c.op, c.value)) return true;
        // As with `wait`, a headless run counts frames while a windowed one goes by game time.
        const bool over = engine::Application::headless() ? n >= limit : engine::Time::unscaledTimeAsDouble() >= end;
        if (over)
            return Fail(step, "timed out after " + Seconds(step.seconds) + ": expected " + c.name + " " + Describe(c) +
                                  ", actual " + actual.ToString());
        if (!Frame(step)) return false;
    }
}

bool PlayRunner::Expect(const PlayStep& step) {
    const PlayCondition& c = step.condition;
    // Runs no frame before or after, so it sees the state exactly as the previous step left it.
    const PlayValue actual = PlayConditions::Read(c.name);
    if (Compare(actual, c.op, c.value)) return true;
    return Fail(step, "expected " + c.name + " " + Describe(c) + ", actual " + actual.ToString());
}

bool PlayRunner::Screenshot(const PlayStep& step) {
    if (!engine::Application::hasVideo()) return Fail(step, "a screenshot needs video (this run has none)");
    // Drawing again gives the frame that has just run, read back before any present could discard it.
    engine::Renderer::DrawFrame();
    // Runs after the redraw above; the step draws but does not advance the game, so the frame
    // count stays the same.
    if (!engine::Renderer::SaveScreenshot(step.text)) return Fail(step, "could not write '" + step.text + "'");
    engine::Log::Info("play: screenshot " + step.text);
    return true;
}

// Returns 0 when the script passed and 1 when it failed, in the manner of a process exit code, and
// prints the outcome on stderr.
int RunPlay(PlayScript script, const std::string& name, int64_t maxFrames) {
    PlayRunner runner(std::move(script), name);
    if (!runner.Run(maxFrames)) {
        std::fprintf(stderr, "play: FAILED %s\n", runner.failure().c_str());
        return 1;
    }
    // The cast matches %lld, because int64_t is not long long on every platform.
    std::fprintf(stderr, "play: %s passed in %lld frames\n", name.c_str(), static_cast<long long>(runner.framesRun()));
    return 0;
}

} // namespace game
