#pragma once
#include <string>
#include <vector>

#include "stage/scenes/BackGroundEvent.h"

namespace engine {
class TemplateFields;
} // namespace engine

namespace game {

// The fog-signal station (background 613): a scene without hooks; its event list names none.
class BGEventTrigger613 : public BackGroundEvent {
public:
    BGEventTrigger613();
    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
