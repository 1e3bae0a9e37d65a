/*
 * Passes pointer hits inside the mask's rect, tested as the plain rect rather than the graphic's
 * shape, and marks the canvas renderer dirty when the mask switches on or off.
 */
#include "engine/ui/Mask.h"

#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"

namespace engine {

bool Mask::IsRaycastLocationValid(Vec2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* rt = rectTransform();
    // Without a RectTransform nothing is refused.
    return !rt || RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}

void Mask::OnEnable() {
    CanvasRenderer::MarkDirty();
}
void Mask::OnDisable() {
    CanvasRenderer::MarkDirty();
}

void Mask::ReadFields(const TemplateFields& f) {
    Behaviour::ReadFields(f);
    showMaskGraphic(f.Bool("showMaskGraphic", m_showMaskGraphic));
}

} // namespace engine
