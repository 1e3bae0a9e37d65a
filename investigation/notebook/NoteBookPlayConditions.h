#pragma once

namespace game {

// Play-script conditions on the notebook:
// - notebook.clue.<id>: "used" while the clue sits in an answer box, else "new" until it was looked at,
//   else "free"; unavailable while it is locked.
// - notebook.question.<id>: its solved state, 0 open, 1 solved, -1 failed; unavailable while locked.
// - notebook.view (0 question, 1 posting, 2 clue view), notebook.page (the clue list's page shown) and
//   notebook.chapter (the chapter shown, 1 to 6).
void RegisterNoteBookPlayConditions();

} // namespace game
