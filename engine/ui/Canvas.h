#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Redraw.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RectTransform;

// Integer values are the ones templates and the game's records use.
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a tree of UI graphics. A canvas is a root canvas when no enabled canvas is above it;
// nested canvases belong to their root's drawing unless they set overrideSorting.
// - Overlay: the rect covers the screen in pixels ÷ scaleFactor and draws on top of every camera.
// - Screen-space camera: the same rect, placed planeDistance in front of worldCamera and scaled to fill
//   its view; drawn by that camera. Without a worldCamera it behaves as an overlay.
// - World space: the rect and transform are the object's own; drawn by every camera that sees its layer.
// Canvases of one camera (and the overlays) draw in ascending sortingOrder; equal orders keep the order
// in which the canvases were enabled.
// A root canvas in a screen-space mode sets its own RectTransform each frame before drawing (UpdateLayout).
class Canvas final : public Behaviour {
public:
    Canvas() : Behaviour(ComponentKind::Canvas) {}
    RenderMode renderMode() const { return m_renderMode; }
    void renderMode(RenderMode value);
    // The sorting order this canvas draws with: its own when it is a root or overrides sorting, else its root's.
    int sortingOrder() const;
    void sortingOrder(int value);
    bool overrideSorting() const { return m_overrideSorting; }
    void overrideSorting(bool value);
    Camera* worldCamera() const { return m_worldCamera.Get(); }
    void worldCamera(Camera* value);
    float planeDistance() const { return m_planeDistance; }
    void planeDistance(float value) { m_planeDistance = value; }
    // Canvas units per screen pixel; set by a CanvasScaler on a root canvas.
    float scaleFactor() const;
    void scaleFactor(float value);
    float referencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    void referencePixelsPerUnit(float value) { m_referencePixelsPerUnit = value; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The camera that draws this canvas and that the event system raycasts through: worldCamera in the
    // camera and world modes, nullptr for overlays (and for camera mode without a camera).
    Camera* renderCamera() const;
    // Whether it draws as a screen overlay (overlay mode, or camera mode without a camera).
    bool drawsAsOverlay() const;

    // Sizes and places a root screen-space canvas for a screen of `screenSize` pixels.
    void UpdateLayout(Vec2 screenSize);
    // Every live canvas, in the order they were enabled.
    static const std::vector<Canvas*>& allCanvases();
    // Runs UpdateLayout on every live root canvas (the renderer does it before drawing).
    static void UpdateAllLayouts(Vec2 screenSize);
    // Bumped when any canvas's mode, order, camera or enabled state changes; the canvas renderer rebuilds then.
    static uint64_t settingsVersion() { return s_settingsVersion; }

    void ReadFields(const TemplateFields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void Touch() {
        ++s_settingsVersion;
        Redraw::Mark();
    }
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    Ref<Camera> m_worldCamera;
    float m_planeDistance = 100.0f;
    float m_scaleFactor = 1.0f;
    float m_referencePixelsPerUnit = 100.0f;
    static inline uint64_t s_settingsVersion = 1;
    // rootCanvas() walks every ancestor, and drawing asks it of every canvas several times a frame: it
    // is kept until the hierarchy or any canvas's enabled state changes.
    mutable Canvas* m_root = nullptr;
    mutable uint64_t m_rootHierarchyVersion = 0, m_rootSettingsVersion = 0;
};

// Where a screen point (pixels, origin bottom-left) meets the plane of `rect`, in its local space.
// `camera` is the canvas's render camera, nullptr for an overlay canvas. False when the point's ray
// misses the plane (edge-on or behind the camera).
[[nodiscard]] bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Camera* camera,
                                                      Vec2& localPoint);
// Whether a screen point falls inside `rect` as seen through `camera` (nullptr: overlay).
bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint, const Camera* camera);
// A world point of a canvas in screen pixels; for overlays (nullptr camera) world space is screen space.
Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world);

} // namespace engine
