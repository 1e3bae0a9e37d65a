#pragma once
#include "engine/scene/Behaviour.h"

namespace game {

// The overlay's pointer-target outlines (G): while enabled, every graphic the pointer can hit is
// outlined each frame, red for an enabled image drawn fully transparent (a click catcher nobody sees),
// blue for the rest.
class DebugRaycastTargetLine : public engine::Behaviour {
public:
    void LateUpdate() override;
    // The outlines queued by the last LateUpdate.
    int outlined() const { return m_outlined; }

private:
    int m_outlined = 0;
};

} // namespace game
