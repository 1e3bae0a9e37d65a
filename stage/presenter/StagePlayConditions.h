#pragma once

namespace game {

// Play-script conditions on the stage and the camera rig:
// - stage.bg: the current background's id, -1 before the first change; stage.bg2: the id of the
//   background waiting in the second slot (during a cross-fade or after a cross-scroll), -1 when empty.
// - stage.char.<key>: the expression id character <key> shows ("2-3"), or "hidden" when it is not on stage.
// - stage.speaker: the key of the highlighted speaker while that character is shown, else "".
// - stage.closeups: the close-ups alive on the stage.
// - camera.move: the camera command kept for saves ("wiggle,3-2"), or "" when none.
// All are unavailable while the chat module or the camera does not exist.
void RegisterStagePlayConditions();

} // namespace game
