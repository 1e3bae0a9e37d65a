/*
 * Arranges the children of a row or column one axis at a time, and answers the same size queries
 * for the group itself so that groups can nest. A pass starts in LateUpdate of the topmost layout
 * component and goes down the tree: an object's own rect is settled first, then its children are
 * placed inside it. Sizes travel the other way: TotalsOf combines SizesOf over the children, and a
 * child that is itself a group answers by running its own TotalsOf. Totals are not stored, so each
 * query walks the children again.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"

namespace engine {
namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// The largest value of `read` among the live layout elements of an object, or the LayoutElement's
// override when it sets one.
template <typename Read, typename Override> float ReadLayout(const RectTransform& rect, Read read, Override override) {
    const SceneObject& object = rect.owner();
    // Starting at 0 makes an object without layout elements, or with only negative answers, read
    // as size 0.
    float value = 0;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        if (!c || c->IsDestroying()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
        if (auto* manual = dynamic_cast<LayoutElement*>(c)) {
            const float v = override(*manual);
            // Zero counts as set, so a hand-set 0 hides what the other components ask for.
            // Returning here drops the maximum gathered so far, so the override wins wherever it
            // sits in the component list; with two LayoutElements the first that sets this size
            // wins.
            if (v >= 0) return v;
            continue;
        }
        if (auto* e = dynamic_cast<ILayoutElement*>(c)) value = std::max(value, read(*e));
    }
    return value;
}

} // namespace

namespace LayoutUtility {

float GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? ReadLayout(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); },
                           [](const LayoutElement& m) { return m.minWidth; })
                     : ReadLayout(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); },
                           [](const LayoutElement& m) { return m.minHeight; });
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = axis == 0 ? ReadLayout(
                                            rect, [](const ILayoutElement& e) { return e.preferredWidth(); },
                                            [](const LayoutElement& m) { return m.preferredWidth; })
                                      : ReadLayout(
                                            rect, [](const ILayoutElement& e) { return e.preferredHeight(); },
                                            [](const LayoutElement& m) { return m.preferredHeight; });
    // A hand-set min can exceed the preferred size: min 80 with preferred 50 gives 80.
    // SetChildrenAlongAxis needs this order, as it uses the two as clamp bounds and as the ends of
    // a Lerp.
    return std::max(preferred, GetMinSize(rect, axis));
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? ReadLayout(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); },
                           [](const LayoutElement& m) { return m.flexibleWidth; })
                     : ReadLayout(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); },
                           [](const LayoutElement& m) { return m.flexibleHeight; });
}

bool IgnoresLayout(const RectTransform& rect) {
    const LayoutElement* e = rect.owner().GetComponent<LayoutElement>();
    // A disabled LayoutElement does not take its object out of the layout.
    return e && e->isActiveAndEnabled() && e->ignoreLayout;
}

} // namespace LayoutUtility

// Measuring and placing both walk through here, so they agree on which children count. A skipped
// child takes up neither a slot nor spacing.
template <typename Visit> void LayoutGroup::ForEachChild(Visit visit) const {
    const SceneObject& object = owner();
    for (size_t i = 0; i < object.childCount(); ++i) {
        SceneObject* child = object.GetChild(i);
        if (!child || !child->activeInHierarchy()) continue;
        RectTransform* rt = child->rectTransform();
        if (rt && !LayoutUtility::IgnoresLayout(*rt)) visit(*rt);
    }
}

LayoutGroup::ChildSizes LayoutGroup::SizesOf(const RectTransform& child, int axis) const {
    const bool control = axis == 0 ? m_controlWidth : m_controlHeight;
    const bool expand = axis == 0 ? m_expandWidth : m_expandHeight;
    ChildSizes s;
    if (!control) {
        // The group may not resize this child, so its current size serves as both min and
        // preferred, and its layout elements are not asked.
        s.min = At(child.sizeDelta(), axis);
        s.preferred = s.min;
    } else {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // This applies to uncontrolled children too: their slot grows while the child keeps its size
    // and is aligned within the slot.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

LayoutGroup::Totals LayoutGroup::TotalsOf(int axis) const {
    const float pad = axis == 0 ? m_padding.horizontal() : m_padding.vertical();
    // A row gives false for axis 0 and true for axis 1; a column gives the reverse. Across the
    // axis the largest child decides the total, along it the children add up.
    const bool acrossAxis = m_vertical != (axis == 1); // children side by side across this axis?
    Totals t{pad, pad, 0};
    bool anyChild = false;
    ForEachChild([&](const RectTransform& child) {
        anyChild = true;
        const ChildSizes s = SizesOf(child, axis);
        if (acrossAxis) {
            t.min = std::max(t.min, s.min + pad);
            t.preferred = std::max(t.preferred, s.preferred + pad);
            t.flexible = std::max(t.flexible, s.flexible);
        } else {
            t.min += s.min + m_spacing;
            t.preferred += s.preferred + m_spacing;
            t.flexible += s.flexible;
        }
    });
    // The loop adds spacing after every child, so the last one is taken off: three children with
    // spacing 5 add 15, then lose 5. An empty group has none to take off and stays at its padding.
    if (!acrossAxis && anyChild) {
        t.min -= m_spacing;
        t.preferred -= m_spacing;
    }
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Relies on TextAnchor running row by row, three to a row. Value 4 gives 4 % 3 = 1 and 4 / 3 =
    // 1, so 0.5 on both axes; value 6 gives 0 across and 1 down.
    const int a = static_cast<int>(m_childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const RectTransform* rt = rectTransform();
    const float available = rt ? At(rt->rect().size(), axis) : 0.0f;
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? m_padding.horizontal() : m_padding.vertical());
    // Free space is split by the alignment: 300 available, 110 required and 0.5 start the content
    // at 95 without padding. If the content is too large the difference is negative, and a centred
    // or far-aligned group starts before its padding.
    return (axis == 0 ? m_padding.left : m_padding.top) + (available - required) * AlignmentOnAxis(axis);
}

// Anchors the child to the group's top-left corner and places it `pos` in from that corner.
void LayoutGroup::SetChild(RectTransform& child, int axis, float pos, float size, bool setSize) {
    child.anchorMin({0, 1});
    child.anchorMax({0, 1});
    Vec2 sizeDelta = child.sizeDelta();
    if (setSize) At(sizeDelta, axis) = size;
    child.sizeDelta(sizeDelta);
    const float s = At(sizeDelta, axis);
    Vec2 anchored = child.anchoredPosition();
    // Positions are measured to the pivot, and y points up while `pos` counts down from the top. A
    // child 30 high with pivot 0.5, placed 36 down, gets -36 - 15 = -51.
    At(anchored, axis) = axis == 0 ? pos + s * child.pivot().x : -pos - s * (1.0f - child.pivot().y);
    child.anchoredPosition(anchored);
}

void LayoutGroup::SetChildrenAlongAxis(int axis) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const float size = At(rt->rect().size(), axis);
    const bool control = axis == 0 ? m_controlWidth : m_controlHeight;
    const float pad = axis == 0 ? m_padding.horizontal() : m_padding.vertical();
    const float alignment = AlignmentOnAxis(axis);
    const bool acrossAxis = m_vertical != (axis == 1);
    if (acrossAxis) {
        const float inner = size - pad;
        ForEachChild([&](RectTransform& child) {
            const ChildSizes s = SizesOf(child, axis);
            // A child that is not flexible stops at its preferred size: an inner space of 90 and a
            // preferred 20 give 20, which StartOffset then aligns. A flexible child can fill the
            // inner space.
            const float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            const float start = StartOffset(axis, required);
            if (control)
                SetChild(child, axis, start, required, true);
            else
                SetChild(child, axis, start + (required - At(child.sizeDelta(), axis)) * alignment, 0, false);
        });
        return;
    }
    const Totals totals = TotalsOf(axis);
    float pos = axis == 0 ? m_padding.left : m_padding.top;
    float perFlexible = 0;
    const float surplus = size - totals.preferred;
    if (surplus > 0) {
        // With no flexible child the surplus moves the whole run by the alignment. Otherwise it is
        // shared out and the run starts at the padding; the test also keeps the division below
        // from dividing by zero.
        if (totals.flexible == 0)
            pos = StartOffset(axis, totals.preferred - pad);
        else
            perFlexible = surplus / totals.flexible;
    }
    // How far the children get from min to preferred. Totals of 100 and 200 in a size of 150 give
    // 0.5, so each child ends up midway. Below the total min the result stays 0 and the children
    // overflow; equal totals skip the division, as min and preferred are then the same.
    const float minToPreferred =
        totals.min != totals.preferred ? Clamp01((size - totals.min) / (totals.preferred - totals.min)) : 0.0f;
    ForEachChild([&](RectTransform& child) {
        const ChildSizes s = SizesOf(child, axis);
        const float childSize = Lerp(s.min, s.preferred, minToPreferred) + s.flexible * perFlexible;
        if (control)
            SetChild(child, axis, pos, childSize, true);
        else
            SetChild(child, axis, pos + (childSize - At(child.sizeDelta(), axis)) * alignment, 0, false);
        // Advances by the slot, not by the child's own size, so an uncontrolled child in a wider
        // slot does not pull the next one closer.
        pos += childSize + m_spacing;
    });
}

void LayoutGroup::SetLayout() {
    if (!isActiveAndEnabled()) return;
    // Widths are set before heights are read, so a child whose height depends on its width can
    // answer for the new width.
    SetChildrenAlongAxis(0);
    SetChildrenAlongAxis(1);
}

void LayoutGroup::Rebuild(SceneObject& root) {
    if (!root.activeInHierarchy()) return;
    // Walks by index throughout: this runs every frame, and setting sizes runs no hooks that could
    // change the tree under it.
    for (size_t i = 0; i < root.componentCount(); ++i)
        if (auto* f = dynamic_cast<ContentSizeFitter*>(root.GetComponentAt(i)); f && !f->IsDestroying()) f->SetLayout();
    // Runs after the fitters because the group divides up the rect they may have just resized. The
    // children follow last, since their own groups read the sizes set here.
    for (size_t i = 0; i < root.componentCount(); ++i)
        if (auto* g = dynamic_cast<LayoutGroup*>(root.GetComponentAt(i)); g && !g->IsDestroying()) g->SetLayout();
    for (size_t i = 0; i < root.childCount(); ++i)
        if (SceneObject* child = root.GetChild(i)) Rebuild(*child);
}

bool HasLayoutParent(const SceneObject& object) {
    // Looks past plain objects up to the root, because Rebuild descends through them as well.
    // Stopping at the direct parent would let a deeper group start a second pass.
    for (const SceneObject* o = object.parent(); o; o = o->parent()) {
        if (const LayoutGroup* g = o->GetComponent<LayoutGroup>(); g && g->isActiveAndEnabled()) return true;
        if (const ContentSizeFitter* f = o->GetComponent<ContentSizeFitter>(); f && f->isActiveAndEnabled())
            return true;
    }
    return false;
}

void LayoutGroup::LateUpdate() {
    if (HasLayoutParent(owner())) return; // the topmost layout component runs the pass
    // A fitter on the same object runs the pass instead, so the two do not lay out twice.
    if (const ContentSizeFitter* f = owner().GetComponent<ContentSizeFitter>(); f && f->isActiveAndEnabled()) return;
    Rebuild(owner());
}

void LayoutGroup::ReadFields(const TemplateFields& f) {
    // Each field falls back to its current value, so a template only needs to name what it
    // changes. The direction is not read; the constructor fixes it.
    Behaviour::ReadFields(f);
    const TemplateFields padding = f.Fields("padding");
    m_padding.left = padding.Float("left", m_padding.left);
    m_padding.right = padding.Float("right", m_padding.right);
    m_padding.top = padding.Float("top", m_padding.top);
    m_padding.bottom = padding.Float("bottom", m_padding.bottom);
    m_spacing = f.Float("spacing", m_spacing);
    m_childAlignment = ReadEnum(f, "childAlignment", m_childAlignment, kTextAnchorNames);
    m_controlWidth = f.Bool("childControlWidth", m_controlWidth);
    m_controlHeight = f.Bool("childControlHeight", m_controlHeight);
    m_expandWidth = f.Bool("childForceExpandWidth", m_expandWidth);
    m_expandHeight = f.Bool("childForceExpandHeight", m_expandHeight);
}

void LayoutElement::ReadFields(const TemplateFields& f) {
    // A size absent from the template keeps its -1 and stays unset, whereas an explicit 0 becomes
    // an override.
    Behaviour::ReadFields(f);
    ignoreLayout = f.Bool("ignoreLayout", ignoreLayout);
    minWidth = f.Float("minWidth", minWidth);
    minHeight = f.Float("minHeight", minHeight);
    preferredWidth = f.Float("preferredWidth", preferredWidth);
    preferredHeight = f.Float("preferredHeight", preferredHeight);
    flexibleWidth = f.Float("flexibleWidth", flexibleWidth);
    flexibleHeight = f.Float("flexibleHeight", flexibleHeight);
}

} // namespace engine
