#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The dialog screen: the corner notice and the free dialog items.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIDialog : public UIBase {};

} // namespace game
