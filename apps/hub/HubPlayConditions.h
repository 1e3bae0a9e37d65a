#pragma once

namespace game {

// Play-script conditions on the hub:
// - hub.floor: the floor code last asked for (1 noon, 2 dawn, 3 the second floor);
// - hub.look: the look shown, FirstFloor_Noon, FirstFloor_Dawn or SecoundFloor;
// - hub.nextStage: −1 while the first floor's next-stage button is hidden, else its picture state
//   (0 base, 1 change, 2 up-floor);
// - badge.<kind>: the count a badge of that kind shows (phone, chat, notebook, calendar, bookshelf,
//   bbs, relationship), 0 while none shows one;
// - tv.on: the television is on; tv.light: its button's light shows.
void RegisterHubPlayConditions();

} // namespace game
