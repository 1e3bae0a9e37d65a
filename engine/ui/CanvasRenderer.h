#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Redraw.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class SpriteBatcher;

// Collects what canvases draw and feeds it to the batcher.
// - A drawing unit is a root canvas or a nested canvas with overrideSorting; a unit holds its subtree's
//   graphics depth-first in sibling order, stopping at nested units. Inactive objects, disabled graphics
//   and graphics whose colour alpha × group alpha is 0 draw nothing.
// - The ordered lists are rebuilt only when the hierarchy (SceneObject::HierarchyVersion), a canvas setting,
//   or the enabled state of a graphic, mask or group changes (MarkDirty). Each frame only meshes, matrices,
//   alphas and clip rects are read again.
// - Units are drawn per camera in ascending sorting order; ties keep the order canvases were enabled in.
class CanvasRenderer {
public:
    // One entry of a unit's draw list.
    enum class EntryKind { Graphic, MaskPush, MaskPop };
    struct Entry {
        EntryKind kind = EntryKind::Graphic;
        Ref<Graphic> graphic;
        int group = -1;    // index into the unit's groups, -1: none
        int clip = -1;     // index into the unit's rect clips, -1: none
        int maskDepth = 0; // stencil masks around it
    };
    struct Unit {
        Ref<Canvas> canvas;
        std::vector<Entry> entries;
        std::vector<std::pair<Ref<Object>, int>> groups; // CanvasGroup and its parent index
        std::vector<std::pair<Ref<Object>, int>> clips;  // RectMask2D and its parent index
    };

    // Notes that something the draw lists depend on changed.
    static void MarkDirty() {
        ++s_dirtyVersion;
        Redraw::Mark();
    }
    // The units, rebuilt if needed, in the order they draw (sorting order, then enable order).
    static const std::vector<Unit>& Units();

    // Draws the units that `camera` draws (nullptr: the overlay units) with `viewProjection`.
    static void DrawUnits(SpriteBatcher& batcher, const Camera* camera, const Mat4& viewProjection, Vec2 targetSize);

    // Whether `unit` is drawn by `camera` (nullptr: the overlay pass).
    static bool DrawsWith(const Unit& unit, const Camera* camera);

    // Drops the cached lists (scene shutdown, tests).
    static void Reset();

private:
    static void Rebuild();
    static inline uint64_t s_dirtyVersion = 1;
};

} // namespace engine
