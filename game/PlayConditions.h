#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
} // namespace engine

namespace game {

// One reading of a condition: a number, a text, or "unavailable" when the game state behind the name
// does not exist (yet). Booleans read as the texts "true" and "false".
struct PlayValue {
    enum class Kind { Unavailable, Number, Text };
    Kind kind = Kind::Unavailable;
    double number = 0;
    std::string text; // the text, or why the value is unavailable

    static PlayValue Of(double value) { return {Kind::Number, value, {}}; }
    static PlayValue Of(int value) { return Of(static_cast<double>(value)); }
    static PlayValue Of(int64_t value) { return Of(static_cast<double>(value)); }
    static PlayValue Of(bool value) { return {Kind::Text, 0, value ? "true" : "false"}; }
    static PlayValue Of(std::string value) { return {Kind::Text, 0, std::move(value)}; }
    static PlayValue Of(const char* value) { return Of(std::string(value)); }
    static PlayValue Unavailable(std::string why) { return {Kind::Unavailable, 0, std::move(why)}; }

    bool available() const { return kind != Kind::Unavailable; }
    // As a script would write it: whole numbers without a fraction, texts as they are,
    // "unavailable (why)" otherwise.
    std::string ToString() const;
};

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains };

[[nodiscard]] bool ParseCompareOp(std::string_view text, CompareOp& out);
const char* ToString(CompareOp op);

// Whether `actual OP expected` holds.
// - A number compares as a number with an expected value that reads as a number.
// - Everything else compares as text (byte order for <, <=, >, >=); `contains` is always a text search
//   in the value as ToString writes it.
// - An unavailable value satisfies no comparison, `!=` included, so a script never passes on state
//   the game does not have.
[[nodiscard]] bool Compare(const PlayValue& actual, CompareOp op, std::string_view expected);

// PlayConditions: the game state a play script can read, by name.
// - Register adds (or replaces) one name; RegisterFamily adds every name of the form
//   prefix + KEY + suffix ("flag.12", "module.Chat.state"), with an optional check of KEY that runs
//   when a script is parsed, so a misspelt name fails before the run starts.
// - Exact names win over families; families are tried in registration order.
// - Readers run on the main thread between frames and must not change game state: in particular they
//   never create a manager that does not exist yet.
class PlayConditions {
public:
    using Reader = std::function<PlayValue()>;
    using KeyReader = std::function<PlayValue(std::string_view key)>;
    // Returns false with a reason when KEY can never name anything.
    using KeyCheck = std::function<bool(std::string_view key, std::string& why)>;

    static void Register(std::string name, Reader reader);
    static void RegisterFamily(std::string prefix, std::string suffix, KeyReader reader, KeyCheck check = {});
    // Whether `name` is a known condition; `why` says what is wrong when it is not.
    [[nodiscard]] static bool Knows(std::string_view name, std::string& why);
    // The value of `name` now; unavailable when no condition has that name.
    static PlayValue Read(std::string_view name);
    // Forgets every condition (tests).
    static void Clear();

    // The conditions the engine and the game's managers offer: frame, time, log.errors, log.warnings,
    // module.<Type>.state, screen.<path>.open, day, stage, flag.<id>, chat.table, chat.line,
    // chat.state, chat.text, chat.finished, chapter, nextstage, event.<day>.<slot>,
    // calendar.slot.<column>.<slot>, daychange.date, dial.pointer, timescale, tweenscale.
    // Safe to call more than once.
    static void RegisterGameConditions();
};

// The object at `path` ("Root/child/grandchild"), searched from the roots of the active scene and then
// of the scene that survives loads. The first segment names a root; later segments name children.
// nullptr when nothing is there.
engine::SceneObject* FindScenePath(std::string_view path);

} // namespace game
