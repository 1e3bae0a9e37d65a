#pragma once
#include <vector>

#include "apps/bookshelf/UIBookShelf.h"
#include "framework/modules/ModuleManagerBase.h"

namespace game {

// The bookshelf of readable books; it shares layer 10 with the calendar. Closed after Init.
// FIXME: opens, closes and keeps the unlocked list; no book can be read yet.
class BookShelfManager : public ModuleManagerBase<BookShelfManager> {
public:
    Ref<UIBookShelf> uibookShelf;
    std::vector<int> unlockBooks;

    void Init(ModuleType type) override;
    void OpenModule() override;
    void CloseModule() override;
    // Unlocks book `id` once; an id already on the shelf does nothing.
    void AddBook(int id, bool isload);
};

} // namespace game
