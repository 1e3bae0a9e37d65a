#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SpriteBatcher;

// Lines for developers, drawn over everything at the end of a frame: outlines of what the pointer can
// hit, the rays and curves of experiments. A line queued during a frame's updates is drawn by that
// frame only; the first line of a new frame drops the last frame's. A frame with none queued draws
// nothing and costs nothing. Screen lines are in screen pixels (origin bottom-left); world lines go
// through the main camera, and are dropped without one or where an end lies at or behind it.
class DebugLines {
public:
    static void Screen(Vec2 from, Vec2 to, Color color, float width = 2);
    static void World(Vec3 from, Vec3 to, Color color, float width = 2);

    struct Line;
    // The lines the current frame has queued so far.
    static size_t count();
    static const std::vector<Line>& lines();
    // Drops every queued line.
    static void Clear();

    // The renderer's part: adds the frame's lines to `batcher` as quads in screen pixels, under the
    // projection the batcher was begun with (the overlay pass's). Nothing when none are queued.
    static void AddTo(SpriteBatcher& batcher);

    struct Line {
        Vec3 from, to;
        uint32_t color = 0xffffffff;
        float width = 2;
        bool world = false;
    };

private:
    static void Queue(const Line& line);
};

} // namespace engine
