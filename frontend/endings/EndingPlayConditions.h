#pragma once

namespace game {

// Play-script conditions of the bad-ending screen: ending.day, ending.weekday and ending.month, the value
// each flip-clock dial last turned to (its starting value before the first flip ends); unavailable
// without the game scene's ending screen.
void RegisterEndingPlayConditions();

} // namespace game
