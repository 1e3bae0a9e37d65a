#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The result of an answer check.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UINotebookShowResult : public UIBase {};

} // namespace game
