/*
 * Feeds values straight into filters and checks the direction, edges, held time and per-way shares
 * they report. Single values each get a new filter, so no earlier engagement affects the result.
 * Sequences keep one filter through all their frames, because holding and releasing depend on the
 * frame before.
 */
#include "engine/input/DirectionFilter.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A value for an untouched filter and the direction it must give. With no axis engaged yet, the
// full threshold applies and not the lower release point.
struct ClassifyCase {
    Vec2 value;
    Direction expected;
};

TEST(DirectionFilter, ClassifiesOneValueIntoEightDirections) {
    // The rows at 0.49 and 0.5 show that the threshold itself already engages. In {1, 0.3} the y
    // axis stays below 0.5, so the result is Right and not UpRight.
    const ClassifyCase cases[] = {
        {{0, 0}, Direction::None},
        {{0.49f, 0}, Direction::None},
        {{0.5f, 0}, Direction::Right},
        {{-1, 0}, Direction::Left},
        {{0, 1}, Direction::Up},
        {{0, -1}, Direction::Down},
        {{0.7f, 0.7f}, Direction::UpRight},
        {{-0.7f, 0.7f}, Direction::UpLeft},
        {{-0.7f, -0.7f}, Direction::DownLeft},
        {{0.7f, -0.7f}, Direction::DownRight},
        {{1, 0.3f}, Direction::Right},
        {{-0.3f, -1}, Direction::Down},
        {{0.49f, 0.49f}, Direction::None},
        {{5, -5}, Direction::DownRight}, // out of range: clamped
    };
    for (const ClassifyCase& c : cases) {
        DirectionFilter filter;
        filter.Update(c.value, kFrame);
        SCOPED_TRACE(std::to_string(c.value.x) + ", " + std::to_string(c.value.y));
        EXPECT_EQ(filter.direction(), c.expected) << DirectionName(filter.direction());
        // A new filter starts at None, so reaching a direction is an edge on the first Update.
        // WasPressed(None) is false even when None is the current direction.
        EXPECT_EQ(filter.WasPressed(c.expected), c.expected != Direction::None);
        EXPECT_EQ(filter.WasPressed(), c.expected != Direction::None);
    }
}

TEST(DirectionFilter, DiagonalIsItsOwnDirection) {
    DirectionFilter filter;
    filter.Update({0.8f, 0.8f}, kFrame);
    EXPECT_TRUE(filter.IsHeld(Direction::UpRight));
    EXPECT_FALSE(filter.IsHeld(Direction::Up));
    EXPECT_FALSE(filter.IsHeld(Direction::Right));
    EXPECT_FALSE(filter.WasPressed(Direction::Up));
    // IsHeld wants the exact direction, while Points accepts the diagonal for both of its sides.
    EXPECT_TRUE(Points(filter.direction(), Direction::Up));
    EXPECT_TRUE(Points(filter.direction(), Direction::Right));
    EXPECT_FALSE(Points(filter.direction(), Direction::Left));
}

// One frame of a sequence: the value fed, the direction that must read as pressed and as released
// (None: nothing), and whether the direction as a whole left or came back to the centre.
struct Frame {
    Vec2 value;
    Direction pressed;
    Direction released;
    // Both flags stay false on a roll or a flick, where one direction replaces another with no
    // None in between.
    bool leftCentre = false;
    bool backToCentre = false;
};

struct SequenceCase {
    const char* name;
    std::vector<Frame> frames;
};

TEST(DirectionFilter, SequencesPressOncePerHoldAndReleaseOnce) {
    const Direction N = Direction::None;
    // In the flicker case the release point is 0.5 * 0.8 = 0.4: 0.41 still holds, 0.39 releases,
    // and the 0.45 after it does not press again because a released axis needs 0.5. In the second
    // frame of the flick, Right turns into Left within one Update, which gives a press and a
    // release but no passage through the centre.
    const SequenceCase cases[] = {
        {"held stick presses once",
         {{{0, 1}, Direction::Up, N, true},
          {{0, 1}, N, N},
          {{0, 0.9f}, N, N},
          {{0, 0}, N, Direction::Up, false, true},
          {{0, 1}, Direction::Up, N, true}}},
        {"resting near the threshold does not flicker",
         {{{0, 0.5f}, Direction::Up, N, true},
          {{0, 0.45f}, N, N},
          {{0, 0.5f}, N, N},
          {{0, 0.41f}, N, N},
          {{0, 0.39f}, N, Direction::Up, false, true},
          {{0, 0.45f}, N, N}}},
        {"rolling onto a diagonal and back",
         {{{0, 1}, Direction::Up, N, true},
          {{0.6f, 0.9f}, Direction::UpRight, Direction::Up},
          {{0.45f, 0.9f}, N, N}, // the x axis holds above its release point
          {{0, 1}, Direction::Up, Direction::UpRight},
          {{0, 0}, N, Direction::Up, false, true}}},
        {"flick across the centre in one frame",
         {{{1, 0}, Direction::Right, N, true},
          {{-1, 0}, Direction::Left, Direction::Right},
          {{0, 0}, N, Direction::Left, false, true}}},
        {"dead centre stays quiet", {{{0, 0}, N, N}, {{0.2f, -0.2f}, N, N}}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        DirectionFilter filter;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            const Frame& f = c.frames[i];
            SCOPED_TRACE("frame " + std::to_string(i));
            filter.Update(f.value, kFrame);
            // Walks through all eight directions, so an edge reported for a wrong one fails too.
            // This relies on the enum running from Up to DownRight with None placed before them.
            for (int d = static_cast<int>(Direction::Up); d <= static_cast<int>(Direction::DownRight); ++d) {
                const auto dir = static_cast<Direction>(d);
                EXPECT_EQ(filter.WasPressed(dir), dir == f.pressed) << DirectionName(dir);
                EXPECT_EQ(filter.WasReleased(dir), dir == f.released) << DirectionName(dir);
            }
            EXPECT_EQ(filter.WasPressed(), f.leftCentre);
            EXPECT_EQ(filter.WasReleased(), f.backToCentre);
        }
    }
}

TEST(DirectionFilter, HeldTimeCountsFramesOfTheSameDirection) {
    DirectionFilter filter;
    filter.Update({0, -1}, kFrame);
    // The frame that presses adds no time, so the two updates after it make 2 * kFrame.
    EXPECT_FLOAT_EQ(filter.heldTime(), 0);
    filter.Update({0, -1}, kFrame);
    filter.Update({0, -1}, kFrame);
    EXPECT_FLOAT_EQ(filter.heldTime(), 2 * kFrame);
    filter.Update({0.7f, -0.7f}, kFrame); // a new direction starts again
    EXPECT_FLOAT_EQ(filter.heldTime(), 0);
    // Reset clears the previous direction as well as the current one, so the held DownRight leaves
    // no release edge behind.
    filter.Reset();
    EXPECT_FALSE(filter.IsHeld());
    EXPECT_FALSE(filter.WasReleased()); // a reset is not a release
}

TEST(DirectionFilter, ExposesTheValueByWay) {
    DirectionFilter filter(0.3f);
    // Only x passes 0.3, so the direction is Left, yet up() still reports 0.25: the shares come
    // from the clamped value, not from the engaged axes.
    filter.Update({-0.4f, 0.25f}, kFrame);
    EXPECT_EQ(filter.direction(), Direction::Left); // a custom threshold
    EXPECT_FLOAT_EQ(filter.left(), 0.4f);
    EXPECT_FLOAT_EQ(filter.right(), 0);
    EXPECT_FLOAT_EQ(filter.up(), 0.25f);
    EXPECT_FLOAT_EQ(filter.down(), 0);
}

} // namespace
} // namespace engine
