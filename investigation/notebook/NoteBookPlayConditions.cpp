/*
 * Publishes the notebook's live state as named conditions that a play script can query.
 * Registration hands PlayConditions a set of callbacks and touches no notebook object itself; the
 * callbacks look up what they read afresh on each call, so nothing is cached between queries. Clue
 * and question conditions are families keyed by an id, the others are single names. A callback
 * that finds a needed object missing answers Unavailable with a reason rather than a default
 * value, so a script can tell absent from zero.
 */
#include "investigation/notebook/NoteBookPlayConditions.h"

#include <charconv>
#include <string>

#include "framework/modules/GameManager.h"
#include "game/PlayConditions.h"
#include "investigation/notebook/NoteBookManager.h"
#include "investigation/notebook/UINoteBookPostResult.h"

namespace game {

namespace {

// HasInstance is asked first, so a query made while there is no manager yields nullptr instead of
// going through Instance().
const NoteBookManager* Notebook() {
    return NoteBookManager::HasInstance() ? &NoteBookManager::Instance() : nullptr;
}
const UINoteBookClue* ClueList() {
    const NoteBookManager* notebook = Notebook();
    return notebook ? notebook->notebookClue.Get() : nullptr;
}
const UINoteBookQuestion* QuestionPage() {
    const NoteBookManager* notebook = Notebook();
    return notebook ? notebook->notebookQuestion.Get() : nullptr;
}

// The whole key must be one decimal integer: "12" gives 12, while "", "12a", "+12" and " 12" are
// refused. from_chars stops at the first character it cannot use, so the comparison with end is
// what rejects trailing text.
bool ParseId(std::string_view key, int& id) {
    const char* end = key.data() + key.size();
    auto [at, error] = std::from_chars(key.data(), end, id);
    return !key.empty() && error == std::errc() && at == end;
}

bool CheckId(std::string_view key, std::string& why) {
    int id = 0;
    if (ParseId(key, id)) return true;
    why = "a clue or question is named by its whole-number id";
    return false;
}

PlayValue ClueState(std::string_view key) {
    int id = 0;
    const UINoteBookClue* list = ClueList();
    if (!list || !ParseId(key, id)) return PlayValue::Unavailable("no clue list");
    const NoteClueItem* clue = list->FindClue(id);
    if (!clue) return PlayValue::Unavailable("clue " + std::string(key) + " is locked");
    // Used is tested before new, so a clue with both flags set reads as used.
    return PlayValue::Of(clue->clueData.used ? "used" : clue->clueData.isNew ? "new" : "free");
}

PlayValue QuestionState(std::string_view key) {
    int id = 0;
    const UINoteBookQuestion* page = QuestionPage();
    if (!page || !ParseId(key, id)) return PlayValue::Unavailable("no question page");
    // Null entries are passed over, and a question absent from this list counts as locked.
    for (const std::shared_ptr<NoteQuestionData>& data : page->unlockedQuestionList)
        if (data && data->questionID == id) return PlayValue::Of(data->solved);
    return PlayValue::Unavailable("question " + std::string(key) + " is locked");
}

} // namespace

void RegisterNoteBookPlayConditions() {
    PlayConditions::RegisterFamily("notebook.clue.", "", ClueState, CheckId);
    PlayConditions::RegisterFamily("notebook.question.", "", QuestionState, CheckId);
    PlayConditions::Register("notebook.view", [] {
        const NoteBookManager* notebook = Notebook();
        // viewPage belongs to the manager, yet the question page must exist too before a view is
        // reported.
        if (!notebook || !notebook->notebookQuestion) return PlayValue::Unavailable("no notebook");
        return PlayValue::Of(notebook->viewPage);
    });
    PlayConditions::Register("notebook.page", [] {
        const UINoteBookClue* list = ClueList();
        if (!list) return PlayValue::Unavailable("no clue list");
        return PlayValue::Of(list->lastPage);
    });
    PlayConditions::Register("notebook.chances", [] {
        const UINoteBookQuestion* page = QuestionPage();
        const UINoteBookPostResult* lights = page ? page->resultViewer.Get() : nullptr;
        if (!lights) return PlayValue::Unavailable("no chance lights");
        return PlayValue::Of(lights->chance);
    });
    PlayConditions::Register("notebook.boxes", [] {
        const UINoteBookQuestion* page = QuestionPage();
        if (!page || !page->currentQuestion) return PlayValue::Unavailable("no question on the page");
        std::string boxes;
        // An empty box still gets a mark, so positions stay readable: clues 101 and 103 in boxes 0
        // and 2 give "101,-,103". No entry adds an empty string, so boxes.empty() holds just
        // before the first one and no comma leads.
        for (const std::shared_ptr<data::NoteClue>& clue : page->currentQuestion->clueboxData) {
            if (!boxes.empty()) boxes += ",";
            boxes += clue ? std::to_string(clue->id()) : "-";
        }
        return PlayValue::Of(boxes);
    });
    PlayConditions::Register("notebook.posting", [] {
        const UINoteBookQuestion* page = QuestionPage();
        if (!page) return PlayValue::Unavailable("no question page");
        return PlayValue::Of(page->isShowingPost);
    });
    PlayConditions::Register("input.enabled", [] {
        if (!GameManager::HasInstance()) return PlayValue::Unavailable("no game manager");
        return PlayValue::Of(GameManager::Instance().isGameEngineStart);
    });
    PlayConditions::Register("notebook.chapter", [] {
        const UINoteBookQuestion* page = QuestionPage();
        if (!page) return PlayValue::Unavailable("no question page");
        // The page counts chapters from 0 and the condition from 1, so index 4 is reported as 5.
        return PlayValue::Of(page->currentChapter + 1);
    });
}

} // namespace game
