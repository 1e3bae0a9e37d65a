#pragma once
#include "engine/scene/Behaviour.h"

namespace game {

// Turns its object about the vertical each frame so that the face it shows unturned looks at the main
// camera: a billboard that stays upright. A camera looks down +z, so that face is the object's −z side,
// and the object's forward ends up pointing from the camera toward it (horizontally). Pointing it at
// the camera would show the picture from behind, mirrored.
// With the camera straight above or below, the object keeps its turn.
class FaceToCamera : public engine::Behaviour {
protected:
    void Update() override;
};

} // namespace game
