#pragma once
#include <string>
#include <string_view>

namespace engine {

// Where and why `text` is not valid JSON: "syntax error at line L, column C near 'token'", or
// "not valid JSON" when no position can be found. Call it after a quiet parse has failed.
std::string DescribeJsonSyntaxError(std::string_view text);

} // namespace engine
