#pragma once
#include "engine/scene/Behaviour.h"

namespace game {

// Keeps the stage's effect images in front of the camera while the rig moves: while following, the
// object takes the dialog viewer's world position and rotation after the frame's tweens have run.
class UIChatExpressionEffectsFollow : public engine::Behaviour {
public:
    bool isFollowingCam = false;

protected:
    void LateUpdate() override;
};

} // namespace game
