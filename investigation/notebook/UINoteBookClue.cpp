/*
 * Keeps the list of unlocked clues: a map from clue id to entry, and one token per entry under the
 * root of its chapter. Unlocking or loading a clue goes through MakeClueItem, which creates the
 * token hidden; ShowPage then decides which tokens of the current chapter are visible. The map
 * entry holds the saved flags, and tokens find their entry through FindClue, so map key, clueID
 * and the token's record must stay in step. Init has to run before clues are added, since it
 * fetches the records and empties the map.
 */
#include "investigation/notebook/UINoteBookClue.h"

#include <string>

#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/data/DataManager.h"
#include "framework/ui/UIButtonChoose.h"
#include "framework/util/Extensions.h"
#include "investigation/notebook/ButtonsManagerNoteBook.h"
#include "investigation/notebook/NoteBookManager.h"
#include "investigation/notebook/UINoteBookClueItem.h"
#include "story/script/CallManager.h"

namespace game {

namespace {

constexpr int kPageSound = 1007;
constexpr const char* kTokenTemplate = "NoteBookClueItem";

// Passes a missing button on as nullptr, so ShowPage can be called with either button unbound.
engine::SceneObject* ObjectOf(const engine::Ref<UIButtonChoose>& button) {
    UIButtonChoose* b = button.Get();
    return b ? &b->owner() : nullptr;
}

} // namespace

void UINoteBookClue::Init() {
    UIBase::Init();
    clues = DataManager<data::NoteClue>::GetDictionary();
    unlockClues.Clear();
    lastPage = 1;
    if (clueBox.size() < kChapterCount)
        engine::Log::Warning("UINoteBookClue: " + std::to_string(clueBox.size()) + " chapter roots of " +
                             std::to_string(kChapterCount) + "; clues of the others are not filed");
}

// The handlers read lastPage when pressed, not when assigned, so they follow later page turns.
// Going back from page 1 asks for 0, which ShowPage raises to 1.
void UINoteBookClue::OpenUIBase() {
    ShowPage(lastPage);
    if (UIButtonChoose* up = upPage.Get()) up->action = [this] { ShowPage(lastPage - 1); };
    if (UIButtonChoose* next = nextPage.Get()) next->action = [this] { ShowPage(lastPage + 1); };
    UIBase::OpenUIBase();
    NoteBookManager::Instance().SetDirtyClickClue(nullptr);
}

// Takes a 0-based index, while records count chapters from 1: part 3 is index 2. A part of 0
// becomes -1 and gives nullptr, as does an index past the bound roots.
engine::Transform* UINoteBookClue::ChapterRoot(int chapterIndex) const {
    if (chapterIndex < 0 || chapterIndex >= static_cast<int>(clueBox.size())) return nullptr;
    return clueBox[static_cast<size_t>(chapterIndex)].Get();
}

// The returned pointer does not own the entry; the map does. It survives UpdateClue, which moves
// the same entry to another key.
NoteClueItem* UINoteBookClue::FindClue(int id) const {
    const std::shared_ptr<NoteClueItem>* found = unlockClues.Find(id);
    return found ? found->get() : nullptr;
}

// Counts a token just when its direct parent is one of the chapter roots; tokens in answer boxes
// or deeper in the tree give -1.
int UINoteBookClue::PositionOf(const UINoteBookClueItem& token) const {
    const engine::SceneObject* parent = token.owner().parent();
    for (const engine::Ref<engine::Transform>& root : clueBox)
        if (root && parent == &root.Get()->owner()) return token.owner().GetSiblingIndex();
    return -1;
}

int UINoteBookClue::PageOf(const UINoteBookClueItem& token) const {
    const int position = PositionOf(token);
    // With five tokens to a page, position 4 is on page 1, position 5 on page 2 and position 12 on
    // page 3.
    return position < 0 ? 1 : position / kPageSize + 1;
}

// Record and chapter root are checked before the token is created, so those failures leave nothing
// in the scene. The caller files the returned entry in unlockClues.
std::shared_ptr<NoteClueItem> UINoteBookClue::MakeClueItem(const NoteClueData& data) {
    std::shared_ptr<data::NoteClue> record = clues ? clues->GetValue(data.clueID) : nullptr;
    if (!record) {
        engine::Log::Warning("UINoteBookClue: no NoteClue " + std::to_string(data.clueID) + "; clue skipped");
        return nullptr;
    }
    engine::Transform* root = ChapterRoot(record->part() - 1);
    if (!root) {
        engine::Log::Warning("UINoteBookClue: clue " + std::to_string(data.clueID) + " names chapter " +
                             std::to_string(record->part()) + ", which has no clue list; clue skipped");
        return nullptr;
    }
    engine::SceneObject* obj = AddItem(kTokenTemplate, root, -1);
    UINoteBookClueItem* token = obj ? obj->GetComponent<UINoteBookClueItem>() : nullptr;
    if (!token) {
        if (obj) obj->Destroy();
        engine::Log::Error("UINoteBookClue: the item " + std::string(kTokenTemplate) + " has no clue token");
        return nullptr;
    }
    auto item = std::make_shared<NoteClueItem>();
    item->clue = record;
    item->clueData = data;
    item->goClueItem = engine::Ref<engine::SceneObject>(obj);
    item->clueItem = engine::Ref<UINoteBookClueItem>(token);
    obj->transform().localRotation(engine::Quat{});
    // The entry is not in the map yet, so the SetUsed call inside InitItem finds no entry to write
    // to; the saved flags come from the copy of data made above.
    token->InitItem(record, data.used, false, QuestionClueType::inClueBox);
    token->ShowNewMark(data.isNew);
    return item;
}

void UINoteBookClue::AddClue(int id) {
    if (unlockClues.Contains(id)) return;
    std::shared_ptr<NoteClueItem> item = MakeClueItem(NoteClueData{id, true, false});
    if (!item) return;
    unlockClues.SetValue(id, item);
    // A newly unlocked clue moves lastPage to its own page, which OpenUIBase uses next: the sixth
    // token of a root has position 5 and gives page 2.
    if (UINoteBookClueItem* token = item->clueItem.Get()) lastPage = PageOf(*token);
}

// The overload for saved state keeps the flags it is given and leaves lastPage alone.
void UINoteBookClue::AddClue(const NoteClueData& data) {
    if (unlockClues.Contains(data.clueID)) return;
    if (std::shared_ptr<NoteClueItem> item = MakeClueItem(data)) unlockClues.SetValue(data.clueID, item);
}

// All checks come before the first change, so a refused replacement leaves the old clue whole.
// Replacing a clue by itself is refused too, since its id is already unlocked.
void UINoteBookClue::UpdateClue(int oldid, int updateid) {
    std::shared_ptr<NoteClueItem> item = unlockClues.GetValue(oldid);
    if (!item) return;
    // Two tokens would show the same clue, and a load would keep only one of them.
    if (unlockClues.Contains(updateid)) {
        engine::Log::Warning("UINoteBookClue: clue " + std::to_string(oldid) + " cannot become " +
                             std::to_string(updateid) + ", which is already unlocked; nothing changed");
        return;
    }
    std::shared_ptr<data::NoteClue> record = clues ? clues->GetValue(updateid) : nullptr;
    if (!record) {
        engine::Log::Warning("UINoteBookClue: no NoteClue " + std::to_string(updateid) + "; clue " +
                             std::to_string(oldid) + " kept");
        return;
    }
    // The entry is moved to the new key before InitItem runs, because the token looks itself up by
    // its new clue's id there. The local shared pointer keeps the entry alive between Erase and
    // SetValue.
    item->clueData.clueID = updateid;
    item->clue = record;
    unlockClues.Erase(oldid);
    unlockClues.SetValue(updateid, item);
    UINoteBookClueItem* token = item->clueItem.Get();
    if (!token) return;
    token->InitItem(record, item->clueData.used, token->owner().activeSelf(), QuestionClueType::inClueBox);
    // A replaced clue counts as new again unless it sits in an answer box.
    if (!item->clueData.used) {
        item->clueData.isNew = true;
        token->ShowNewMark(true);
    }
    lastPage = PageOf(*token);
}

// Raises requests below 1 here and takes the upper limit from TransformExtension::ShowPage. With
// seven tokens, asking for page 5 shows page 2 and stores 2. It also plays the page sound, on
// opening and on chapter changes as well as on button presses.
int UINoteBookClue::ShowPage(int num) {
    if (num <= 0) num = 1;
    const int shown =
        TransformExtension::ShowPage(ChapterRoot(currentChapter), kPageSize, num, ObjectOf(upPage), ObjectOf(nextPage));
    // The page shown, not the one asked for: a page past the end would leave the previous-page button
    // dead for as many presses as it overshot.
    lastPage = shown;
    CallManager::Instance().PlayMenuSFX(kPageSound);
    if (engine::Text* text = pageText.Get()) text->text(std::to_string(shown));
    if (UINoteBookQuestion* question = NoteBookManager::Instance().notebookQuestion.Get())
        if (ButtonsManagerNoteBook* pad = question->btnMgrNotebook.Get()) pad->InitChoiseButtons(kClueView);
    return shown;
}

// Takes a 0-based chapter. The old root is hidden before currentChapter changes, and ShowPage
// comes last because it pages whichever root currentChapter names.
void UINoteBookClue::ShowChapterClueRoot(int chapter) {
    if (engine::Transform* shown = ChapterRoot(currentChapter)) shown->owner().SetActive(false);
    currentChapter = chapter;
    if (engine::Transform* root = ChapterRoot(chapter)) root->owner().SetActive(true);
    ShowPage(1);
}

void UINoteBookClue::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    // The order of this list decides the chapters: its first entry is the root of chapter 1.
    f.BindList("clueBox", clueBox);
    f.Bind("upPage", upPage);
    f.Bind("nextPage", nextPage);
    f.Bind("pageText", pageText);
    f.Bind("DragItem", DragItem);
}

} // namespace game
