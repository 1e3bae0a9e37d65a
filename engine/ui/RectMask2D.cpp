/*
 * Tests pointers against the rect shrunk by the padding, and marks the canvas renderer dirty when
 * the mask switches on or off.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"

namespace engine {

bool RectMask2D::IsRaycastLocationValid(Vec2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return true;
    Vec2 local;
    // A point that cannot be mapped onto the rect's plane counts as outside.
    if (!ScreenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera, local)) return false;
    const Rect r = rt->rect();
    // Left and bottom padding move the origin, so both sides come off the size: width 100 with
    // left 10 and right 20 leaves 70, starting 10 in.
    const Rect inner{r.x + m_padding.x, r.y + m_padding.y, r.width - m_padding.x - m_padding.z,
                     r.height - m_padding.y - m_padding.w};
    return inner.Contains(local);
}

void RectMask2D::OnEnable() {
    CanvasRenderer::MarkDirty();
}
void RectMask2D::OnDisable() {
    CanvasRenderer::MarkDirty();
}

void RectMask2D::ReadFields(const TemplateFields& f) {
    Behaviour::ReadFields(f);
    padding(ReadVec4(f, "padding", m_padding)); // left, bottom, right, top
}

} // namespace engine
