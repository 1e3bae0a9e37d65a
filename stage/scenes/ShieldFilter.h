#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Material;
class TemplateFields;
} // namespace engine

namespace game {

// A ripple at a point of the screen, on the "Shield" filter: ShowShield(x, y) (screen fractions, 0 to 1
// from the left and the bottom) places `target` there and plays its material's "_InSide" and
// "_OutSideAlpha": up to 1 quickly, then back to 0 over 1 s, when the target is disabled again. A new
// call restarts the ripple at the new point. `mat` is the target's material when the template names none.
class ShieldFilter : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> mat;
    engine::Ref<engine::Image> target;

    void ShowShield(float x, float y);

    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
