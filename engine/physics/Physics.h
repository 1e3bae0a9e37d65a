#pragma once
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace engine {

class BoxCollider;

struct RaycastHit {
    Ref<BoxCollider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

// Ray casts against the live box colliders.
// - A ray that starts inside a box does not hit that box.
// - layers: the layer names a collider's object must be on; empty means every layer.
// - Equal distances go to the collider enabled first.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit within maxDistance, if any.
    [[nodiscard]] static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                                           const std::vector<std::string>& layers = {});
    // Every hit within maxDistance, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              const std::vector<std::string>& layers = {});
};

} // namespace engine
