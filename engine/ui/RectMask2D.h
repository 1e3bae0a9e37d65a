#pragma once
#include "engine/core/Math.h"
#include "engine/core/Redraw.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Camera;

// Clips its object's children to its rect with the scissor test: cheap, exact for rects that stay
// axis-aligned on screen. Under rotation or perspective it clips to the rect's screen bounding box
// (use a Mask for those). Nested RectMask2Ds clip to the intersection. The object's own graphic is not clipped.
class RectMask2D final : public Behaviour {
public:
    RectMask2D() : Behaviour(ComponentKind::RectMask2D) {}
    // Extra inset of the clip rect, in canvas units: left, bottom, right, top.
    Vec4 padding() const { return m_padding; }
    void padding(Vec4 value) {
        if (value == m_padding) return;
        m_padding = value;
        Redraw::Mark();
    }
    bool IsRaycastLocationValid(Vec2 screenPoint, const Camera* eventCamera) const;
    void ReadFields(const TemplateFields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec4 m_padding{};
};

} // namespace engine
