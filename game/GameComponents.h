#pragma once

namespace game {

// Registers every component type the game's templates name with engine::ComponentRegistry: the
// viewer, the screens, the scene's own behaviours, and the engine widgets the templates use (those
// the engine has registered already keep their entry). Safe to call more than once.
void RegisterGameComponents();

} // namespace game
