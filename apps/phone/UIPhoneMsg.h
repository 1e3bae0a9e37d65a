#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// A contact's message thread.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIPhoneMsg : public UIBase {};

} // namespace game
