#include "frontend/save/SaveManager.h"

#include "engine/core/Log.h"

namespace game {

void SaveManager::Load() {
    waittime = 0;
    engine::Log::Warning("SaveManager: loading save '" + currentDataName + "' is not available yet; a fresh game runs");
}

void SaveManager::Save(const std::string& name, bool) {
    engine::Log::Warning("SaveManager: saving slot '" + name + "' is not available yet; nothing is written");
}

} // namespace game
