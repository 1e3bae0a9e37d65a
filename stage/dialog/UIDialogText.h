#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The text dialog box.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIDialogText : public UIBase {};

} // namespace game
