#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The sanity-check screen.
// FIXME: opens and closes but shows no content yet.
class UIChoiseSanCheck : public UIBase {};

} // namespace game
