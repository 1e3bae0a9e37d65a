#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The time-lapse dial.
// FIXME: opens and closes but shows no content yet.
class UIDialogTimeZoom : public UIBase {};

} // namespace game
