#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/routine/Routine.h"
#include "framework/modules/ModuleTypes.h"
#include "framework/modules/Singleton.h"

namespace game {

class ModuleBase;

// Builds and tears down the game scene's managers.
// - Init creates the per-frame hub and fetches every manager; GameStart then initialises them in one
//   fixed order (frame 0) and has the engine manager start the game one frame later.
// - RefeshModule hands each saved module record to the manager of its type; Choise is never restored.
// - GameOver stops sound and input at once, kills every tween a frame later, fades the save/load cover
//   in, and 2 s later shuts every manager down, empties their singleton slots and loads the scene
//   (−1 loads none). It runs on the hub's object, which outlives the hub's own ShutDown.
// The game manager itself lives across scenes; its next Init replaces the table. Each manager is
// reached through its own Instance().
class GameManager : public Singleton<GameManager> {
public:
    static constexpr double kShutDownDelay = 2.0; // seconds between the game-over cover and the shut-down

    engine::OrderedMap<ModuleType, std::shared_ptr<ModuleData>> moduleDatas;
    bool gameState = false;         // play is enabled
    bool isGameEngineStart = false; // the game scene is running; input is polled only while set
    bool isGameOver = false;
    float gameTime = 0.0f; // play time in seconds

    // Developer trace: the name of each manager just before its Init at start-up and its ShutDown at
    // game over, in call order.
    static inline engine::Event<std::string_view> onManagerInit;
    static inline engine::Event<std::string_view> onManagerShutDown;

    void Init();
    void GameStart();
    engine::Routine IE_GameStart();
    void GameOver(int sceneNun);
    engine::Routine IE_GameOver(int sceneNun);
    void RefeshModule(const engine::OrderedMap<ModuleType, std::shared_ptr<ModuleData>>& datas);

    // The manager that restores records of `type`; nullptr for NULL, Choise and unknown values.
    static ModuleBase* ModuleOf(ModuleType type);
    // Empties the 22 slots of the scene's managers, in game over's order.
    static void ClearManagers();

private:
    void InitManagers();
    void ShutDownManagers();
};

// Empties every slot of the game's singletons: the scene's managers (ClearManagers), then the managers
// that live across scenes (game, settings, saves, UI, resources). Test fixtures call it before and after
// each test, so no state leaks from one test into the next.
void ResetGameSingletons();

} // namespace game
