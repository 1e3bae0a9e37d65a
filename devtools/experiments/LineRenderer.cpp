/*
 * Holds a polyline as a list of points and draws it as developer lines, one segment for each pair
 * of neighbours. Other behaviours change the points through SetPosition or the list itself;
 * nothing is cached, so the next LateUpdate draws whatever is there.
 */
#include "devtools/experiments/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/DebugLines.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace game {

bool LineRenderer::SetPosition(int index, engine::Vec3 point) {
    if (index < 0 || index >= positionCount()) {
        engine::Log::Warning("LineRenderer: no point " + std::to_string(index) + " on a line of " +
                             std::to_string(positionCount()));
        return false;
    }
    positions[static_cast<size_t>(index)] = point;
    return true;
}

// An index outside the line gives a default point without a log entry, unlike SetPosition.
engine::Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::LateUpdate() {
    const engine::Transform& transform = owner().transform();
    // Under an overlay canvas world space is the screen's pixels; elsewhere the main camera films it.
    const engine::Canvas* canvas = owner().GetComponentInParent<engine::Canvas>();
    // The render mode is read from the root canvas, so a line under a nested canvas follows the
    // outermost one.
    const engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    const bool onScreen = root && root->renderMode() == engine::RenderMode::ScreenSpaceOverlay;
    // Starts at 1 because each segment needs the point before it; a line of no points or one draws
    // nothing.
    for (size_t i = 1; i < positions.size(); ++i) {
        engine::Vec3 a = positions[i - 1], b = positions[i];
        if (!useWorldSpace) {
            a = transform.TransformPoint(a);
            b = transform.TransformPoint(b);
        }
        if (onScreen)
            engine::DebugLines::Screen(a.xy(), b.xy(), color, width);
        else
            engine::DebugLines::World(a, b, color, width);
    }
}

void LineRenderer::ReadFields(const engine::TemplateFields& f) {
    width = f.Float("width", width);
    color = f.Color("color", color);
    useWorldSpace = f.Bool("useWorldSpace", useWorldSpace);
    // The points are replaced, not merged. Seven numbers log a warning and give two points, the
    // seventh being dropped.
    const std::vector<float> xyz = f.FloatList("positions");
    if (xyz.size() % 3 != 0) f.Warn("positions: " + std::to_string(xyz.size()) + " numbers, not x, y, z triples");
    positions.clear();
    for (size_t i = 0; i + 2 < xyz.size(); i += 3)
        positions.push_back({xyz[i], xyz[i + 1], xyz[i + 2]});
}

} // namespace game
