#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// A contact's message thread.
// FIXME: opens and closes but shows no content yet.
class UIPhoneMsg : public UIBase {};

} // namespace game
