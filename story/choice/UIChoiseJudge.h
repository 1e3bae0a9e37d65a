#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The skill-check screen.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIChoiseJudge : public UIBase {};

} // namespace game
