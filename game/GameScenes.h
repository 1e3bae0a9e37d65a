#pragma once
#include "game/CommandLine.h"

namespace game {

// Registers the game's scenes (0 splash, 1 lobby, 2 game), starts the engine and runs it.
// Returns the process exit status.
int RunGame(const CommandLine& options);

// Registers the scene builders. Until the front end exists, the splash and the lobby load the game.
void RegisterGameScenes(const CommandLine& options);

// Fills the active scene with the game scene's objects: the camera rig, the new-game screen, the
// loading overlay, the developer start when asked for, and last the engine manager, whose creation
// starts the game.
void BuildGameScene(const CommandLine& options);

// The camera rig of the game scene: a topmost root (script shakes and moves) above CamRoot (choice
// glides) with the main camera and the capture cameras 1 to 3; the main camera's child 1 is the
// background camera that films the stage.
void BuildCameraRig();

// Copies the install's data files into the writable data folder now (the splash does it in the
// background once the front end exists). Returns false when a file could not be copied.
bool CopyGameData();

} // namespace game
