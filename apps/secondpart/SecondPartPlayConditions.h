#pragma once

namespace game {

// Play-script conditions on the chat-room transcript (unavailable before the second part exists):
// - secondpart.shown: the messages shown so far;
// - secondpart.next: the id of the message the next press shows, -1 once all are shown;
// - secondpart.enlarged: true while a picture is enlarged.
void RegisterSecondPartPlayConditions();

} // namespace game
