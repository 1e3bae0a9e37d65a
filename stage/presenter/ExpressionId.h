#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

// An expression id: a character id and an expression id joined by a hyphen ("12-3"). Picture names
// of expressions take the same form, so a saved picture name reads back as its expression.
struct ExpressionId {
    int character = 0;
    int expression = 0;

    std::string ToString() const { return std::to_string(character) + "-" + std::to_string(expression); }
};

// The character key of an id: the part before the first hyphen, or the whole text without one.
inline std::string CharacterKey(std::string_view id) {
    return std::string(id.substr(0, id.find('-')));
}

// A whole decimal number with an optional sign and nothing around it; none otherwise (or out of range).
std::optional<int> ParseWholeNumber(std::string_view text);

// "12-3" as its two numbers; none when the text has no hyphen or either side is not a whole number.
std::optional<ExpressionId> ParseExpressionId(std::string_view text);

} // namespace game
