#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "framework/modules/Singleton.h"

namespace game {

class UIViewer;

// The player's settings that other modules read.
// FIXME: the settings module (screens, preference keys, viewers) is not built yet; only the values.
class GameSettingManager : public Singleton<GameSettingManager> {
public:
    float textSpeed = 1.0f;
    bool textSFX = true;
    bool secoundContent = true;
    // Every viewer any module registered, by its first registered name (the resolution fix walks it).
    engine::OrderedMap<std::string, engine::Ref<UIViewer>> allViewers;
};

} // namespace game
