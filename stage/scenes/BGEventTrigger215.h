#pragma once
#include <string>
#include <vector>

#include "stage/scenes/BackGroundEvent.h"

namespace engine {
class ParticleSystem;
class TemplateFields;
} // namespace engine

namespace game {

// The void (background 215): its particles, and the way back through the wormhole to 210, whose event 0
// runs right after the swap.
class BGEventTrigger215 : public BackGroundEvent {
public:
    engine::Ref<engine::ParticleSystem> ps;

    BGEventTrigger215();
    void ReadFields(const engine::TemplateFields& fields) override;

private:
    engine::Routine IE_ChangeBack();
};

} // namespace game
