#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The blinking saving indicator of automatic saves.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIGameAutoSaving : public UIBase {};

} // namespace game
