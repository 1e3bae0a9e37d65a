#include "apps/bookshelf/BookShelfManager.h"

#include <algorithm>

#include "framework/modules/ModuleScreens.h"

namespace game {

void BookShelfManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(10, "BookShelf", 1, true));
    uibookShelf = AddScreen<UIBookShelf>(uiviewerBase.Get(), "BookShelf/UIBookShelf", 1);
    CloseModule();
}

void BookShelfManager::OpenModule() {
    ModuleBase::OpenModule();
    OpenScreen(uibookShelf);
}

void BookShelfManager::CloseModule() {
    ModuleBase::CloseModule();
    CloseScreen(uibookShelf);
}

void BookShelfManager::AddBook(int id, bool) {
    if (std::find(unlockBooks.begin(), unlockBooks.end(), id) != unlockBooks.end()) return;
    unlockBooks.push_back(id);
}

} // namespace game
