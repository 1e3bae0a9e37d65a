#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The second-part message viewer.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UISecoundPart : public UIBase {};

} // namespace game
