#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The notebook's clues.
// FIXME: opens and closes but shows no content yet.
class UINoteBookClue : public UIBase {};

} // namespace game
