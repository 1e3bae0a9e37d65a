#include "engine/core/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {
namespace {

using json = nlohmann::json;

// Records where a document stops being valid JSON. Used only after a quiet parse has failed, so the
// log line can point at the spot instead of just saying "invalid".
class ErrorLocator final : public nlohmann::json_sax<json> {
public:
    size_t position = 0;
    std::string token;
    bool found = false;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t bytePosition, const std::string& lastToken,
                     const nlohmann::detail::exception&) override {
        position = bytePosition;
        token = lastToken;
        found = true;
        return false;
    }
};

} // namespace

std::string DescribeJsonSyntaxError(std::string_view text) {
    ErrorLocator locator;
    json::sax_parse(text.begin(), text.end(), &locator, json::input_format_t::json, true, false);
    if (!locator.found) return "not valid JSON";
    // The parser reports the byte just past the bad token; count lines up to there.
    const size_t end = std::min(locator.position, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    std::string near = locator.token.substr(0, 20);
    return "syntax error at line " + std::to_string(line) + ", column " + std::to_string(column) + " near '" + near +
           "'";
}

} // namespace engine
