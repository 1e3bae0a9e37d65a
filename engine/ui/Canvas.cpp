/*
 * Keeps the list of enabled canvases, works out which canvas is the root of each, and sizes and
 * places root canvases for the screen or their camera. Nested canvases take scale, mode and camera
 * from the root, so most queries go through rootCanvas(), whose answer is cached against two
 * version counters. Setters that affect drawing call Touch, which makes the cached root and the
 * renderer's lists stale. The free functions at the end convert between screen points and
 * rectangles.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

namespace {
std::vector<Canvas*> g_canvases; // live canvases, in enable order

// Nearest live canvas strictly above this one. Disabled canvases are passed over, so switching off
// a middle canvas joins its children to the next one up.
Canvas* ParentCanvas(const Canvas& canvas) {
    for (SceneObject* o = canvas.owner().parent(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}
} // namespace

void Canvas::renderMode(RenderMode value) {
    // An unchanged value must not reach Touch, or setting the same mode every frame would rebuild
    // the draw lists every frame.
    if (value == m_renderMode) return;
    m_renderMode = value;
    Touch();
}

int Canvas::sortingOrder() const {
    if (m_overrideSorting || isRootCanvas()) return m_sortingOrder;
    return rootCanvas()->m_sortingOrder;
}

void Canvas::sortingOrder(int value) {
    if (value == m_sortingOrder) return;
    m_sortingOrder = value;
    Touch();
}

void Canvas::overrideSorting(bool value) {
    if (value == m_overrideSorting) return;
    m_overrideSorting = value;
    Touch();
}

void Canvas::worldCamera(Camera* value) {
    if (value == m_worldCamera.Get()) return;
    m_worldCamera = Ref<Camera>(value);
    Touch();
}

float Canvas::scaleFactor() const {
    if (isRootCanvas()) return m_scaleFactor;
    return rootCanvas()->m_scaleFactor;
}

void Canvas::scaleFactor(float value) {
    // Written as !(value > 0) so that NaN is refused as well; UpdateLayout divides by this scale.
    if (!(value > 0) || !std::isfinite(value)) return; // a zero or broken scale would collapse the canvas
    m_scaleFactor = value;
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

Canvas* Canvas::rootCanvas() const {
    // Which canvas is the root changes only with the hierarchy (a move, an object switched on or off) or
    // with a canvas switched on or off (settingsVersion), so the walk is done again only then.
    const uint64_t hierarchy = SceneObject::HierarchyVersion();
    // OnEnable and OnDisable both bump the settings version, so a root that is switched off is not
    // returned from the cache.
    if (m_root && m_rootHierarchyVersion == hierarchy && m_rootSettingsVersion == s_settingsVersion) return m_root;
    const Canvas* root = this;
    while (Canvas* up = ParentCanvas(*root))
        root = up;
    m_root = const_cast<Canvas*>(root);
    m_rootHierarchyVersion = hierarchy;
    m_rootSettingsVersion = s_settingsVersion;
    return m_root;
}

Camera* Canvas::renderCamera() const {
    const Canvas* root = rootCanvas();
    if (root->m_renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* cam = root->m_worldCamera.Get();
    // A disabled camera counts as none, which turns a camera-mode canvas into an overlay in
    // drawsAsOverlay.
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

bool Canvas::drawsAsOverlay() const {
    const Canvas* root = rootCanvas();
    return root->m_renderMode == RenderMode::ScreenSpaceOverlay ||
           (root->m_renderMode == RenderMode::ScreenSpaceCamera && !renderCamera());
}

void Canvas::UpdateLayout(Vec2 screenSize) {
    if (!isRootCanvas() || m_renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Camera* cam = renderCamera();
    const Vec2 pixels = cam ? cam->pixelRect().size() : screenSize;
    // The scaler must run before the scale is read below, since the rect's size is derived from
    // it.
    if (const CanvasScaler* scaler = owner().GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        scaleFactor(scaler->ScaleFor(pixels));
    const float scale = m_scaleFactor;
    // At 1920 × 1080 pixels and scale 2 the rect is 960 × 540 units; the overlay branch then
    // scales it by 2 to cover the screen again.
    const Vec2 size = pixels / scale;
    // With both anchors on one point the parent adds nothing to the size, so sizeDelta is the full
    // size.
    rt->anchorMin({0, 0});
    rt->anchorMax({0, 0});
    rt->pivot({0.5f, 0.5f});
    rt->sizeDelta(size);
    if (!cam) {
        // Overlay: canvas space maps onto screen pixels, origin bottom-left.
        const Rect r = Rect{0, 0, screenSize.x, screenSize.y};
        rt->rotation(Quat::Identity());
        rt->position({r.center().x, r.center().y, 0});
        rt->localScale({scale, scale, scale});
        return;
    }
    // Camera mode: the rect fills the camera's view at planeDistance, facing it.
    const float distance = m_planeDistance;
    // Height of the camera's view at the plane. With a 90 degree field of view and distance 100 it
    // is 2 × 100 × tan(45°) = 200 world units, so a rect 1000 units high gets k = 0.2.
    const float worldHeight = cam->orthographic() ? cam->orthographicSize() * 2
                                                  : 2 * distance * std::tan(cam->fieldOfView() * kDegToRad * 0.5f);
    // A viewport of zero height would otherwise divide by zero.
    const float k = size.y > 0 ? worldHeight / size.y : 1.0f;
    const Transform& ct = cam->transform();
    const Quat rotation = ct.rotation();
    rt->rotation(rotation);
    rt->position(ct.position() + rotation * Vec3{0, 0, distance});
    rt->localScale({k, k, k});
}

const std::vector<Canvas*>& Canvas::allCanvases() {
    return g_canvases;
}

void Canvas::UpdateAllLayouts(Vec2 screenSize) {
    // By index with the size read each time, so a canvas switched off mid-walk cannot leave a dangling
    // pointer behind; a copy of the list would allocate every frame.
    for (size_t i = 0; i < g_canvases.size(); ++i)
        if (Canvas* c = g_canvases[i]; c->isRootCanvas()) c->UpdateLayout(screenSize);
}

void Canvas::OnEnable() {
    // Appending keeps the enable order, which decides between canvases of equal sorting order.
    g_canvases.push_back(this);
    Touch();
}

void Canvas::OnDisable() {
    std::erase(g_canvases, this);
    Touch();
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Camera* camera,
                                        Vec2& localPoint) {
    // Overlay canvases live in screen pixels, so their ray runs straight along +z.
    const Ray ray =
        camera ? camera->ScreenPointToRay(screenPoint) : Ray{{screenPoint.x, screenPoint.y, -1e5f}, {0, 0, 1}};
    // The plane passes through the rect's position and faces its local z axis, so tilted rects are
    // hit correctly.
    const Vec3 normal = rect.rotation() * Vec3{0, 0, 1};
    float distance = 0;
    if (!IntersectRayPlane(ray, rect.position(), normal, distance)) return false;
    localPoint = rect.InverseTransformPoint(ray.GetPoint(distance)).xy();
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint, const Camera* camera) {
    Vec2 local;
    // The conversion must come first: local holds a point only when the ray met the plane.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world) {
    if (!camera) return world.xy();
    return camera->WorldToScreenPoint(world).xy();
}

namespace {
constexpr std::array<std::string_view, 3> kRenderModeNames = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
} // namespace

void Canvas::ReadFields(const TemplateFields& f) {
    Behaviour::ReadFields(f);
    // Mode, order and override go through their setters, so a changed value also marks the draw
    // lists stale.
    renderMode(ReadEnum(f, "renderMode", m_renderMode, kRenderModeNames));
    sortingOrder(f.Int("sortingOrder", m_sortingOrder));
    overrideSorting(f.Bool("overrideSorting", m_overrideSorting));
    planeDistance(f.Float("planeDistance", m_planeDistance));
    referencePixelsPerUnit(f.Float("referencePixelsPerUnit", m_referencePixelsPerUnit));
    f.Bind("worldCamera", m_worldCamera);
}

} // namespace engine
