#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/TextSettings.h" // TextAnchor
#include "engine/ui/LayoutElement.h"

namespace engine {

class RectTransform;
class SceneObject;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Places its active children in a row (horizontal) or a column (vertical), first child at the left or top.
// - Children that ignore layout are left alone. Each child is anchored to the group's top-left corner.
// - With controlChildSize on an axis, children get sizes between their min and preferred sizes (as
//   space allows), plus a share of leftover space by flexible size; childForceExpand counts every child
//   as flexible 1 at least. Without it, children keep their size on that axis.
// - Leftover space that no child takes is split by childAlignment; across the axis each child is
//   aligned within the group's padded rect.
// - The group is itself a layout element: its preferred size is what its children need, with padding.
// - Layout runs in LateUpdate from the topmost layout component of a tree, parents before children,
//   so nested groups and ContentSizeFitters settle in one frame. Rebuild() runs it at once.
class LayoutGroup : public Behaviour, public ILayoutElement {
public:
    RectOffset padding() const { return m_padding; }
    void padding(RectOffset value) { m_padding = value; }
    float spacing() const { return m_spacing; }
    void spacing(float value) { m_spacing = value; }
    TextAnchor childAlignment() const { return m_childAlignment; }
    void childAlignment(TextAnchor value) { m_childAlignment = value; }
    bool childControlWidth() const { return m_controlWidth; }
    void childControlWidth(bool value) { m_controlWidth = value; }
    bool childControlHeight() const { return m_controlHeight; }
    void childControlHeight(bool value) { m_controlHeight = value; }
    bool childForceExpandWidth() const { return m_expandWidth; }
    void childForceExpandWidth(bool value) { m_expandWidth = value; }
    bool childForceExpandHeight() const { return m_expandHeight; }
    void childForceExpandHeight(bool value) { m_expandHeight = value; }
    bool isVertical() const { return m_vertical; }

    float minWidth() const override { return TotalsOf(0).min; }
    float minHeight() const override { return TotalsOf(1).min; }
    float preferredWidth() const override { return TotalsOf(0).preferred; }
    float preferredHeight() const override { return TotalsOf(1).preferred; }
    float flexibleWidth() const override { return TotalsOf(0).flexible; }
    float flexibleHeight() const override { return TotalsOf(1).flexible; }

    // Lays out this group's children now (not their own children).
    void SetLayout();
    // Lays out the subtree of `root`, parents first: each object's ContentSizeFitter, then its group.
    static void Rebuild(SceneObject& root);

    void ReadFields(const TemplateFields& fields) override;

protected:
    explicit LayoutGroup(bool vertical) : m_vertical(vertical) {}
    void LateUpdate() override;

private:
    struct Totals {
        float min = 0, preferred = 0, flexible = 0;
    };
    struct ChildSizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    // Calls `visit` on each active child that takes part in layout, in sibling order. A walk by index:
    // layout runs every frame and must not allocate.
    template <typename Visit> void ForEachChild(Visit visit) const;
    ChildSizes SizesOf(const RectTransform& child, int axis) const;
    Totals TotalsOf(int axis) const;
    void SetChildrenAlongAxis(int axis);
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    static void SetChild(RectTransform& child, int axis, float pos, float size, bool setSize);

    RectOffset m_padding;
    float m_spacing = 0;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    bool m_controlWidth = true;
    bool m_controlHeight = true;
    bool m_expandWidth = true;
    bool m_expandHeight = true;
    bool m_vertical;
};

// Whether a layout component above `object` will lay it out (so `object` does not start a pass itself).
bool HasLayoutParent(const SceneObject& object);

} // namespace engine
