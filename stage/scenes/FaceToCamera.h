#pragma once
#include "engine/scene/Behaviour.h"

namespace game {

// Turns its object about the vertical each frame so that it faces the main camera (a billboard that
// stays upright).
class FaceToCamera : public engine::Behaviour {
protected:
    void Update() override;
};

} // namespace game
