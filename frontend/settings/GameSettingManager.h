#pragma once
#include "framework/modules/Singleton.h"

namespace game {

// The player's settings that other modules read.
// FIXME: the settings module (screens, preference keys, viewers) is not built yet; only the values.
class GameSettingManager : public Singleton<GameSettingManager> {
public:
    float textSpeed = 1.0f;
    bool textSFX = true;
    bool secoundContent = true;
};

} // namespace game
