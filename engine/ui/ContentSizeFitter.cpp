/*
 * Sizes a rect to its measured minimum or preferred size per axis, and starts a layout rebuild
 * each frame unless a layout parent is there to do so.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

void ContentSizeFitter::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt || !isActiveAndEnabled()) return;
    const FitMode fits[2] = {m_horizontalFit, m_verticalFit};
    // Axis 0 is the width. It is set before the height is measured, so a height that depends on
    // the width sees the new one.
    for (int axis = 0; axis < 2; ++axis) {
        if (fits[axis] == FitMode::Unconstrained) continue;
        const float size = fits[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                          : LayoutUtility::GetPreferredSize(*rt, axis);
        rt->SetSizeWithCurrentAnchors(axis, size);
    }
}

void ContentSizeFitter::LateUpdate() {
    // With a layout parent the rebuild is left to that parent, so the same subtree is not started
    // twice.
    if (HasLayoutParent(owner())) return;
    LayoutGroup::Rebuild(owner());
}

namespace {
constexpr std::array<std::string_view, 3> kFitModeNames = {"Unconstrained", "MinSize", "PreferredSize"};
} // namespace

void ContentSizeFitter::ReadFields(const TemplateFields& f) {
    Behaviour::ReadFields(f);
    horizontalFit(ReadEnum(f, "horizontalFit", m_horizontalFit, kFitModeNames));
    verticalFit(ReadEnum(f, "verticalFit", m_verticalFit, kFitModeNames));
}

} // namespace engine
