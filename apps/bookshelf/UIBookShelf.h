#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The bookshelf screen.
// FIXME: opens and closes but shows no content yet.
class UIBookShelf : public UIBase {
public:
    // FIXME: the shelf shows no books yet.
    void AddBook(int bookid, bool state) { (void)bookid, (void)state; }
};

} // namespace game
