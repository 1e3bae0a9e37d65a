/*
 * Works out a UI rect's size and local position from its anchors, pivot, size delta and anchored
 * position, measured against the parent's rect. A change that only moves the rect marks the
 * transform dirty, while a size input also bumps a version counter shared by all rects. rect()
 * reuses its kept result as long as that counter and the hierarchy version both match the values
 * it was computed at.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Rect RectTransform::ParentRect() const {
    SceneObject* p = owner().parent();
    if (!p) return {};
    if (RectTransform* pr = p->rectTransform()) return pr->rect();
    return {};
}

Vec2 RectTransform::AnchorReference() const {
    const Rect pr = ParentRect();
    // The pivot picks a point between the two anchors. Anchors 0.2 and 0.6 with pivot 0.5 give
    // 0.4, so in a parent that starts at -50 and is 100 wide the reference is at -10.
    const Vec2 anchor = m_anchorMin + Vec2::Scale(m_anchorMax - m_anchorMin, m_pivot);
    return pr.min() + Vec2::Scale(pr.size(), anchor);
}

Vec3 RectTransform::ComputeLocalPosition() const {
    const Vec2 ref = AnchorReference();
    return {ref.x + m_anchoredPosition.x, ref.y + m_anchoredPosition.y, m_anchoredPosition.z};
}

void RectTransform::StoreLocalPosition(Vec3 value) {
    // Exact inverse of ComputeLocalPosition: both must subtract or add the same reference, or a
    // stored position would read back shifted.
    const Vec2 ref = AnchorReference();
    m_anchoredPosition = {value.x - ref.x, value.y - ref.y, value.z};
}

Rect RectTransform::rect() const {
    // The kept versions start at 0 and the shared one at 1, so the first call computes. A miss
    // reads the parent's rect(), which may recompute up the tree in turn.
    if (m_rectSizes == s_sizesVersion && m_rectHierarchy == SceneObject::HierarchyVersion()) return m_rect;
    const Rect pr = ParentRect();
    const Vec2 size = Vec2::Scale(pr.size(), m_anchorMax - m_anchorMin) + m_sizeDelta;
    // The pivot is the local origin: size 100 by 40 with pivot (0.5, 0) gives a rect starting at
    // (-50, 0).
    m_rect = {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
    m_rectSizes = s_sizesVersion;
    m_rectHierarchy = SceneObject::HierarchyVersion();
    return m_rect;
}

void RectTransform::LayoutChanged() {
    // Children's anchor references follow this rect, so the whole subtree moves.
    SetDirty();
}

void RectTransform::SizeChanged() {
    ++s_sizesVersion;
    LayoutChanged();
}

void RectTransform::anchorMin(Vec2 v) {
    if (v == m_anchorMin) return;
    m_anchorMin = v;
    SizeChanged();
}

void RectTransform::anchorMax(Vec2 v) {
    if (v == m_anchorMax) return;
    m_anchorMax = v;
    SizeChanged();
}

void RectTransform::pivot(Vec2 v) {
    if (v == m_pivot) return;
    m_pivot = v;
    SizeChanged();
}

void RectTransform::anchoredPosition(Vec2 v) {
    anchoredPosition3D({v.x, v.y, m_anchoredPosition.z});
}

void RectTransform::anchoredPosition3D(Vec3 v) {
    if (v == m_anchoredPosition) return;
    m_anchoredPosition = v;
    LayoutChanged();
}

void RectTransform::sizeDelta(Vec2 v) {
    if (v == m_sizeDelta) return;
    m_sizeDelta = v;
    SizeChanged();
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vec2::Scale(m_sizeDelta, m_pivot);
}

void RectTransform::offsetMin(Vec2 v) {
    const Vec2 delta = v - offsetMin();
    // Moves the lower-left edges and keeps the upper-right ones. With size delta 100, pivot 0.5
    // and position 0, going from -50 to -30 gives size 80 and position 10, and offsetMax stays 50.
    const Vec2 newSize = m_sizeDelta - delta;
    const Vec2 newPos = anchoredPosition() + Vec2::Scale(delta, Vec2{1, 1} - m_pivot);
    m_sizeDelta = newSize;
    anchoredPosition3D({newPos.x, newPos.y, m_anchoredPosition.z});
    SizeChanged();
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vec2::Scale(m_sizeDelta, Vec2{1, 1} - m_pivot);
}

void RectTransform::offsetMax(Vec2 v) {
    const Vec2 delta = v - offsetMax();
    const Vec2 newSize = m_sizeDelta + delta;
    const Vec2 newPos = anchoredPosition() + Vec2::Scale(delta, m_pivot);
    m_sizeDelta = newSize;
    anchoredPosition3D({newPos.x, newPos.y, m_anchoredPosition.z});
    SizeChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Vec2 parentSize = ParentRect().size();
    Vec2 sd = m_sizeDelta;
    // The anchors' span already supplies part of the size: for 300 in a 400 wide parent with
    // anchors 0 and 1, sizeDelta.x becomes -100.
    if (axis == 0)
        sd.x = size - parentSize.x * (m_anchorMax.x - m_anchorMin.x);
    else
        sd.y = size - parentSize.y * (m_anchorMax.y - m_anchorMin.y);
    sizeDelta(sd);
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    const Rect r = rect();
    const Mat4& m = localToWorldMatrix();
    out[0] = m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0});
    out[1] = m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0});
    out[2] = m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
    out[3] = m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0});
}

void RectTransform::Stretch() {
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_sizeDelta = {0, 0};
    // Depth is kept; only x and y return to the anchor reference.
    m_anchoredPosition = {0, 0, m_anchoredPosition.z};
    SizeChanged();
}

} // namespace engine
