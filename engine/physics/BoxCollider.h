#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A box on its object for raycasts, in the object's local space: centre and size.
// With followRect, the x and y of centre and size come from the object's RectTransform rect each time
// the box is used (size.z and centre.z stay as set), so a UI node's box tracks its layout.
// Live colliders (enabled, active) are the ones Physics sees.
class BoxCollider final : public Behaviour {
public:
    Vec3 center() const;
    void center(Vec3 value) { m_center = value; }
    Vec3 size() const;
    void size(Vec3 value);
    bool followRect() const { return m_followRect; }
    void followRect(bool value) { m_followRect = value; }

    // Where a ray (world space) first enters the box: the distance along the ray and the world point and
    // normal there. False when it misses, or starts inside the box.
    [[nodiscard]] bool IntersectRay(Vec3 origin, Vec3 direction, float& distance, Vec3& point, Vec3& normal) const;

    // Live colliders in the order they were enabled.
    static const std::vector<BoxCollider*>& all();

    void ReadFields(const TemplateFields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec3 m_center{};
    Vec3 m_size{1, 1, 1};
    bool m_followRect = false;
};

} // namespace engine
