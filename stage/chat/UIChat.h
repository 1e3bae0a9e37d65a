#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The chat screen: the typed line, the talker and the chat buttons.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIChat : public UIBase {};

} // namespace game
