#include "engine/ui/GraphicRaycaster.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

// Overlays draw after every camera, so they take the last pass.
int PassOf(const Camera* camera) {
    const std::vector<Camera*>& cameras = Camera::allCameras();
    if (!camera) return static_cast<int>(cameras.size());
    auto it = std::find(cameras.begin(), cameras.end(), camera);
    return it == cameras.end() ? -1 : static_cast<int>(it - cameras.begin());
}

int EnableOrderOf(const Canvas* canvas) {
    const std::vector<Canvas*>& canvases = Canvas::allCanvases();
    auto it = std::find(canvases.begin(), canvases.end(), canvas);
    return it == canvases.end() ? -1 : static_cast<int>(it - canvases.begin());
}

// Whether the object carries a canvas, enabled or not, as GetComponent<Canvas> finds one (told by the
// component's kind: this runs on every object of a list's hidden rows).
bool HasCanvas(const SceneObject& object) {
    for (size_t i = 0; i < object.componentCount(); ++i)
        if (const Component* c = object.GetComponentAt(i);
            c && c->kind() == ComponentKind::Canvas && !c->IsDestroying())
            return true;
    return false;
}

} // namespace

void GraphicRaycaster::Raycast(Vec2 screenPoint, std::vector<RaycastResult>& results) {
    if (!isActiveAndEnabled()) return;
    Canvas* canvas = owner().GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    Canvas* root = canvas->rootCanvas();
    const Camera* camera = canvas->drawsAsOverlay() ? nullptr : canvas->renderCamera();
    if (!canvas->drawsAsOverlay() && !camera) return; // a world-space canvas without a camera sees nothing

    RaycastResult base;
    base.module = Ref<BaseRaycaster>(this);
    base.eventCamera = Ref<Camera>(const_cast<Camera*>(camera));
    base.screenPosition = screenPoint;
    base.pass = PassOf(camera);
    base.sortingOrder = canvas->sortingOrder();
    base.canvasOrder = EnableOrderOf(canvas->overrideSorting() ? canvas : root);
    // Depth counts graphics from the root canvas, so nested canvases interleave as they draw.
    int depth = 0;
    // One ray for the walk: it depends on the camera and the point only.
    const Ray ray = camera ? camera->ScreenPointToRay(screenPoint) : Ray{};
    CollectHits(root->owner(), *canvas, screenPoint, camera, camera ? &ray : nullptr, base, depth, results);
}

void GraphicRaycaster::CollectHits(const SceneObject& node, const Canvas& canvas, Vec2 screenPoint,
                                   const Camera* camera, const Ray* ray, const RaycastResult& base, int& depth,
                                   std::vector<RaycastResult>& results) const {
    if (!node.activeInHierarchy()) return;
    // By index, not through a gathered list: this walk runs every frame and must not allocate. Graphics
    // and rect masks are told by their kind, not cast to: casts were most of the walk's cost.
    const RectMask2D* clip = nullptr;
    for (size_t c = 0; c < node.componentCount(); ++c) {
        Component* component = node.GetComponentAt(c);
        if (!component) continue;
        if (component->kind() == ComponentKind::RectMask2D) {
            if (!clip && !component->IsDestroying()) clip = static_cast<const RectMask2D*>(component);
            continue;
        }
        if (component->kind() != ComponentKind::Graphic) continue;
        Graphic* g = static_cast<Graphic*>(component);
        if (g->IsDestroying() || !g->isActiveAndEnabled()) continue;
        const int myDepth = depth++;
        if (!g->raycastTarget() || g->canvas() != &canvas) continue;
        float distance = 0;
        if (!HitDistance(*g, ray, camera, distance)) continue;
        if (!g->Raycast(screenPoint, camera)) continue;
        RaycastResult hit = base;
        hit.object = Ref<SceneObject>(g->owner());
        hit.depth = myDepth;
        hit.distance = distance;
        results.push_back(hit);
    }
    // A rect mask the point misses refuses every graphic below it up to the next object with a canvas
    // (Graphic::Raycast), so only those objects are looked for there: a long scrolled list costs its
    // shown rows. Skipped graphics take no depth, which keeps the others in their order.
    const bool missed = clip && clip->isActiveAndEnabled() && !clip->IsRaycastLocationValid(screenPoint, camera);
    for (size_t i = 0; i < node.childCount(); ++i)
        if (const SceneObject* child = node.GetChild(i)) {
            if (missed)
                CollectUnderCanvases(*child, canvas, screenPoint, camera, ray, base, depth, results);
            else
                CollectHits(*child, canvas, screenPoint, camera, ray, base, depth, results);
        }
}

void GraphicRaycaster::CollectUnderCanvases(const SceneObject& node, const Canvas& canvas, Vec2 screenPoint,
                                            const Camera* camera, const Ray* ray, const RaycastResult& base, int& depth,
                                            std::vector<RaycastResult>& results) const {
    if (!node.activeInHierarchy()) return;
    if (HasCanvas(node)) {
        CollectHits(node, canvas, screenPoint, camera, ray, base, depth, results);
        return;
    }
    for (size_t i = 0; i < node.childCount(); ++i)
        if (const SceneObject* child = node.GetChild(i))
            CollectUnderCanvases(*child, canvas, screenPoint, camera, ray, base, depth, results);
}

bool GraphicRaycaster::HitDistance(const Graphic& graphic, const Ray* ray, const Camera* camera, float& distance) {
    distance = 0;
    if (!camera || !ray) return true;
    const Transform& t = graphic.transform();
    const Vec3 normal = t.TransformDirection({0, 0, 1});
    if (!IntersectRayPlane(*ray, t.position(), normal, distance)) return false;
    return distance <= camera->farClipPlane();
}

} // namespace engine
