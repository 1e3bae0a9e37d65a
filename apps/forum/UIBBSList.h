#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The forum's list of threads of the day.
// FIXME: opens and closes but shows no content yet.
class UIBBSList : public UIBase {};

} // namespace game
