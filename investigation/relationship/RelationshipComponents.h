#pragma once

namespace game {

// Registers the relationship map's template components by their class names.
void RegisterRelationshipComponents();

} // namespace game
