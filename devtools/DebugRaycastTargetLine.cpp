/*
 * Each frame this walks the canvas renderer's units and their entries, picks the graphics that
 * accept raycasts, and queues four debug lines around each one's world corners. The root canvas
 * decides whether the lines go to the screen or into the world.
 */
#include "devtools/DebugRaycastTargetLine.h"

#include "engine/render/DebugLines.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
constexpr engine::Color kInvisibleImage{1, 0, 0, 1};
constexpr engine::Color kTarget{0, 0, 1, 1};

// The corners must run round the rectangle in order. The modulo joins corner 3 back to corner 0.
void Outline(const engine::Vec3 corners[4], bool onScreen, engine::Color color) {
    for (int i = 0; i < 4; ++i) {
        const engine::Vec3 a = corners[i], b = corners[(i + 1) % 4];
        if (onScreen)
            engine::DebugLines::Screen(a.xy(), b.xy(), color, 1);
        else
            engine::DebugLines::World(a, b, color, 1);
    }
}
} // namespace

void DebugRaycastTargetLine::LateUpdate() {
    m_outlined = 0;
    for (const engine::CanvasRenderer::Unit& unit : engine::CanvasRenderer::Units()) {
        const engine::Canvas* canvas = unit.canvas.Get();
        if (!canvas) continue;
        const engine::Canvas* root = canvas->rootCanvas();
        // The mode is read from the root canvas, so a nested canvas follows its root. Without a
        // root the outline is drawn in the world.
        const bool onScreen = root && root->renderMode() == engine::RenderMode::ScreenSpaceOverlay;
        for (const engine::CanvasRenderer::Entry& entry : unit.entries) {
            const engine::Graphic* graphic = entry.graphic.Get();
            if (entry.kind != engine::CanvasRenderer::EntryKind::Graphic || !graphic || !graphic->raycastTarget())
                continue;
            const engine::RectTransform* rect = graphic->owner().rectTransform();
            if (!rect) continue;
            engine::Vec3 corners[4];
            rect->GetWorldCorners(corners);
            // The alpha must be exactly 0, so a barely visible image counts as an ordinary target.
            const bool invisibleImage =
                dynamic_cast<const engine::Image*>(graphic) && graphic->enabled() && graphic->color().a == 0;
            Outline(corners, onScreen, invisibleImage ? kInvisibleImage : kTarget);
            ++m_outlined;
        }
    }
}

} // namespace game
