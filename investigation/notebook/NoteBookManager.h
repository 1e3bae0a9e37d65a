#pragma once
#include <string>

#include "engine/core/OrderedMap.h"
#include "framework/modules/ModuleManagerBase.h"
#include "investigation/notebook/UINoteBookClue.h"
#include "investigation/notebook/UINoteBookQuestion.h"
#include "investigation/notebook/UINotebookShowResult.h"

namespace game {

// The notebook: collected clues, questions and the answer check, on layer 119.
// Closed with its three screens hidden after Init.
// FIXME: opens and closes; shows no clues or questions yet.
class NoteBookManager : public ModuleManagerBase<NoteBookManager> {
public:
    Ref<UINoteBookQuestion> notebookQuestion;
    Ref<UINoteBookClue> notebookClue;
    Ref<UINotebookShowResult> notebookResult;

    void Init(ModuleType type) override;
    void OpenModule() override;
    void CloseModule() override;
    void ShowNoteBook(const std::string& type);
    void UnlockChapterNoteBook(int chapter);
    void CallUpdateClue(int oldid, int updateid);
    void UnlockQuestion(int id);
    void UnlockClue(int id);

    // FIXME: the unlocked sets are not saved yet.
    bool IsClueUnlocked(int id) const { return unlockedClues.Contains(id); }
    bool IsQuestionUnlocked(int chapter, int id) const {
        const engine::OrderedMap<int, bool>* set = unlockedQuestions.Find(chapter);
        return set && set->Contains(id);
    }
    engine::OrderedMap<int, bool> unlockedClues;
    engine::OrderedMap<int, engine::OrderedMap<int, bool>> unlockedQuestions;
};

} // namespace game
