#pragma once

namespace game {

// Play-script conditions on the forum and the bookshelf:
// - bbs.rows: the rows of the list shown; bbs.open: the thread the view shows, −1 while it is closed;
// - bbs.floors: the floors the thread view shows; bbs.reply: the view waits at a reply point;
// - bbs.history.<id>.choices: the recorded replies of thread <id> ("0,1", "" for none) and
//   bbs.history.<id>.shown: its showedCounts; both unavailable while the thread has no history;
// - book.unlocked: the unlocked book ids in unlock order ("1,2"); book.out: the book out of the shelf,
//   −1 when every book stands in it.
void RegisterReadingPlayConditions();

} // namespace game
