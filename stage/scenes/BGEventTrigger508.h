#pragma once
#include <string>
#include <vector>

#include "stage/scenes/BackGroundEvent.h"

namespace engine {
class TemplateFields;
} // namespace engine

namespace game {

// The lanterns set on the water for the drowned (background 508): one lantern's flight per character and
// locations under a fade.
class BGEventTrigger508 : public BackGroundEvent {
public:
    BGEventTrigger508();
    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
