/*
 * Feeds small hand-made frames to FrameDamage on a screen of mostly 100 × 100 pixels and checks
 * the rect it reports. The comparison tests commit a first frame, record a second one and compare;
 * another test asks which records a cover hides. Hashes are arbitrary small numbers, since only
 * their equality matters.
 */
#include "engine/render/FrameDamage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

using Record = FrameDamage::Record;

// Three draws named a, b, c; each case changes the second frame and names the rect it must redraw.
TEST(FrameDamageTest, RedrawsTheOldAndNewBoundsOfWhatChangedAndNothingElse) {
    // Only the addresses of these variables are used, as draw identities; their equal values play
    // no part.
    const int a = 0, b = 0, c = 0;
    const Record ra{&a, 0, 1, {0, 0, 10, 10}};
    const Record rb{&b, 0, 2, {20, 20, 30, 30}};
    const Record rc{&c, 0, 3, {50, 50, 60, 60}};
    struct Case {
        const char* what;
        std::vector<Record> next;
        ScreenRect expected;
    };
    // "b moved" keeps its hash, so the bounds alone reveal it: (20, 20, 30, 30) united with (25,
    // 20, 35, 30) gives (20, 20, 35, 30). With c first, c itself counts as unchanged, and only a
    // and b add their bounds.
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
        // Nothing has been committed yet, so the recorded draws are not even looked at.
        EXPECT_EQ(damage.Compare(), (ScreenRect{0, 0, 100, 100})) << "the first frame draws everything";
        damage.Commit();
        damage.Begin(100, 100);
        for (const Record& r : test.next)
            damage.Add(r);
        EXPECT_EQ(damage.Compare(), test.expected) << test.what;
    }
}

// Covers are noted for the next record; a rect is hidden up to the last cover that holds all of it.
TEST(FrameDamageTest, ARectIsHiddenUpToTheLastDrawThatCoversItWhole) {
    FrameDamage damage;
    damage.Begin(100, 100);
    const int a = 0;
    damage.Add({&a, 0, 1, {0, 0, 100, 100}});
    // One record has been added by now, so this cover gets index 1. Calling AddCover after its Add
    // would give it the next draw's index.
    damage.AddCover({0, 0, 100, 100}); // record 1: the whole screen
    damage.Add({&a, 1, 2, {0, 0, 100, 100}});
    damage.Add({&a, 2, 3, {10, 10, 20, 20}});
    damage.AddCover({0, 0, 50, 50}); // record 3: the lower left quarter
    damage.Add({&a, 3, 4, {0, 0, 50, 50}});
    // (10, 10, 40, 40) lies in both covers and the later one, 3, wins. (40, 40, 60, 60) reaches
    // past 50, so only the full-screen cover holds it. An empty rect gives 0.
    const struct {
        ScreenRect rect;
        uint32_t hidden;
    } cases[] = {{{0, 0, 100, 100}, 1}, {{10, 10, 40, 40}, 3}, {{0, 0, 50, 50}, 3}, {{40, 40, 60, 60}, 1}, {{}, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(damage.HiddenBefore(c.rect), c.hidden) << c.rect.x0 << "," << c.rect.y0 << "," << c.rect.x1;
    damage.Begin(100, 100);
    EXPECT_EQ(damage.HiddenBefore({0, 0, 100, 100}), 0u) << "a new frame has no covers";
}

// A draw of three triangles (a line of text, say) next to a one-quad draw; each case gives the second
// frame's triangles of the line and names the rect it must redraw.
TEST(FrameDamageTest, ADrawWithTrianglesRedrawsOnlyTheTrianglesThatChanged) {
    using Piece = FrameDamage::Piece;
    const int line = 0, box = 0;
    // Three glyph boxes side by side, each 10 pixels wide, so the line spans (0, 0, 30, 10).
    const Piece g1{11, {0, 0, 10, 10}}, g2{12, {10, 0, 20, 10}}, g3{13, {20, 0, 30, 10}};
    const Record boxDraw{&box, 0, 5, {0, 40, 30, 60}};
    struct Case {
        const char* what;
        std::vector<Piece> next;
        uint64_t stateHash;
        bool boxFirst;
        ScreenRect expected;
    };
    // The moved glyph keeps hash 12, but its old and new bounds unite to (10, 0, 20, 15). A new
    // state hash rules out comparing by piece, so the old line and the new one, 40 wide, are both
    // redrawn. With the box first, the box matches index 1 and the line, at index 0, is out of
    // order, which has the same effect.
    const Case cases[] = {
        {"one more glyph", {g1, g2, g3, {14, {30, 0, 40, 10}}}, 1, false, {30, 0, 40, 10}},
        {"the middle glyph changed colour", {g1, {99, g2.bounds}, g3}, 1, false, g2.bounds},
        {"the middle glyph moved", {g1, {12, {10, 5, 20, 15}}, g3}, 1, false, {10, 0, 20, 15}},
        {"the last glyph went away", {g1, g2}, 1, false, g3.bounds},
        {"a new texture or material: the whole line", {g1, g2, g3, {14, {30, 0, 40, 10}}}, 2, false, {0, 0, 40, 10}},
        {"drawn after the box now: the whole line", {g1, g2, g3, {14, {30, 0, 40, 10}}}, 1, true, {0, 0, 40, 10}},
    };
    const auto addLine = [&line](FrameDamage& damage, const std::vector<Piece>& pieces, uint64_t stateHash) {
        // pieceCount() is read before any piece is added, so it marks where this line's pieces
        // begin. State and piece count go into the hash, so a change of either makes the record
        // differ.
        Record record{&line,
                      0,
                      stateHash * 1000 + pieces.size(),
                      {},
                      stateHash,
                      damage.pieceCount(),
                      static_cast<uint32_t>(pieces.size())};
        for (const Piece& p : pieces) {
            damage.AddPiece(p);
            record.hash = record.hash * 31 + p.hash;
            record.bounds =
                record.bounds.empty()
                    ? p.bounds
                    : ScreenRect{std::min(record.bounds.x0, p.bounds.x0), std::min(record.bounds.y0, p.bounds.y0),
                                 std::max(record.bounds.x1, p.bounds.x1), std::max(record.bounds.y1, p.bounds.y1)};
        }
        // The record goes in after its pieces, once its hash and bounds are complete.
        damage.Add(record);
    };
    for (const Case& test : cases) {
        FrameDamage damage;
        damage.Begin(100, 100);
        addLine(damage, {g1, g2, g3}, 1);
        damage.Add(boxDraw);
        // The result is ignored because a first frame is always redrawn whole; Commit is what sets
        // up the reference.
        damage.Compare();
        damage.Commit();
        damage.Begin(100, 100);
        if (test.boxFirst) damage.Add(boxDraw);
        addLine(damage, test.next, test.stateHash);
        if (!test.boxFirst) damage.Add(boxDraw);
        EXPECT_EQ(damage.Compare(), test.expected) << test.what;
    }
}

TEST(FrameDamageTest, AnInvalidatedOrResizedScreenIsRedrawnWhole) {
    const int a = 0;
    FrameDamage damage;
    // Each call commits, so it is compared with the call before it, and returns the rect to
    // redraw.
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
    // The commit stored the new size, so the same frame at 120 × 80 now has nothing to redraw.
    EXPECT_TRUE(frame(120, 80).empty());
}

} // namespace
} // namespace engine
