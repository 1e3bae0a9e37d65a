/*
 * Makes the state of the forum and the bookshelf readable as named play conditions. Each condition
 * looks up its manager and view when it is evaluated, not when it is registered, so registration
 * does not depend on either being there. A missing manager or view gives Unavailable with a
 * reason, which keeps it apart from a real value such as 0 or −1.
 */
#include "apps/forum/ReadingPlayConditions.h"

#include <charconv>
#include <string>
#include <vector>

#include "apps/bookshelf/BookShelfManager.h"
#include "apps/forum/BBSManager.h"
#include "game/PlayConditions.h"

namespace game {
namespace {

// {0, 1} becomes "0,1" and an empty list the empty string.
std::string Joined(const std::vector<int>& values) {
    std::string out;
    for (int v : values)
        out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

bool ThreadId(std::string_view key, int& id) {
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    // The whole key has to be a number: "12a" parses as 12 but stops before the end and is
    // refused, as are an empty key and a number too large for int. `id` may already be written
    // when this returns false, so callers use it only on true.
    return error == std::errc() && end == key.data() + key.size();
}

bool CheckThreadId(std::string_view key, std::string& why) {
    int id = 0;
    if (ThreadId(key, id)) return true;
    why = "a thread id is a number, not '" + std::string(key) + "'";
    return false;
}

PlayValue HistoryOf(std::string_view key, bool choices) {
    int id = 0;
    if (!ThreadId(key, id) || !BBSManager::HasInstance()) return PlayValue::Unavailable("no forum");
    const std::shared_ptr<BBSHistory> history = BBSManager::Instance().bbshistoryDic.GetValue(id);
    if (!history) return PlayValue::Unavailable("thread " + std::string(key) + " has no history");
    // One lookup serves both families: `choices` selects the recorded options as text, otherwise
    // the shown count is returned.
    return choices ? PlayValue::Of(Joined(history->choises)) : PlayValue::Of(history->showedCounts);
}

const UIBBSDetial* View() {
    return BBSManager::HasInstance() ? BBSManager::Instance().uibbsdetial.Get() : nullptr;
}

const UIBookShelf* Shelf() {
    return BookShelfManager::HasInstance() ? BookShelfManager::Instance().uibookShelf.Get() : nullptr;
}

} // namespace

void RegisterReadingPlayConditions() {
    PlayConditions::Register("bbs.rows", [] {
        const UIBBSList* list = BBSManager::HasInstance() ? BBSManager::Instance().uibbs.Get() : nullptr;
        if (!list) return PlayValue::Unavailable("no forum list");
        return PlayValue::Of(list->rowCount());
    });
    PlayConditions::Register("bbs.open", [] {
        const UIBBSDetial* view = View();
        if (!view) return PlayValue::Unavailable("no thread view");
        // −1 means the view exists but is closed. A view that is not null also proves that the
        // manager exists, so Instance needs no further check here.
        return PlayValue::Of(view->isactive ? BBSManager::Instance().currentDetialID : -1);
    });
    PlayConditions::Register("bbs.floors", [] {
        const UIBBSDetial* view = View();
        if (!view) return PlayValue::Unavailable("no thread view");
        // A closed view reports 0 whatever floorCount would return.
        return PlayValue::Of(view->isactive ? view->floorCount() : 0);
    });
    PlayConditions::Register("bbs.reply", [] {
        const UIBBSDetial* view = View();
        if (!view) return PlayValue::Unavailable("no thread view");
        // True only while the view is open and a reply form is set; a form left set in a closed
        // view does not count.
        return PlayValue::Of(view->isactive && view->currentSelectForm != nullptr);
    });
    // The thread id stands between prefix and suffix, as in bbs.history.12.choices. CheckThreadId
    // applies the same parsing as HistoryOf, so the two agree on which keys are numbers.
    PlayConditions::RegisterFamily(
        "bbs.history.", ".choices", [](std::string_view key) { return HistoryOf(key, true); }, CheckThreadId);
    PlayConditions::RegisterFamily(
        "bbs.history.", ".shown", [](std::string_view key) { return HistoryOf(key, false); }, CheckThreadId);
    PlayConditions::Register("book.unlocked", [] {
        const UIBookShelf* shelf = Shelf();
        if (!shelf) return PlayValue::Unavailable("no bookshelf");
        return PlayValue::Of(Joined(shelf->unlockedBooks));
    });
    PlayConditions::Register("book.out", [] {
        const UIBookShelf* shelf = Shelf();
        if (!shelf) return PlayValue::Unavailable("no bookshelf");
        return PlayValue::Of(shelf->outBook());
    });
}

} // namespace game
