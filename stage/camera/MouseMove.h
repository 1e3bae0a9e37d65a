#pragma once
#include "engine/scene/Behaviour.h"

namespace game {

// The tilt parallax on the main camera: while move_switch is on, the camera's local position follows
// the device's gravity, scaled by level (the current background's parallax level). Without an
// accelerometer gravity is zero, so the camera rests at its rig's origin.
class MouseMove : public engine::Behaviour {
public:
    float level = 0.0f;
    bool move_switch = true;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace game
