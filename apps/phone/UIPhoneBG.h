#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The phone's background.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIPhoneBG : public UIBase {};

} // namespace game
