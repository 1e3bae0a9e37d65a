#pragma once

namespace game {

// Writes the player's preferences to disk now. Safe to call at any time.
void FlushPreferences();

} // namespace game
