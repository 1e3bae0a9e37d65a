#include "investigation/notebook/NoteBookManager.h"

#include "framework/modules/ModuleScreens.h"

namespace game {

void NoteBookManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(119, "NoteBook", 2, true));
    notebookQuestion = AddScreen<UINoteBookQuestion>(uiviewerBase.Get(), "NoteBook/UINoteBookQuestion", 1);
    notebookClue = AddScreen<UINoteBookClue>(uiviewerBase.Get(), "NoteBook/UINoteBookClue", 2);
    notebookResult = AddScreen<UINotebookShowResult>(uiviewerBase.Get(), "NoteBook/UINotebookResult", 3);
    CloseScreen(notebookQuestion);
    CloseScreen(notebookClue);
    CloseScreen(notebookResult);
}

void NoteBookManager::OpenModule() {
    ModuleBase::OpenModule();
    OpenScreen(notebookClue);
}

void NoteBookManager::CloseModule() {
    ModuleBase::CloseModule();
    CloseScreen(notebookQuestion);
    CloseScreen(notebookClue);
    CloseScreen(notebookResult);
}

void NoteBookManager::ShowNoteBook(const std::string&) {
    OpenModule();
}
void NoteBookManager::UnlockChapterNoteBook(int) {}
void NoteBookManager::CallUpdateClue(int, int) {}
void NoteBookManager::UnlockQuestion(int) {}
void NoteBookManager::UnlockClue(int) {}

} // namespace game
