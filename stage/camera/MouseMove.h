#pragma once
#include "engine/assets/TemplateFields.h"
#include "engine/scene/Behaviour.h"

namespace game {

// The tilt parallax of a camera: while move_switch is on, the camera's local position follows the
// device's gravity, scaled by level (the current background's parallax level). Without an
// accelerometer gravity is zero, so the camera rests at its rig's origin, unless followMouse is set:
// then it follows the pointer, (pointer − screen centre) × 0.01 × level (the title lobby's camera).
class MouseMove : public engine::Behaviour {
public:
    float level = 0.0f;
    bool move_switch = true;
    bool followMouse = false;

    void ReadFields(const engine::TemplateFields& f) override {
        level = f.Float("level", 0.0f);
        move_switch = f.Bool("move_switch", true);
        followMouse = f.Bool("followMouse", false);
    }

protected:
    void Awake() override;
    void Update() override;
};

} // namespace game
