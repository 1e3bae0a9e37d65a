#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Arrays and objects nest at most this deep in any document the game reads; the deepest shipped
// template nests 11. Every later walk over a document (the printers of warning lines included) is
// bounded by it.
inline constexpr int kMaxJsonDepth = 100;

// The one quiet parse of the engine and the game: a syntax error or nesting deeper than kMaxJsonDepth
// gives a discarded value (is_discarded()), and `error`, when given, one line saying why.
nlohmann::json ParseJson(std::string_view text, std::string* error = nullptr);

// Never throws: a byte sequence that is not UTF-8 is written as U+FFFD. indent −1: one line.
std::string DumpJson(const nlohmann::json& value, int indent = -1);
// DumpJson on one line, cut to `limit` bytes with "..." (for log lines).
std::string ShortJson(const nlohmann::json& value, size_t limit = 40);

// Where and why `text` is not valid JSON: "syntax error at line L, column C near 'token'", or
// "not valid JSON" when no position can be found. Call it after a quiet parse has failed.
std::string DescribeJsonSyntaxError(std::string_view text);

} // namespace engine
