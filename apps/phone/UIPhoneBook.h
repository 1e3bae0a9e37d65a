#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The phone book: the contacts.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIPhoneBook : public UIBase {};

} // namespace game
