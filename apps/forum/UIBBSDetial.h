#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// One forum thread.
// FIXME: opens and closes but shows no content yet.
class UIBBSDetial : public UIBase {};

} // namespace game
