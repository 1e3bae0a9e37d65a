#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The time-lapse dial.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIDialogTimeZoom : public UIBase {};

} // namespace game
