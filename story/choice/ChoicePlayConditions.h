#pragma once

namespace game {

// Play-script conditions on choices, checks and characters:
// - choice.kind: the kind of the choice on screen (ChatNormal, ChatKey, BBS, Phone, Observe,
//   ChatNormal2), "none" when there is none; choice.ready: whether its rows take clicks now.
// - check.value: the number the skill-check counter shows; check.stamp: the outcome it shows
//   (Bigsuccess, Success, Failed), "none" while it rolls or before any.
// - san.shown: whether the sanity-check screen is up.
// - observe.state: whether an observation is open (its badge shown); observe.id: the observation last
//   opened; observe.taken.<id>: the option recorded for an observation (unavailable when none).
// - character.<id>.level: the level last applied to a character; character.<id>.attr.<attr>: the
//   current value of one of its attributes.
// - guidance.<Type>: whether the lesson of that type is recorded (started in this game); guidance.hint:
//   the relationship lesson's hint on screen (1 … 5), 0 when none.
// All are unavailable while the manager behind them does not exist.
void RegisterChoicePlayConditions();

} // namespace game
