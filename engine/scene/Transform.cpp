/*
 * Keeps a world matrix per transform and rebuilds it only when read. A setter that sees a real
 * change stores it and calls SetDirty, which marks the subtree and requests a redraw;
 * localToWorldMatrix later rebuilds, bringing its parents up to date first. World setters convert
 * to local space and go through the local ones, while rotation and lossyScale walk up the parents
 * without the cached matrices.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Redraw.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Transform* Transform::parentTransform() const {
    SceneObject* p = owner().parent();
    return p ? &p->transform() : nullptr;
}

// The early return relies on no clean transform sitting below a dirty one; localToWorldMatrix
// keeps this by cleaning parents before the child.
void Transform::SetDirty() {
    ++m_version;
    Redraw::Mark();
    if (m_dirty) return; // a dirty transform's subtree is dirty already
    m_dirty = true;
    SceneObject& obj = owner();
    for (size_t i = 0; i < obj.childCount(); ++i)
        obj.GetChild(i)->transform().SetDirty();
}

Vec3 Transform::localPosition() const {
    return ComputeLocalPosition();
}

void Transform::localPosition(Vec3 value) {
    if (value == localPosition()) return;
    StoreLocalPosition(value);
    SetDirty();
}

void Transform::localRotation(Quat value) {
    if (value == m_localRotation) return;
    m_localRotation = value;
    SetDirty();
}

void Transform::localScale(Vec3 value) {
    if (value == m_localScale) return;
    m_localScale = value;
    SetDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    if (!m_dirty) return m_localToWorld;
    const Mat4 local = Mat4::TRS(ComputeLocalPosition(), m_localRotation, m_localScale);
    const Transform* parent = parentTransform();
    m_localToWorld = parent ? parent->localToWorldMatrix() * local : local;
    m_dirty = false;
    return m_localToWorld;
}

Vec3 Transform::position() const {
    return localToWorldMatrix().MultiplyPoint3x4({0, 0, 0});
}

void Transform::position(Vec3 world) {
    const Transform* parent = parentTransform();
    localPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    Quat q = m_localRotation;
    for (const Transform* p = parentTransform(); p; p = p->parentTransform())
        q = p->m_localRotation * q;
    return q;
}

void Transform::rotation(Quat world) {
    const Transform* parent = parentTransform();
    localRotation(parent ? parent->rotation().Inverse() * world : world);
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate below a rotated
// child of an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    Vec3 s = m_localScale;
    for (const Transform* p = parentTransform(); p; p = p->parentTransform())
        s = Vec3::Scale(s, p->m_localScale);
    return s;
}

} // namespace engine
