#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The settings confirm dialog.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIGameSettingDialog : public UIBase {};

} // namespace game
