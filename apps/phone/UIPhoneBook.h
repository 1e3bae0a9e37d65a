#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The phone book: the contacts.
// FIXME: opens and closes but shows no content yet.
class UIPhoneBook : public UIBase {};

} // namespace game
