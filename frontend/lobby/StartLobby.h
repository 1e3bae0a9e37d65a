#pragma once
#include "engine/core/Math.h"

namespace game {

// The title lobby.
// FIXME: the lobby screen is not built; only the screen size the resolution setting scales from lives here.
class StartLobby {
public:
    // The screen size before any resolution factor was applied, taken once per run: by the first lobby,
    // or by the first resolution change when no lobby ran. (0, 0) until then.
    static inline engine::Vec2 ScreenOriResolution{0, 0};
};

} // namespace game
