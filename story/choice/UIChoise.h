#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// A choice panel: one row per option.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIChoise : public UIBase {};

} // namespace game
