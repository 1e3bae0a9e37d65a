#pragma once
#include <memory>

#include "engine/core/OrderedMap.h"
#include "framework/modules/ModuleTypes.h"
#include "framework/modules/Singleton.h"

namespace game {

// Holds the module table and the game-wide flags; initialises every manager in a fixed order at game
// start, reapplies the module records of a loaded save, and at game over shuts every manager down.
// FIXME: start-up, refresh and game over are not built yet; only the table and the flags.
class GameManager : public Singleton<GameManager> {
public:
    engine::OrderedMap<ModuleType, std::shared_ptr<ModuleData>> moduleDatas;
    bool gameState = false;
    bool isGameEngineStart = false;
    bool isGameOver = false;
    float gameTime = 0.0f;
};

} // namespace game
