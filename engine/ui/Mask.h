#pragma once
#include "engine/core/Math.h"
#include "engine/core/Redraw.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Camera;

// Clips its object's children to the shape of the object's Graphic, through the stencil buffer, so any
// shape (a rotated rect, a sprite's opaque pixels under an alpha-tested material) clips. Masks nest: a
// child is drawn only where every mask above it drew. showMaskGraphic false keeps the graphic's shape but
// draws none of its colour. Pointer hits outside the mask's rect are refused for everything under it.
// Without a Graphic on the same object (or with it disabled) the mask clips everything away.
class Mask final : public Behaviour {
public:
    bool showMaskGraphic() const { return m_showMaskGraphic; }
    void showMaskGraphic(bool value) {
        if (value == m_showMaskGraphic) return;
        m_showMaskGraphic = value;
        Redraw::Mark();
    }
    // Whether a pointer at `screenPoint` may reach objects under this mask.
    bool IsRaycastLocationValid(Vec2 screenPoint, const Camera* eventCamera) const;
    void ReadFields(const TemplateFields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_showMaskGraphic = true;
};

} // namespace engine
