#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The result of an answer check.
// FIXME: opens and closes but shows no content yet.
class UINotebookShowResult : public UIBase {};

} // namespace game
