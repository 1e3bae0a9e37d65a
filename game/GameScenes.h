#pragma once
#include "game/CommandLine.h"

namespace game {

// Registers the game's scenes (0 splash, 1 lobby, 2 game), starts the engine and runs it.
// Returns the process exit status.
int RunGame(const CommandLine& options);

} // namespace game
