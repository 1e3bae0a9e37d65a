#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The backlog of the chat.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIChatLogView : public UIBase {};

} // namespace game
