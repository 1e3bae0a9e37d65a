#include "engine/core/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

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

json ParseJson(std::string_view text, std::string* error) {
    bool tooDeep = false;
    // The parser itself keeps no call stack per level; the callback refuses a level past the limit, so
    // nothing deeper is ever built.
    const json::parser_callback_t limitDepth = [&tooDeep](int depth, json::parse_event_t event, json&) {
        const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
    };
    json value = json::parse(text.begin(), text.end(), limitDepth, false);
    if (tooDeep) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return json(json::value_t::discarded);
    }
    if (value.is_discarded() && error) *error = DescribeJsonSyntaxError(text);
    return value;
}

std::string DumpJson(const json& value, int indent) {
    return value.dump(indent, ' ', false, json::error_handler_t::replace);
}

std::string ShortJson(const json& value, size_t limit) {
    std::string text = DumpJson(value);
    if (text.size() > limit) text = text.substr(0, limit > 3 ? limit - 3 : 0) + "...";
    return text;
}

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
