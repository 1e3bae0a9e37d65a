#include "framework/modules/PreferenceFlush.h"

namespace game {

// FIXME: connect to the preference store once it exists.
void FlushPreferences() {}

} // namespace game
