#pragma once
#include <vector>

#include "engine/assets/TemplateFields.h"
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace game {

// A polyline for the experiments: its points, in world space or in its object's local space, drawn as
// developer lines (engine::DebugLines) every frame it is enabled.
class LineRenderer : public engine::Behaviour {
public:
    std::vector<engine::Vec3> positions;
    float width = 2;
    engine::Color color = engine::Color::White();
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void positionCount(int count) { positions.resize(count > 0 ? static_cast<size_t>(count) : 0); }
    // Point `index`; an index outside the line is logged and changes nothing.
    bool SetPosition(int index, engine::Vec3 point);
    engine::Vec3 GetPosition(int index) const;

    void LateUpdate() override;
    void ReadFields(const engine::TemplateFields& f) override;
};

} // namespace game
