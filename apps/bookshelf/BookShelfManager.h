#pragma once
#include <vector>

#include "apps/bookshelf/UIBookShelf.h"
#include "engine/routine/Routine.h"
#include "framework/modules/ModuleManagerBase.h"

namespace game {

// The bookshelf of readable books; it shares layer 10 with the calendar. Closed after Init.
// - Opening fades the over-mask out, slides the title strip in, hides the hub and hides, then locks,
//   the settings buttons, and clears the bookshelf badge.
// - Closing is refused while a book's chat runs (the shelf and its lock stay). Otherwise the lock is
//   released and IE_CloseModule runs on the per-frame hub: the strip slides out under a short mask, then
//   the bookshelf lesson is asked for; without a close action (the lesson's) the settings buttons show,
//   the shelf closes and, unless the lesson started, the hub opens.
// - The unlocked books are the shelf's own list (UIBookShelf::unlockedBooks), saved with the game.
class BookShelfManager : public ModuleManagerBase<BookShelfManager> {
public:
    static constexpr engine::Vec2 kStripIn{-811.9f, 469.2f};
    static constexpr engine::Vec2 kStripOut{-811.9f, 622.3f};
    static constexpr float kStripSeconds = 0.3f;
    static constexpr float kMaskSeconds = 0.2f;

    Ref<UIBookShelf> uibookShelf;

    void Init(ModuleType type) override;
    void OpenModule() override;
    void CloseModule() override;
    // Unlocks book `id` once; an id already on the shelf does nothing.
    void AddBook(int id, bool isload);
    // A restored game's books, without a badge.
    void LoadBook(const std::vector<int>& books);
    // The unlocked books in unlock order (empty without a shelf).
    std::vector<int> unlockedBooks() const;

private:
    static engine::Routine IE_CloseModule();
};

} // namespace game
