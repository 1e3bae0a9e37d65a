#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The settings confirm dialog.
// FIXME: opens and closes but shows no content yet.
class UIGameSettingDialog : public UIBase {};

} // namespace game
