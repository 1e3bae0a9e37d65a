#pragma once
#include <string>
#include <vector>

#include "stage/scenes/BackGroundEvent.h"

namespace engine {
class ParticleSystem;
class TemplateFields;
} // namespace engine

namespace game {

// The harbour in fog (background 404): locations under a fade, four of them with a burst of their own
// particles, the views of the people on the quay and a shot in the fog.
class BGEventTrigger404 : public BackGroundEvent {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    BGEventTrigger404();
    void ReadFields(const engine::TemplateFields& fields) override;

private:
    void Location(int n);
};

} // namespace game
