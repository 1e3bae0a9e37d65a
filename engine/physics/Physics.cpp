/*
 * Tests a ray against the live box colliders one by one and sorts what it hits. Raycast takes the
 * front of that same list, so both calls share their layer, distance and tie rules.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"

namespace engine {

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, const std::vector<std::string>& layers) {
    std::vector<RaycastHit> hits;
    // Unit length makes hit.distance a world distance that can be compared with maxDistance.
    const Vec3 direction = ray.direction.Normalized();
    // NaN must be caught here: the later hit.distance > maxDistance is false for NaN and would let
    // hits through.
    if (direction == Vec3{} || std::isnan(maxDistance) || maxDistance < 0) return hits;
    for (BoxCollider* c : BoxCollider::all()) {
        if (!layers.empty() && std::find(layers.begin(), layers.end(), c->owner().layer()) == layers.end()) continue;
        RaycastHit hit;
        if (!c->IntersectRay(ray.origin, direction, hit.distance, hit.point, hit.normal)) continue;
        if (hit.distance > maxDistance) continue;
        hit.collider = Ref<BoxCollider>(c);
        hits.push_back(hit);
    }
    // A stable sort keeps enable order for equal distances.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, const std::vector<std::string>& layers) {
    std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layers);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

} // namespace engine
