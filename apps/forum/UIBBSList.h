#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The forum's list of threads of the day.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIBBSList : public UIBase {};

} // namespace game
