#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The day-change screen.
// FIXME: opens and closes but shows no content yet.
class UIDialogDayChange : public UIBase {};

} // namespace game
