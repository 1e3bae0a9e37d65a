#pragma once

namespace game {

// Play-script conditions on the phone:
// - phone.unread.<id>: the unread lines of contact <id>;
// - phone.line.<id>: the line recorded last in contact <id>'s thread, −1 without a thread;
// - phone.running.<id>: a conversation runs in contact <id>'s thread;
// - phone.open: the character of the open conversation, −1 when none.
void RegisterPhonePlayConditions();

} // namespace game
