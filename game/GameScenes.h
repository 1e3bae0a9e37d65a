#pragma once
#include "game/CommandLine.h"

namespace game {

// Registers the game's scenes (0 splash, 1 lobby, 2 game, 3 experiments), starts the engine and runs it.
// Returns the process exit status.
int RunGame(const CommandLine& options);

// Registers the scene builders: 0 the splash, 1 the lobby, 2 the game, 3 the experiments.
void RegisterGameScenes(const CommandLine& options);

// Fills the active scene with the splash: its cards, the data copy with its loading bar, and the lobby
// loading behind them. Without a usable splash template the copy runs at once and the lobby follows.
void BuildSplashScene();

// Fills the active scene with the title lobby. Without a usable lobby template a new game starts.
void BuildLobbyScene();

// Fills the active scene with the game scene's objects: the camera rig, the new-game screen, the
// loading overlay, the developer start when asked for, and last the engine manager, whose creation
// starts the game.
void BuildGameScene(const CommandLine& options);

// The camera rig of the game scene: a topmost root (script shakes and moves) above CamRoot (choice
// glides) with the main camera and the capture cameras 1 to 3; the main camera's child 1 is the
// background camera that films the stage.
void BuildCameraRig();

// Fills the active scene with the experiments, one of each on a labelled grid, for trying by eye.
void BuildExperimentScene();

// Copies the install's data files into the writable data folder now (a start straight into the game;
// the splash copies a few files a frame). Returns false when a file could not be copied.
bool CopyGameData();

} // namespace game
