#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {
class RectTransform;
}

namespace game {

// A mesh effect that gives a drawn element a solid extrusion: the element's mesh is drawn twice, the
// first copy pushed back by effectDistance and the second unchanged on top of it.
// - With useZ the pushed copy moves by (x·z, y·z, z): x and y are the extrusion's slant per unit of
//   depth and z its depth. Without it the copy is a flat drop shadow of offset (x, y).
// - effectDistance clamps x and y to ±600 (z is free) and rebuilds the mesh only when it changes.
// - rect() is fetched on first use, and that moment fixes oriPos, the element's resting position.
// - effectColor and useGraphicAlpha are kept with the element; the mesh change does not use them.
class ShadowZ : public engine::BaseMeshEffect {
public:
    static constexpr float kMaxDistance = 600.0f;

    engine::Vec3 oriPos;
    bool useZ = true;

    engine::RectTransform* rect();
    engine::Vec3 effectDistance() const { return m_EffectDistance; }
    void effectDistance(engine::Vec3 value);
    engine::Color effectColor() const { return m_EffectColor; }
    void effectColor(engine::Color value) { m_EffectColor = value; }
    bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
    void useGraphicAlpha(bool value) { m_UseGraphicAlpha = value; }

    void ModifyMesh(engine::MeshBuilder& mesh) override;
    void ReadFields(const engine::TemplateFields& fields) override;

private:
    engine::Ref<engine::RectTransform> _rect;
    engine::Color m_EffectColor{0, 0, 0, 0.5f};
    bool m_UseGraphicAlpha = true;
    engine::Vec3 m_EffectDistance{1, -1, 0};
};

} // namespace game
