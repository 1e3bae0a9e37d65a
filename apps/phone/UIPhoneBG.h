#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The phone's background.
// FIXME: opens and closes but shows no content yet.
class UIPhoneBG : public UIBase {};

} // namespace game
