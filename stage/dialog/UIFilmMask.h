#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The two letterbox bars around observation choices.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIFilmMask : public UIBase {};

} // namespace game
