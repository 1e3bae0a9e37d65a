#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Position, rotation and scale relative to the parent, with cached world matrices.
// A change marks this transform and every descendant dirty; matrices are rebuilt when read.
class Transform : public Component {
public:
    Transform() = default;

    Vec3 localPosition() const;
    void localPosition(Vec3 value);
    Quat localRotation() const { return m_localRotation; }
    void localRotation(Quat value);
    Vec3 localEulerAngles() const { return m_localRotation.EulerAngles(); }
    void localEulerAngles(Vec3 degrees) { localRotation(Quat::Euler(degrees)); }
    Vec3 localScale() const { return m_localScale; }
    void localScale(Vec3 value);

    Vec3 position() const;
    void position(Vec3 world);
    Quat rotation() const;
    void rotation(Quat world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void eulerAngles(Vec3 degrees) { rotation(Quat::Euler(degrees)); }
    Vec3 lossyScale() const;

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }

    Transform* parentTransform() const;

    // Marks this transform and its subtree for a matrix rebuild. Called by every setter.
    void SetDirty();
    // Incremented on every change of this subtree's matrices; renderers compare it to skip work.
    uint32_t version() const { return m_version; }

protected:
    // RectTransform computes its local position from its anchors and its parent's rect.
    virtual Vec3 ComputeLocalPosition() const { return m_localPosition; }
    virtual void StoreLocalPosition(Vec3 value) { m_localPosition = value; }
    Vec3 m_localPosition{};

private:
    Quat m_localRotation{};
    Vec3 m_localScale{1, 1, 1};
    mutable Mat4 m_localToWorld{};
    mutable bool m_dirty = true;
    uint32_t m_version = 0;
};

} // namespace engine
