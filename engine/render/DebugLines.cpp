#include "engine/render/DebugLines.h"

#include "engine/app/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteBatcher.h"

namespace engine {

namespace {
struct Queued {
    std::vector<DebugLines::Line> lines; // kept across frames so a steady frame allocates nothing
    int64_t frame = -1;
};
Queued q;

// The line's two ends in screen pixels; false when it cannot be drawn.
bool ScreenEnds(const DebugLines::Line& line, Vec2& a, Vec2& b) {
    if (!line.world) {
        a = line.from.xy();
        b = line.to.xy();
        return true;
    }
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const Vec3 sa = camera->WorldToScreenPoint(line.from);
    const Vec3 sb = camera->WorldToScreenPoint(line.to);
    if (sa.z <= 0 || sb.z <= 0) return false; // at or behind the camera: the projection would mirror it
    a = sa.xy();
    b = sb.xy();
    return true;
}
} // namespace

void DebugLines::Queue(const Line& line) {
    if (q.frame != Time::frameCount()) {
        q.lines.clear();
        q.frame = Time::frameCount();
    }
    q.lines.push_back(line);
}

void DebugLines::Screen(Vec2 from, Vec2 to, Color color, float width) {
    Queue({Vec3(from), Vec3(to), color.ToRGBA32(), width, false});
}

void DebugLines::World(Vec3 from, Vec3 to, Color color, float width) {
    Queue({from, to, color.ToRGBA32(), width, true});
}

size_t DebugLines::count() {
    return q.frame == Time::frameCount() ? q.lines.size() : 0;
}

const std::vector<DebugLines::Line>& DebugLines::lines() {
    static const std::vector<Line> none;
    return count() ? q.lines : none;
}

void DebugLines::Clear() {
    q.lines.clear();
}

void DebugLines::AddTo(SpriteBatcher& batcher) {
    if (count() == 0) return;
    const DrawState white; // untextured, default material
    for (const Line& line : q.lines) {
        Vec2 a, b;
        if (!ScreenEnds(line, a, b)) continue;
        const Vec2 along = b - a;
        const float length = along.Length();
        if (length < 1e-3f) continue;
        // A quad as wide as the line, centred on it.
        const Vec2 side = Vec2(-along.y, along.x) * (line.width * 0.5f / length);
        const Vec3 corners[4] = {Vec3(a - side), Vec3(a + side), Vec3(b + side), Vec3(b - side)};
        batcher.AddQuad(white, corners, Rect{0, 0, 1, 1}, line.color);
    }
}

} // namespace engine
