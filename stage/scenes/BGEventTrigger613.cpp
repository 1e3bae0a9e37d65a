/*
 * Passes the template fields on to BackGroundEvent and adds no hooks or fields.
 */
#include "stage/scenes/BGEventTrigger613.h"

#include "engine/assets/TemplateFields.h"

namespace game {

BGEventTrigger613::BGEventTrigger613() = default;

void BGEventTrigger613::ReadFields(const engine::TemplateFields& f) {
    BackGroundEvent::ReadFields(f);
}

} // namespace game
