/*
 * Pins the exact error texts, the nesting limit and the byte handling of the JSON helpers.
 */
#include "engine/core/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::string Nested(int levels) {
    return std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']');
}

TEST(JsonTextTest, ParseRefusesNestingPastTheLimitInOneLine) {
    struct Case {
        std::string text;
        bool ok;
        const char* error;
    };
    // The limit itself passes and one level more fails. In the last case column 13 is the ']'
    // after the trailing comma.
    const Case cases[] = {
        {Nested(kMaxJsonDepth), true, ""},
        {Nested(kMaxJsonDepth + 1), false, "nested deeper than 100 levels"},
        {Nested(100000), false, "nested deeper than 100 levels"},
        {R"({"a": [1, 2,]})", false, "syntax error at line 1, column 13 near '2,]'"},
    };
    for (const Case& c : cases) {
        std::string error;
        const nlohmann::json value = ParseJson(c.text, &error);
        EXPECT_EQ(!value.is_discarded(), c.ok) << c.text.substr(0, 20);
        EXPECT_EQ(error, c.error) << c.text.substr(0, 20);
    }
}

TEST(JsonTextTest, DumpReplacesBytesThatAreNotUtf8) {
    // The literal is split because a 'b' directly after \xfe would be read as another hex digit.
    const nlohmann::json value = {{"line", "a\xff\xfe"
                                           "b"}};
    EXPECT_EQ(DumpJson(value), "{\"line\":\"a\xEF\xBF\xBD\xEF\xBF\xBD"
                               "b\"}");
    // Limit 10 leaves 7 bytes before the dots: the opening quote and six x.
    EXPECT_EQ(ShortJson(nlohmann::json(std::string(100, 'x')), 10), "\"xxxxxx...");
}

} // namespace
} // namespace engine
