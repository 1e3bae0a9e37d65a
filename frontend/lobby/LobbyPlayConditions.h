#pragma once

namespace game {

// Play-script conditions of the front end:
// - sound.bgm: the id of the music cue on the music source (its last cue, also once stopped); −1 for a
//   cue the music table does not name; unavailable before the sound module exists;
// - interactable.<path>: whether the selectable (button, toggle, slider) on that object takes input:
//   active in the scene, interactable, and no canvas group above it blocks it;
// - alpha.<path>: the alpha the object draws with: a canvas group's, else its graphic's colour alpha
//   (0 while the graphic is disabled or its object inactive).
void RegisterLobbyPlayConditions();

} // namespace game
