/*
 * Reads expression ids strictly: text that does not fit completely gives nullopt, never a partial
 * number.
 */
#include "stage/presenter/ExpressionId.h"

#include <charconv>

namespace game {

std::optional<int> ParseWholeNumber(std::string_view text) {
    // from_chars accepts a minus but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check turns down "12a", where from_chars would stop after 12 without an error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<ExpressionId> ParseExpressionId(std::string_view text) {
    // Splits at the first hyphen: "12--3" gives 12 and -3, while "-1-2" fails on its empty left
    // side.
    const size_t hyphen = text.find('-');
    if (hyphen == std::string_view::npos) return std::nullopt;
    const std::optional<int> character = ParseWholeNumber(text.substr(0, hyphen));
    const std::optional<int> expression = ParseWholeNumber(text.substr(hyphen + 1));
    if (!character || !expression) return std::nullopt;
    return ExpressionId{*character, *expression};
}

} // namespace game
