#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The calendar list: seven days around today.
// FIXME: opens and closes but shows no content yet.
class UICalendarList : public UIBase {};

} // namespace game
