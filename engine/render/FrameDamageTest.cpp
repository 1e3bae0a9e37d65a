#include "engine/render/FrameDamage.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using Record = FrameDamage::Record;

// Three draws named a, b, c; each case changes the second frame and names the rect it must redraw.
TEST(FrameDamageTest, RedrawsTheOldAndNewBoundsOfWhatChangedAndNothingElse) {
    const int a = 0, b = 0, c = 0;
    const Record ra{&a, 0, 1, {0, 0, 10, 10}};
    const Record rb{&b, 0, 2, {20, 20, 30, 30}};
    const Record rc{&c, 0, 3, {50, 50, 60, 60}};
    struct Case {
        const char* what;
        std::vector<Record> next;
        ScreenRect expected;
    };
    const Case cases[] = {
        {"nothing changed", {ra, rb, rc}, {}},
        {"b's contents changed", {ra, {&b, 0, 9, rb.bounds}, rc}, rb.bounds},
        {"b moved", {ra, {&b, 0, 2, {25, 20, 35, 30}}, rc}, {20, 20, 35, 30}},
        {"b went away", {ra, rc}, rb.bounds},
        {"a new draw after a", {ra, {&b, 7, 5, {40, 0, 45, 5}}, rb, rc}, {40, 0, 45, 5}},
        {"c drawn first: a and b now come after it", {rc, rb, ra}, {0, 0, 30, 30}},
        {"a second draw of b is new", {ra, rb, rb, rc}, rb.bounds},
        {"bounds off the screen are cut", {ra, rb, {&c, 0, 4, {90, 90, 200, 200}}}, {50, 50, 100, 100}},
    };
    for (const Case& test : cases) {
        FrameDamage damage;
        damage.Begin(100, 100);
        for (const Record& r : {ra, rb, rc})
            damage.Add(r);
        EXPECT_EQ(damage.Compare(), (ScreenRect{0, 0, 100, 100})) << "the first frame draws everything";
        damage.Commit();
        damage.Begin(100, 100);
        for (const Record& r : test.next)
            damage.Add(r);
        EXPECT_EQ(damage.Compare(), test.expected) << test.what;
    }
}

TEST(FrameDamageTest, AnInvalidatedOrResizedScreenIsRedrawnWhole) {
    const int a = 0;
    FrameDamage damage;
    const auto frame = [&](int w, int h) {
        damage.Begin(w, h);
        damage.Add({&a, 0, 1, {0, 0, 10, 10}});
        const ScreenRect r = damage.Compare();
        damage.Commit();
        return r;
    };
    frame(100, 100);
    EXPECT_TRUE(frame(100, 100).empty());
    damage.Invalidate();
    EXPECT_EQ(frame(100, 100), (ScreenRect{0, 0, 100, 100}));
    EXPECT_EQ(frame(120, 80), (ScreenRect{0, 0, 120, 80}));
    EXPECT_TRUE(frame(120, 80).empty());
}

} // namespace
} // namespace engine
