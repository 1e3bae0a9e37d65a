#pragma once
#include "engine/scene/Behaviour.h"

namespace game {

// The hub's next-stage button and its picture states.
// FIXME: remembers the state; the button shows no pictures yet.
class UINextStage : public engine::Behaviour {
public:
    int changeState = 0;

    // 0 the resting pictures, 1 the change pictures, 2 the up-floor pictures; other states do nothing.
    void SetChange(int state) {
        if (state < 0 || state > 2) return;
        changeState = state;
    }
};

} // namespace game
