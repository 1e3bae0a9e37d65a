#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The second part's transition.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UISecoundPartTween : public UIBase {};

} // namespace game
