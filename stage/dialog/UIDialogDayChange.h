#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The day-change screen.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIDialogDayChange : public UIBase {};

} // namespace game
