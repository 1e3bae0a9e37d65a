#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
struct Ray;

// Something the event system asks where a screen point lands. Live raycasters register themselves;
// EventSystem::RaycastAll merges their hits and sorts them top-most first.
class BaseRaycaster : public Behaviour {
public:
    // Appends the hits at `screenPoint`; order does not matter, the event system sorts them.
    virtual void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& results) = 0;

    // Live raycasters in the order they were enabled.
    static const std::vector<BaseRaycaster*>& all() { return s_all; }

protected:
    void OnEnable() override { s_all.push_back(this); }
    void OnDisable() override { std::erase(s_all, this); }
    ~BaseRaycaster() override { std::erase(s_all, this); }

private:
    static inline std::vector<BaseRaycaster*> s_all;
};

// Hits the graphics of the canvas on its own object: raycast targets whose nearest enabled canvas is
// that canvas, that are live, inside their rect and not under a CanvasGroup that stops raycasts.
// Graphics of a nested canvas need a raycaster on that canvas. The screen point is seen through the
// canvas's render camera (none for overlays); hits behind the camera are dropped.
class GraphicRaycaster final : public BaseRaycaster {
public:
    void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& results) override;

private:
    // `ray` is the screen point seen through `camera` (nullptr for an overlay).
    void CollectHits(const SceneObject& node, const Canvas& canvas, Vec2 screenPoint, const Camera* camera,
                     const Ray* ray, const RaycastResult& base, int& depth, std::vector<RaycastResult>& results) const;
    // Below a rect mask the point misses: walks on to the objects that carry a canvas, where Graphic::Raycast
    // stops looking for masks, and collects from each of them.
    void CollectUnderCanvases(const SceneObject& node, const Canvas& canvas, Vec2 screenPoint, const Camera* camera,
                              const Ray* ray, const RaycastResult& base, int& depth,
                              std::vector<RaycastResult>& results) const;
    static bool HitDistance(const Graphic& graphic, const Ray* ray, const Camera* camera, float& distance);
};

} // namespace engine
