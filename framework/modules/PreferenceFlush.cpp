/*
 * Saves the shared preferences; the hub calls it on quitting and backgrounding.
 */
#include "framework/modules/PreferenceFlush.h"

#include "engine/storage/Preferences.h"

namespace game {

void FlushPreferences() {
    engine::Preferences::Shared().Save();
}

} // namespace game
