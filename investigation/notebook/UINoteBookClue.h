#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The notebook's clues.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UINoteBookClue : public UIBase {};

} // namespace game
