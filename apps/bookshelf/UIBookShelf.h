#pragma once
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace game {

// The bookshelf screen.
// FIXME: least form: it opens and closes; its content comes with the work on its module.
class UIBookShelf : public UIBase {
public:
    // FIXME: least form the script façade calls; the bookshelf work completes it.
    void AddBook(int bookid, bool state) { (void)bookid, (void)state; }
};

} // namespace game
