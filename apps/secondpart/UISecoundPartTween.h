#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The second part's transition.
// FIXME: opens and closes but shows no content yet.
class UISecoundPartTween : public UIBase {};

} // namespace game
