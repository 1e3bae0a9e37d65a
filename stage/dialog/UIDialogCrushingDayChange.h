#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The crushing day-change screen.
// FIXME: opens and closes but shows no content yet.
class UIDialogCrushingDayChange : public UIBase {};

} // namespace game
