#pragma once
#include "engine/scene/Transform.h"

namespace engine {

// A UI transform: a rectangle placed by anchors (fractions of the parent's rect), a pivot (fraction
// of its own rect), an anchored position (the pivot's offset from the anchor reference point) and a
// size delta (its size minus the anchors' span). A parent without a RectTransform counts as a
// zero-size rect at its origin.
//
//   size           = parentSize * (anchorMax - anchorMin) + sizeDelta
//   rect           = (-pivot * size, size)            in local space
//   localPosition  = parentRect.min + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot)
//                    + anchoredPosition
class RectTransform final : public Transform {
public:
    Vec2 anchorMin() const { return m_anchorMin; }
    void anchorMin(Vec2 v);
    Vec2 anchorMax() const { return m_anchorMax; }
    void anchorMax(Vec2 v);
    Vec2 pivot() const { return m_pivot; }
    void pivot(Vec2 v);
    Vec2 anchoredPosition() const { return m_anchoredPosition.xy(); }
    void anchoredPosition(Vec2 v);
    Vec3 anchoredPosition3D() const { return m_anchoredPosition; }
    void anchoredPosition3D(Vec3 v);
    Vec2 sizeDelta() const { return m_sizeDelta; }
    void sizeDelta(Vec2 v);
    // Edges relative to the anchors: offsetMin is the lower-left corner, offsetMax the upper-right.
    Vec2 offsetMin() const;
    void offsetMin(Vec2 v);
    Vec2 offsetMax() const;
    void offsetMax(Vec2 v);

    // The rectangle in local space (pivot at the origin). Kept until a size input of any rect (anchors,
    // pivot, size delta) or the hierarchy changes: a frame reads the rects of a long list many times, and
    // moving a rect changes no rect.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // Sets the size along one axis (0 = horizontal, 1 = vertical) by changing sizeDelta.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 out[4]) const;
    // Fills the parent: anchors 0..1, zero offsets.
    void Stretch();

private:
    Vec3 ComputeLocalPosition() const override;
    void StoreLocalPosition(Vec3 value) override;
    Rect ParentRect() const;
    Vec2 AnchorReference() const;
    void LayoutChanged();
    // A size input changed: every kept rect is stale (the children's follow this one).
    void SizeChanged();

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec3 m_anchoredPosition{};
    Vec2 m_sizeDelta{100, 100};
    mutable Rect m_rect;
    mutable uint64_t m_rectSizes = 0, m_rectHierarchy = 0; // the versions m_rect was worked out at
    static inline uint64_t s_sizesVersion = 1;
};

} // namespace engine
