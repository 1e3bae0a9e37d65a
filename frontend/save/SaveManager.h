#pragma once
#include <string>

#include "framework/modules/Singleton.h"

namespace game {

// Save slots. `currentDataName` names the slot the game scene loads when it starts (empty: a new game).
// Its singleton outlives the game scene.
// FIXME: Load and Save only log; no save record is written or read yet.
class SaveManager : public Singleton<SaveManager> {
public:
    std::string currentDataName;
    int waittime = 0; // ms: the warm-up of the loaded save (the background event it replays)

    void Load();
    void Save(const std::string& name, bool saveCapture);
};

} // namespace game
