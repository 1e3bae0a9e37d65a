/*
 * Checks how a field view over an in-memory JSON object converts values, falls back to defaults
 * and reports problems. Each test parses an object, starts a log capture, opens a stand-alone view
 * on the object, then compares the results and the number of warnings captured. The parsed object
 * stays in scope for the whole test because the view points into it.
 */
#include "engine/assets/TemplateFields.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/testing/LogCapture.h"

namespace engine {
namespace {

using json = nlohmann::json;

TEST(TemplateFieldsTest, ReadsEveryTypeAndItsAlternativeForms) {
    const json object = json::parse(R"({
        "f": 1.5, "fi": 2, "i": 7, "iFloat": 3.0, "b": true, "s": "文字",
        "v2": [1, 2], "v3": [1, 2, 3], "v3short": [4, 5],
        "hex": "#FF000080", "hex6": "00FF00", "rgba": [0, 0, 1, 0.5], "rgb": [1, 1, 0],
        "strings": ["a", "b"], "ints": [1, -2], "floats": [0.5, 2],
        "sub": {"x": 3}, "list": [{"n": 1}, {"n": 2}],
        "nothing": null
    })");
    testing::LogCapture log(testing::LogCapture::Warnings);
    const TemplateFields f(object, "Test");
    EXPECT_FLOAT_EQ(f.Float("f", 0), 1.5f);
    EXPECT_FLOAT_EQ(f.Float("fi", 0), 2.0f);
    EXPECT_EQ(f.Int("i", 0), 7);
    // A number written as 3.0 passes as an int because it is whole; the wrong-type test below
    // shows 3.5 being refused.
    EXPECT_EQ(f.Int("iFloat", 0), 3);
    EXPECT_TRUE(f.Bool("b", false));
    EXPECT_EQ(f.String("s"), "文字");
    EXPECT_EQ(f.Vec2("v2", {}), Vec2(1, 2));
    EXPECT_EQ(f.Vec3("v3", {}), Vec3(1, 2, 3));
    // Two numbers replace only x and y, so [4, 5] over the fallback (0, 0, 9) gives (4, 5, 9).
    EXPECT_EQ(f.Vec3("v3short", {0, 0, 9}), Vec3(4, 5, 9));
    // The last hex pair is alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(f.Color("hex", {}).a, 128.0f / 255.0f, 1e-3f);
    // The leading # may be left out, and six digits without an alpha pair mean alpha 1.
    EXPECT_EQ(f.Color("hex6", {}), Color(0, 1, 0, 1));
    EXPECT_EQ(f.Color("rgba", {}), Color(0, 0, 1, 0.5f));
    EXPECT_EQ(f.Color("rgb", {}), Color(1, 1, 0, 1));
    EXPECT_EQ(f.StringList("strings"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(f.IntList("ints"), (std::vector<int>{1, -2}));
    EXPECT_EQ(f.FloatList("floats"), (std::vector<float>{0.5f, 2.0f}));
    EXPECT_EQ(f.Fields("sub").Int("x", 0), 3);
    const std::vector<TemplateFields> list = f.FieldsList("list");
    // Stops the test here on a wrong size, since the next lines index the list.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Int("n", 0), 1);
    EXPECT_EQ(list[1].Int("n", 0), 2);
    // Missing and null keys give the default without a word.
    EXPECT_EQ(f.Int("nothing", 42), 42);
    EXPECT_EQ(f.String("absent", "x"), "x");
    // An absent object gives an empty view whose getters return their own fallbacks, so callers
    // need no check before reading on.
    EXPECT_EQ(f.Fields("absent").Int("x", 5), 5);
    // Every key was asked for by now, including the null one and those inside the nested object
    // and the list, so the report must add no line.
    f.ReportUnreadKeys();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

struct WrongTypeCase {
    // Names the key in the JSON and also the key expected in the warning text.
    const char* key;
    // Must ask for the bad key just once, because the test demands exactly one warning per case.
    std::function<bool(const TemplateFields&)> readsDefault;
};

TEST(TemplateFieldsTest, WrongTypeLogsTheKeyAndGivesTheDefault) {
    // The value of "big" is above the 32-bit int maximum of 2147483647, and 1e300 is above the
    // float maximum of about 3.4e38.
    const json object = json::parse(R"({
        "f": "x", "i": 3.5, "big": 10000000000, "b": 1, "s": 5, "v2": [1], "v3": [1, 2, 3, 4], "c": "#GG0000",
        "cshort": [1, 1], "strings": ["a", 1], "ints": ["a"], "sub": 3, "list": 3,
        "huge": 1e300, "hugeV2": [1, -1e300]
    })");
    // Each scalar, vector and color fallback differs from what a lenient conversion would give:
    // "b" holds 1, so reading it as a truth value would return true instead of false.
    const WrongTypeCase cases[] = {
        {"f", [](auto& f) { return f.Float("f", 2.0f) == 2.0f; }},
        {"huge", [](auto& f) { return f.Float("huge", 2.0f) == 2.0f; }}, // past the float range
        {"hugeV2",
         [](auto& f) {
             // One bad element rejects the whole vector: the 1 is usable, yet the result is (7, 7)
             // and not (1, 7).
             return f.Vec2("hugeV2", {7, 7}) == Vec2(7, 7);
         }},
        {"i", [](auto& f) { return f.Int("i", 4) == 4; }},
        {"big", [](auto& f) { return f.Int("big", 4) == 4; }},
        {"b", [](auto& f) { return f.Bool("b", false) == false; }},
        {"s", [](auto& f) { return f.String("s", "d") == "d"; }},
        {"v2",
         [](auto& f) {
             return f.Vec2("v2", {7, 7}) == Vec2(7, 7);
         }},
        {"v3",
         [](auto& f) {
             // Four numbers are refused rather than cut down to the first three.
             return f.Vec3("v3", {7, 7, 7}) == Vec3(7, 7, 7);
         }},
        {"c", [](auto& f) { return f.Color("c", Color::Black()) == Color::Black(); }},
        {"cshort", [](auto& f) { return f.Color("cshort", Color::Black()) == Color::Black(); }},
        {"strings", [](auto& f) { return f.StringList("strings").empty(); }},
        {"ints", [](auto& f) { return f.IntList("ints").empty(); }},
        {"sub", [](auto& f) { return f.Fields("sub").Int("x", 1) == 1; }},
        {"list", [](auto& f) { return f.FieldsList("list").empty(); }},
    };
    for (const WrongTypeCase& c : cases) {
        SCOPED_TRACE(c.key);
        // A fresh capture and view per case keep one case's warning out of the next case's count.
        testing::LogCapture log(testing::LogCapture::Warnings);
        const TemplateFields f(object, "Reader 'Obj/Path'");
        EXPECT_TRUE(c.readsDefault(f));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.Has(std::string("Reader 'Obj/Path': key '") + c.key + "' expects"));
    }
}

TEST(TemplateFieldsTest, UnreadKeysAreReportedWithTheirPath) {
    const json object =
        json::parse(R"({"used": 1, "typo": 2, "layout": {"spacing": 4, "spaceing": 5}, "skipped": {"a": 1}})");
    testing::LogCapture log(testing::LogCapture::Warnings);
    const TemplateFields f(object, "Reader");
    f.Int("used", 0);
    f.Fields("layout").Int("spacing", 0);
    f.Fields("layout"); // opened twice: still reported once
    // Lists keys of this level only: "layout" counts as read once opened, and its misspelled inner
    // key is not listed here. The names come out sorted, not in the order of the JSON text,
    // because a json object stores its keys in order.
    EXPECT_EQ(f.UnreadKeys(), (std::vector<std::string>{"skipped", "typo"}));
    f.ReportUnreadKeys();
    // The inner key "a" adds no fourth line, because "skipped" was never opened and is reported as
    // a whole.
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_TRUE(log.Has("Reader: unknown key 'typo'"));
    EXPECT_TRUE(log.Has("Reader: unknown key 'layout.spaceing'"));
    EXPECT_TRUE(log.Has("Reader: unknown key 'skipped'"));
}

TEST(TemplateFieldsTest, BindOutsideATemplateWarnsAndLeavesTheTarget) {
    const json object = json::parse(R"({"target": "Panel/Title", "empty": "", "bad": 3})");
    testing::LogCapture log(testing::LogCapture::Warnings);
    const TemplateFields f(object, "Reader");
    Ref<SceneObject> target;
    // The path is well formed, but a stand-alone view has no tree to look it up in, so this warns.
    f.Bind("target", target);
    f.Bind("empty", target); // an empty path means "no reference", silently
    f.Bind("bad", target);
    EXPECT_FALSE(target);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.Has("key 'target' is a reference"));
    EXPECT_TRUE(log.Has("key 'bad' expects an object path"));
}

TEST(TemplateFieldsTest, InlineClipKeepsGoodCurvesAndSkipsBadOnes) {
    const json object = json::parse(R"({"show": {"loop": true, "curves": [
        {"path": "Panel", "property": "anchoredPosition",
         "keys": [{"time": 0, "value": [0, -40]}, {"time": 0.3, "value": [0, 0], "interpolation": "smooth"}]},
        {"property": "color", "keys": [{"time": 0, "value": "#FFFFFF00"}, {"time": 1, "value": [1, 1, 1, 1]}]},
        {"path": "Panel", "property": "active", "keys": [{"time": 0.5, "value": false}]},
        {"property": "materialFloat", "parameter": "_Fill",
         "keys": [{"time": 0, "value": "full"}, {"time": 0.2, "value": 1e300}]},
        {"property": "wobble", "keys": []}
    ]}})");
    testing::LogCapture log(testing::LogCapture::Warnings);
    const TemplateFields f(object, "Reader");
    std::shared_ptr<const AnimationClip> clip = f.Clip("show");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "show");
    EXPECT_TRUE(clip->loop());
    ASSERT_EQ(clip->curves().size(), 4u); // the unknown property is dropped
    const AnimationCurve& move = clip->curves()[0];
    EXPECT_EQ(move.path(), "Panel");
    ASSERT_EQ(move.keys().size(), 2u);
    // A two-number value fills x and y of the four-part key value and leaves the rest 0.
    EXPECT_EQ(move.keys()[0].value, Vec4(0, -40, 0, 0));
    EXPECT_EQ(move.keys()[0].interpolation, Interpolation::Linear);
    EXPECT_EQ(move.keys()[1].interpolation, Interpolation::Smooth);
    // The latest key time over all curves: 0.3, 1 and 0.5 give 1.
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_EQ(clip->curves()[1].keys()[0].value, Vec4(1, 1, 1, 0));
    // A boolean key is stored as a number in x, with false as 0.
    EXPECT_EQ(clip->curves()[2].keys()[0].value.x, 0.0f);
    EXPECT_TRUE(clip->curves()[3].keys().empty()); // neither key had a usable value
    f.ReportUnreadKeys();
    // Two lines come from the unusable "materialFloat" keys and one from the unknown property; the
    // unread-key report adds none.
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_TRUE(log.Has("does not fit"));
    EXPECT_TRUE(log.Has("unknown curve property 'wobble'"));
}

} // namespace
} // namespace engine
