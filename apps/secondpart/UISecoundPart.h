#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The second-part message viewer.
// FIXME: opens and closes but shows no content yet.
class UISecoundPart : public UIBase {};

} // namespace game
