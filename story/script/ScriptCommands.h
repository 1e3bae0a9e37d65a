#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "framework/modules/ModuleTypes.h"

namespace game {

// The command words of the script language, one row per word.
//
// An instruction "%channel,letter,word,arg,arg...%" reaches here without its channel. The row of its
// letter and word reads the arguments into a typed record, fixes the wait the instruction keeps, and
// binds an action that calls one operation of CallManager when the instruction runs.
//
// - Every conversion is checked: a missing argument or a malformed number (or colour) makes the
//   instruction malformed; the caller logs it and drops it. Nothing throws.
// - Arguments after the last one a command reads are ignored.
// - A word the letter does not know, and the few commands that are off in the current settings
//   ("CompatibleDialog" without the second content, "ShowModule" with another module), give no action;
//   the caller drops them without a message.
// - Parse-time effects (the question post of "ModuleNoteQuestion", the game-over flag of "GameOver")
//   happen only when the parse context allows effects; the free dialogs' texture flag is kept in the
//   context and written back by the caller.

// One argument as read, for the developer tools: its name and its typed value (a colour as its hex text).
struct ScriptArg {
    std::string name;
    std::variant<int32_t, float, bool, std::string> value;
};

// What one parse may read and change.
struct ScriptParseContext {
    ModuleType moduletype = ModuleType::Chat;
    bool effects = true;          // parse-time effects may act on the game
    bool dialogIsTexture = false; // set by a free dialog whose id is an integer, for the rest of the line
    bool secoundContent = true;   // the second-content setting, read once per parse
    bool bindActions = true;      // false: a parse for the text alone binds no action
};

// Reads the arguments of one instruction in order. The first failure is kept in `error`.
class ScriptArgs {
public:
    ScriptArgs(std::span<const std::string_view> fields, std::vector<ScriptArg>* trace)
        : m_fields(fields), m_trace(trace) {}

    size_t count() const { return m_fields.size(); }
    bool Int(const char* name, int32_t& out);
    bool Float(const char* name, float& out);
    // Written as an integer, handed on as a float.
    bool IntAsFloat(const char* name, float& out);
    // Eight hex digits RRGGBBAA.
    bool Colour(const char* name, engine::Color& out);
    bool Text(const char* name, std::string& out);
    // The field as text, or "" when there is no such field.
    void OptionalText(const char* name, std::string& out);
    // True when the field equals `trueText` (or, with `invert`, differs from it).
    bool Flag(const char* name, std::string_view text, bool invert, bool& out);

    // Marks the instruction malformed for a reason of the command's own; returns false.
    bool Reject(const char* name, std::string_view what, std::string_view field);

    const std::string& error() const { return m_error; }

private:
    const std::string_view* Next(const char* name);
    void Trace(const char* name, std::variant<int32_t, float, bool, std::string> value);

    std::span<const std::string_view> m_fields;
    size_t m_next = 0;
    std::vector<ScriptArg>* m_trace = nullptr;
    std::string m_error;
};

enum class ScriptParse : uint8_t {
    Ok,        // an action and a wait
    NoAction,  // understood, but nothing to do: dropped silently
    Malformed, // a missing or malformed argument: logged and dropped
};

// An instruction bound to its record.
struct ScriptBound {
    std::function<void()> action;
    int32_t wait = 0;
};

// One command word.
struct ScriptCommandRow {
    char letter = 0;
    std::string_view word;
    ScriptParse (*parse)(ScriptArgs& args, ScriptParseContext& context, ScriptBound& out) = nullptr;
};

// One letter of the letter table.
struct ScriptLetter {
    char letter = 0;
    std::string_view handler; // the handler's name, for messages and tools
    bool fixedWait = false;   // the parser keeps `wait` whatever the command returns
    int32_t wait = 0;
};

namespace ScriptCommands {
// The 19 letters, A to H, J to S and Z. nullptr for any other letter.
const ScriptLetter* FindLetter(std::string_view letter);
// The row of a command word of a letter; nullptr for a word the letter does not know.
const ScriptCommandRow* FindCommand(char letter, std::string_view word);
// Every row, letter by letter.
std::span<const ScriptCommandRow> All();

// Rows of each letter group (defined beside their records).
std::span<const ScriptCommandRow> RowsAToH();
std::span<const ScriptCommandRow> RowsJToZ();

// Integer parse of a script field: optional spaces, an optional sign, decimal digits, optional spaces.
bool ParseInt(std::string_view text, int32_t& out);
// The same for a decimal number; "nan" and "inf" are refused. `out` changes only on success.
bool ParseFloat(std::string_view text, float& out);
} // namespace ScriptCommands

namespace detail {
// The row function of a command record R: read, check, fix the wait and bind R::Run.
// R may define `bool Enabled(const ScriptParseContext&) const` (false: no action) and
// `void OnParse(ScriptParseContext&) const` (parse-time effects), and reads arguments in
// `bool Read(ScriptArgs&, ScriptParseContext&)`.
template <typename R> ScriptParse ParseCommand(ScriptArgs& args, ScriptParseContext& context, ScriptBound& out) {
    R record;
    if (!record.Read(args, context)) return ScriptParse::Malformed;
    if constexpr (requires(const R& r) { r.Enabled(context); })
        if (!record.Enabled(context)) return ScriptParse::NoAction;
    if constexpr (requires(const R& r) { r.OnParse(context); }) record.OnParse(context);
    out.wait = record.Wait(context);
    if (context.bindActions) out.action = [record = std::move(record)] { record.Run(); };
    return ScriptParse::Ok;
}

template <typename R> constexpr ScriptCommandRow Row() {
    return {R::kLetter, R::kWord, &ParseCommand<R>};
}
} // namespace detail

} // namespace game
