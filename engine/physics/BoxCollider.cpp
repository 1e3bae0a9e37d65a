#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
std::vector<BoxCollider*> g_colliders;

float Axis(const Vec3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
} // namespace

const std::vector<BoxCollider*>& BoxCollider::all() {
    return g_colliders;
}

void BoxCollider::OnEnable() {
    g_colliders.push_back(this);
}
void BoxCollider::OnDisable() {
    std::erase(g_colliders, this);
}

void BoxCollider::size(Vec3 value) {
    // A negative extent would turn the box inside out; treat it as its mirror image.
    m_size = {std::fabs(value.x), std::fabs(value.y), std::fabs(value.z)};
}

Vec3 BoxCollider::center() const {
    if (!m_followRect) return m_center;
    const RectTransform* rt = rectTransform();
    if (!rt) return m_center;
    const Vec2 c = rt->rect().center();
    return {c.x, c.y, m_center.z};
}

Vec3 BoxCollider::size() const {
    if (!m_followRect) return m_size;
    const RectTransform* rt = rectTransform();
    if (!rt) return m_size;
    const Vec2 s = rt->rect().size();
    return {std::fabs(s.x), std::fabs(s.y), m_size.z};
}

bool BoxCollider::IntersectRay(Vec3 origin, Vec3 direction, float& distance, Vec3& point, Vec3& normal) const {
    // Slab test in local space. An affine map keeps the ray parameter, so t is the world distance
    // along a unit world direction.
    const Transform& t = transform();
    const Mat4 toLocal = t.worldToLocalMatrix();
    const Vec3 o = toLocal.MultiplyPoint3x4(origin);
    const Vec3 d = toLocal.MultiplyVector(direction);
    const Vec3 half = size() * 0.5f;
    const Vec3 c = center();
    const Vec3 lo = c - half, hi = c + half;
    float tNear = -INFINITY, tFar = INFINITY;
    int nearAxis = -1;
    float nearSign = 0;
    for (int i = 0; i < 3; ++i) {
        const float oi = Axis(o, i), di = Axis(d, i), loi = Axis(lo, i), hii = Axis(hi, i);
        if (std::fabs(di) < 1e-12f) {
            if (oi < loi || oi > hii) return false; // parallel to this slab and outside it
            continue;
        }
        float t1 = (loi - oi) / di, t2 = (hii - oi) / di;
        float sign = -1.0f; // entering through the low face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
            nearSign = sign;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (nearAxis < 0 || tNear < 0) return false; // starts inside (or the ray goes nowhere)
    distance = tNear;
    point = origin + direction * tNear;
    Vec3 n{};
    if (nearAxis == 0)
        n.x = nearSign;
    else if (nearAxis == 1)
        n.y = nearSign;
    else
        n.z = nearSign;
    normal = t.TransformDirection(n).Normalized();
    return true;
}

void BoxCollider::ReadFields(const TemplateFields& f) {
    Behaviour::ReadFields(f);
    center(f.Vec3("center", m_center));
    size(f.Vec3("size", m_size));
    followRect(f.Bool("followRect", m_followRect));
}

} // namespace engine
