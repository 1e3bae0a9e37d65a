#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The calendar list: seven days around today.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UICalendarList : public UIBase {};

} // namespace game
