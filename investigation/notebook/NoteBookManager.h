#pragma once
#include <string>

#include "engine/core/Object.h"
#include "framework/modules/ModuleManagerBase.h"
#include "investigation/notebook/NoteBookRecords.h"
#include "investigation/notebook/UINoteBookClue.h"
#include "investigation/notebook/UINoteBookQuestion.h"
#include "investigation/notebook/UINotebookShowResult.h"

namespace engine {
class Sequence;
}

namespace game {

class UIItem;

// NoteBookManager: the notebook of clues and questions, chapter by chapter, on layer 119.
// - Init leaves the module shut down with its three screens closed and the panel on the question view.
// - OpenModule and ShowNoteBook hide the hub (or the open bookshelf screen), blur the music with its
//   lock, pause the sound effects and turn the camera up to the notebook (-80° to 0 in kCameraSeconds).
// - CloseModule gives the sound back at once and runs a two-stage chain (the notebook button out, the
//   camera down) before the module shuts. While the chain runs a second close is ignored; an open
//   kills the chain and opens again.
// - Box moves are refused (false, nothing changed) with no question on the page, into a question
//   holding three clues, or out of a solved one.
// - LoadNoteBook rebuilds everything from a save record after the calendar has set the chapter.
class NoteBookManager : public ModuleManagerBase<NoteBookManager> {
public:
    static constexpr int kLayer = 119;
    static constexpr int kOpenSound = 1006;
    static constexpr float kCameraSeconds = 0.2f;
    static constexpr float kButtonSeconds = 0.2f;
    static constexpr float kCameraDownAngle = -80.0f;

    Ref<UINoteBookQuestion> notebookQuestion;
    Ref<UINoteBookClue> notebookClue;
    Ref<UINotebookShowResult> notebookShowResult;
    int viewPage = kQuestionView;
    bool gamesettingPopState = false;
    ModuleState bookState = ModuleState::NULL_;

    void Init(ModuleType type) override;
    void OpenModule() override;
    void CloseModule() override;
    void ShowNoteBook(const std::string& type);
    void ActiveViewer(bool state);
    void LoadNoteBook(const NoteBookSaveData& saveDatas);
    // The notebook part of a save, from the live state. Clues go in list order, chapter by chapter.
    NoteBookSaveData SaveNoteBook() const;

    [[nodiscard]] bool AddInQuestionClueBox(int num);
    [[nodiscard]] bool DeleteInQuestionClueBox(UINoteBookClueItem* item, int num);
    void SetDirtyClickClue(UIItem* item);
    void CallUpdateClue(int oldid, int updateid);
    void UnlockChapterNoteBook(int chapter);
    // The result overlay's two watches (lightCounts: the chances lost).
    void ShowResult(int lightCounts, bool isSuccess, const std::string& que, const std::string& clue);
    void ShowFailed(int lightCounts);

    // The close chain is running.
    bool closing() const;

private:
    void OpenSteps();
    void TurnCameraUp();
    void StartCloseChain();
    void FinishClose();
    void KillCloseChain();
    void ReopenChatOrHub();

    Ref<engine::Sequence> m_closeChain;
};

} // namespace game
