#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The stage: characters, expressions, backgrounds and filters.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIChatExpression : public UIBase {};

} // namespace game
