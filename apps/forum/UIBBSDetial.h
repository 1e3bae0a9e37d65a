#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// One forum thread.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIBBSDetial : public UIBase {};

} // namespace game
