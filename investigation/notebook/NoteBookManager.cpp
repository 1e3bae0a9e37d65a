/*
 * Opens, closes, saves and restores the notebook, and passes clue and question changes between its
 * two pages. Init has to run first, since it creates the screens the other methods look up.
 * OpenModule and ShowNoteBook both drop a running close chain and go through OpenSteps, which
 * records the bookshelf and settings state that CloseModule reads later. CloseModule gives back
 * sound and bookshelf at once, while the shutdown waits for FinishClose at the end of the chain.
 * Lookups of chat, bookshelf, hub and camera tolerate a missing manager.
 */
#include "investigation/notebook/NoteBookManager.h"

#include <algorithm>

#include "apps/bookshelf/BookShelfManager.h"
#include "apps/hub/BackGroundManager.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Image.h"
#include "framework/modules/ModuleScreens.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIButtonChooseGroup.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "investigation/notebook/UINoteBookClueItem.h"
#include "investigation/notebook/UINoteBookPopup.h"
#include "investigation/notebook/UINoteBookPostResult.h"
#include "investigation/notebook/UINoteBookViewerTween.h"
#include "stage/camera/CameraManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/chat/UIChat.h"
#include "stage/chat/UIChatExpression.h"
#include "stage/dialog/DialogManager.h"
#include "story/script/CallManager.h"

namespace game {

namespace {

// The chat's notebook button moves between these anchored positions: y goes from -17.3 to 115 when
// the notebook opens, and back in ReopenChatOrHub.
constexpr engine::Vec2 kChatButtonAway{1, 115};
constexpr engine::Vec2 kChatButtonHome{1, -17.3f};
// The notebook's own button drops from y 128 to -15 after the camera tilt; the close chain runs it
// the other way.
constexpr engine::Vec2 kButtonAbove{50, 128};
constexpr engine::Vec2 kButtonShown{50, -15};

// Null when there is no camera manager or it holds no camera. Callers then skip the tilt, or wait
// out its time in the close chain.
engine::Transform* MainCamera() {
    if (!CameraManager::HasInstance()) return nullptr;
    engine::Camera* cam = CameraManager::Instance().cam.Get();
    return cam ? &cam->owner().transform() : nullptr;
}

// Follows manager, chat view and button in turn and returns null at the first missing link, so
// callers need a single check.
engine::RectTransform* ChatButton() {
    if (!ChatManager::HasInstance()) return nullptr;
    UIChat* chat = ChatManager::Instance().uichat.Get();
    UIItem* button = chat ? chat->uinotebookPopup.Get() : nullptr;
    return button ? button->owner().rectTransform() : nullptr;
}

// A missing chat counts as shut down. A false result therefore also proves that the manager
// exists, which ReopenChatOrHub relies on when it calls Instance() unchecked.
bool ChatShutDown() {
    return !ChatManager::HasInstance() || ChatManager::Instance().moduleState() == ModuleState::Shutdown;
}

UINoteBookViewerTween* Slider(UINoteBookQuestion* question) {
    return question ? question->viewerTween.Get() : nullptr;
}

void CloseChatStage() {
    if (ChatManager::HasInstance()) CloseScreen(ChatManager::Instance().uichatExpression);
}

} // namespace

void NoteBookManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(kLayer, "NoteBook", 1, true));
    notebookQuestion = AddScreen<UINoteBookQuestion>(uiviewerBase.Get(), "NoteBook/UINoteBookQuestion", 1);
    notebookClue = AddScreen<UINoteBookClue>(uiviewerBase.Get(), "NoteBook/UINoteBookClue", 2);
    notebookShowResult = AddScreen<UINotebookShowResult>(uiviewerBase.Get(), "NoteBook/UINotebookResult", 3);
    // The qualified call bypasses the override, whose sound, bookshelf and camera steps belong to
    // a notebook that has been open.
    ModuleBase::CloseModule();
    CloseScreen(notebookQuestion);
    CloseScreen(notebookClue);
    CloseScreen(notebookShowResult);
    if (UINoteBookQuestion* question = notebookQuestion.Get())
        if (UINoteBookViewerTween* slider = question->viewerTween.Get()) slider->Init();
}

void NoteBookManager::OpenModule() {
    KillCloseChain();
    OpenSteps();
    if (UINoteBookViewerTween* slider = Slider(notebookQuestion.Get())) slider->ShowPage(kQuestionView);
}

// A word other than "Clue" or "Question" leaves the slider where it is, but the notebook still
// opens and both pages are shown afresh: the clue list on its last page, the question page on
// latestQuestionid.
void NoteBookManager::ShowNoteBook(const std::string& type) {
    KillCloseChain();
    OpenSteps();
    UINoteBookQuestion* question = notebookQuestion.Get();
    if (UINoteBookViewerTween* slider = Slider(question)) {
        if (type == "Clue")
            slider->ShowPage(kClueView);
        else if (type == "Question")
            slider->ShowPage(kQuestionView);
    }
    if (UINoteBookClue* clues = notebookClue.Get()) clues->ShowPage(clues->lastPage);
    if (question) question->ShowQuestion(question->latestQuestionid);
}

// Both branches go through the overrides, so false starts the timed close chain and does not shut
// the module at once.
void NoteBookManager::ActiveViewer(bool state) {
    if (state)
        OpenModule();
    else
        CloseModule();
}

void NoteBookManager::OpenSteps() {
    // Recorded before anything is closed, because CloseModule reopens the bookshelf screen only
    // when this reads Start. NULL_ means there is no bookshelf.
    BookShelfManager* books = BookShelfManager::HasInstance() ? &BookShelfManager::Instance() : nullptr;
    bookState = books ? books->moduleState() : ModuleState::NULL_;
    // Only the screen is closed. The bookshelf module stays in Start, and ReopenChatOrHub reads
    // that state to keep the hub shut.
    if (books && bookState == ModuleState::Start) CloseScreen(books->uibookShelf);
    // CloseModule compares this with the popup's state at closing: true then and false here means
    // the popup was opened over the notebook, so it is closed with it. A popup that was already up
    // stays.
    gamesettingPopState = UIGameSettingPopup::state;
    ModuleBase::OpenModule();
    if (BackGroundManager::HasInstance()) BackGroundManager::Instance().CloseModule();
    engine::Transform* camera = MainCamera();
    // The viewer takes the rotation of the camera's parent, not of the camera. The notebook thus
    // stays still while the camera tilts, and the two are aligned once the camera's local angle
    // reaches 0.
    if (UIViewer* viewer = uiviewerBase.Get(); viewer && camera && camera->parentTransform())
        viewer->owner().transform().rotation(camera->parentTransform()->rotation());
    UINoteBookQuestion* question = notebookQuestion.Get();
    // While a post is showing, the chat's button is switched off outright and CloseModule switches
    // it on again. Otherwise it slides away and ReopenChatOrHub slides it home.
    if (question && question->isShowingPost) {
        if (engine::RectTransform* button = ChatButton()) button->owner().SetActive(false);
        CloseChatStage();
    } else if (!ChatShutDown()) {
        if (engine::RectTransform* button = ChatButton())
            engine::Tweens::AnchorPos(*button, kChatButtonAway, kButtonSeconds);
        CloseChatStage();
    }
    SoundManager& sound = SoundManager::Instance();
    sound.BlurBGM(true, true);
    sound.Pause(SoundType::SFX, true);
    CallManager::Instance().PlayMenuSFX(kOpenSound);
    OpenScreen(notebookClue);
    OpenScreen(notebookQuestion);
    TurnCameraUp();
}

// Hides the notebook's own button, tilts the camera to level, and brings the button in only when
// the tilt has completed.
void NoteBookManager::TurnCameraUp() {
    UINoteBookPopup* popup = notebookQuestion ? notebookQuestion.Get()->notePopup.Get() : nullptr;
    engine::SceneObject* item = popup ? popup->goPopupItem.Get() : nullptr;
    if (item) item->SetActive(false);
    // The callback runs after this method has returned, so it holds a Ref and checks it again
    // instead of keeping the raw pointer.
    engine::Ref<engine::SceneObject> itemRef(item);
    auto showButton = [itemRef] {
        engine::SceneObject* button = itemRef.Get();
        if (!button) return;
        button->SetActive(true);
        if (engine::RectTransform* rect = button->rectTransform()) {
            // Set afresh on each opening, since a killed close chain may have left the button part
            // of the way out.
            rect->anchoredPosition(kButtonAbove);
            engine::Tweens::AnchorPos(*rect, kButtonShown, kButtonSeconds);
        }
    };
    engine::Transform* camera = MainCamera();
    // With no camera there is no tween whose completion could bring the button in, so it comes in
    // at once.
    if (!camera) {
        showButton();
        return;
    }
    // A reopening can fall in the middle of the closing tilt. The old tween has to go before the
    // angle is set, or two rotations would drive the same camera.
    engine::Tweens::Kill(*camera);
    camera->localEulerAngles({kCameraDownAngle, 0, 0});
    engine::Tweens::LocalRotate(*camera, {0, 0, 0}, kCameraSeconds).OnComplete(showButton);
}

void NoteBookManager::CloseModule() {
    // A second close while the chain runs would start another chain, whose end could shut a notebook
    // that was opened again in between.
    if (closing()) return;
    if (DialogManager::HasInstance())
        if (UIHover* hover = DialogManager::Instance().uihover.Get()) hover->ShowHoverContent(nullptr);
    if (engine::RectTransform* button = ChatButton(); button && !button->owner().activeSelf())
        button->owner().SetActive(true);
    if (bookState == ModuleState::Start) {
        if (BookShelfManager::HasInstance()) OpenScreen(BookShelfManager::Instance().uibookShelf);
        // Cleared so that a further close cannot reopen the bookshelf screen until OpenSteps has
        // recorded its state again.
        bookState = ModuleState::NULL_;
    }
    if (UIGameSettingPopup::state && !gamesettingPopState) UIGameSettingPopup::SetActive(false);
    // Closing a notebook that is already shut still does the tidying above, but starts no chain
    // and leaves the sound alone.
    if (moduleState() == ModuleState::Shutdown) return;
    StartCloseChain();
    SoundManager& sound = SoundManager::Instance();
    sound.blurBGMlock = false;
    sound.BlurBGM(false, false);
    sound.Pause(SoundType::SFX, false);
}

// Button out for 0.2 s, button hidden, camera down for 0.2 s, then FinishClose: 0.4 s in all. A
// missing button or camera is replaced by an interval of the same length, so the shutdown comes at
// the same moment either way.
void NoteBookManager::StartCloseChain() {
    UINoteBookPopup* popup = notebookQuestion ? notebookQuestion.Get()->notePopup.Get() : nullptr;
    engine::SceneObject* item = popup ? popup->goPopupItem.Get() : nullptr;
    engine::Ref<engine::SceneObject> itemRef(item);
    engine::Sequence& chain = engine::Tweens::NewSequence();
    if (engine::RectTransform* rect = item ? item->rectTransform() : nullptr)
        chain.Append(engine::Tweens::AnchorPos(*rect, kButtonAbove, kButtonSeconds));
    else
        chain.AppendInterval(kButtonSeconds);
    chain.AppendCallback([itemRef] {
        if (engine::SceneObject* button = itemRef.Get()) button->SetActive(false);
    });
    if (engine::Transform* camera = MainCamera())
        chain.Append(engine::Tweens::LocalRotate(*camera, {kCameraDownAngle, 0, 0}, kCameraSeconds));
    else
        chain.AppendInterval(kCameraSeconds);
    chain.AppendCallback([this] { FinishClose(); });
    m_closeChain = Ref<engine::Sequence>(&chain);
}

void NoteBookManager::FinishClose() {
    // Dropped first, so closing() is already false while the module shuts and the chat or hub
    // comes back.
    m_closeChain.Reset();
    // The state is still Start here, so calling the override would build another chain instead of
    // shutting the module.
    ModuleBase::CloseModule();
    CloseScreen(notebookClue);
    CloseScreen(notebookQuestion);
    // The chain leaves the camera at -80°. It returns to level in one step, ready for the chat or
    // hub shown next.
    if (engine::Transform* camera = MainCamera()) camera->localEulerAngles({0, 0, 0});
    ReopenChatOrHub();
}

// A running chat takes precedence. Without one the hub opens, unless the bookshelf module is in
// Start and keeps its place.
void NoteBookManager::ReopenChatOrHub() {
    if (!ChatShutDown()) {
        OpenScreen(ChatManager::Instance().uichatExpression);
        if (engine::RectTransform* button = ChatButton())
            engine::Tweens::AnchorPos(*button, kChatButtonHome, kButtonSeconds);
        return;
    }
    const bool shelfOpen =
        BookShelfManager::HasInstance() && BookShelfManager::Instance().moduleState() == ModuleState::Start;
    if (!shelfOpen && BackGroundManager::HasInstance()) BackGroundManager::Instance().OpenModule();
}

bool NoteBookManager::closing() const {
    engine::Sequence* chain = m_closeChain.Get();
    return chain && chain->IsActive();
}

// Once the chain is killed FinishClose does not run, so the module is still in Start when
// OpenSteps follows.
void NoteBookManager::KillCloseChain() {
    if (engine::Sequence* chain = m_closeChain.Get()) chain->Kill();
    m_closeChain.Reset();
}

// The id goes into the question's saved record and into the page's box data. The two have to
// change together, because removal finds the clue through the box and then erases it from the
// record.
bool NoteBookManager::AddInQuestionClueBox(int num) {
    UINoteBookQuestion* question = notebookQuestion.Get();
    NoteQuestionItem* current = question ? question->currentQuestion.get() : nullptr;
    if (!current || !current->questionData || current->questionData->currentClues.size() >= 3) return false;
    current->questionData->currentClues.push_back(num);
    question->AddInClueboxData(num);
    question->ShowClueBox(*current);
    SetDirtyClickClue(nullptr);
    return true;
}

// The item must be one of the page's answer boxes; a token from the clue list has no box index and
// is refused.
bool NoteBookManager::DeleteInQuestionClueBox(UINoteBookClueItem* item, int num) {
    UINoteBookQuestion* question = notebookQuestion.Get();
    NoteQuestionItem* current = question ? question->currentQuestion.get() : nullptr;
    if (!current || !current->questionData || current->questionData->solved == 1) return false;
    const int box = item ? question->BoxIndex(*item) : -1;
    // The nullptr branch makes the conditional yield a temporary shared_ptr whose life the
    // reference extends. So held is a counted copy, not an alias of the box's slot.
    const std::shared_ptr<data::NoteClue>& held = box >= 0 ? current->clueboxData[static_cast<size_t>(box)] : nullptr;
    if (!held || held->id() != num) {
        engine::Log::Warning("NoteBookManager: no answer box holds clue " + std::to_string(num) + "; nothing removed");
        return false;
    }
    std::vector<int>& clues = current->questionData->currentClues;
    if (auto it = std::find(clues.begin(), clues.end(), num); it != clues.end()) clues.erase(it);
    question->DeleteInClueboxData(*item);
    question->ShowClueBox(*current);
    return true;
}

void NoteBookManager::SetDirtyClickClue(UIItem* item) {
    UINoteBookClue* clues = notebookClue.Get();
    if (!clues) return;
    if (item)
        clues->DirtyClickMark(item);
    else
        clues->ClearClickMark();
}

// The list is changed first and the boxes follow only if it accepted the change, which shows in
// oldid having left unlockClues. Replacing 101 by 104 reaches the boxes; replacing 101 by an
// already unlocked 102 stops at the second check.
void NoteBookManager::CallUpdateClue(int oldid, int updateid) {
    UINoteBookClue* clues = notebookClue.Get();
    if (!clues || !clues->unlockClues.Contains(oldid)) return;
    clues->UpdateClue(oldid, updateid);
    // A refused replacement leaves the clue under its old id: the boxes keep it too.
    if (clues->unlockClues.Contains(oldid)) return;
    if (UINoteBookQuestion* question = notebookQuestion.Get()) question->UpdateQuestionClue(oldid, updateid);
}

void NoteBookManager::UnlockChapterNoteBook(int chapter) {
    if (chapter > UINoteBookClue::kChapterCount || chapter < 1) return;
    UINoteBookQuestion* question = notebookQuestion.Get();
    if (!question) return;
    UIButtonChooseGroup* tabs = question->chapterNoteBookRoot.Get();
    if (tabs) {
        // Chapter 3 turns on tabs 0, 1 and 2. The minimum keeps the loop inside the group when it
        // has fewer tabs than that.
        const size_t shown = std::min(tabs->choiseitems.size(), static_cast<size_t>(chapter));
        for (size_t i = 0; i < shown; ++i)
            if (UIButtonChoose* tab = tabs->choiseitems[i].Get()) tab->owner().SetActive(true);
    }
    question->ShowChapterNoteBook(chapter);
    // Chapters count from 1 and tabs from 0. The click comes after the chapter is shown and leaves
    // its tab selected.
    if (tabs && static_cast<size_t>(chapter) <= tabs->choiseitems.size())
        if (UIButtonChoose* tab = tabs->choiseitems[static_cast<size_t>(chapter - 1)].Get()) tab->MouseClick();
}

void NoteBookManager::ShowResult(int lightCounts, bool isSuccess, const std::string& que, const std::string& clue) {
    if (UINotebookShowResult* overlay = notebookShowResult.Get())
        overlay->ShowResult(lightCounts, isSuccess, que, clue);
}

void NoteBookManager::ShowFailed(int lightCounts) {
    if (UINotebookShowResult* overlay = notebookShowResult.Get()) overlay->ShowFailed(lightCounts);
}

// Clues are filed before questions, because freeing the clues of an open question looks them up in
// the list. The pages to show are chosen after both, and the post state is restored last.
void NoteBookManager::LoadNoteBook(const NoteBookSaveData& saveDatas) {
    UINoteBookQuestion* question = notebookQuestion.Get();
    UINoteBookClue* clues = notebookClue.Get();
    if (!question || !clues) {
        engine::Log::Error("NoteBookManager: no notebook screens; the save's notebook is not loaded");
        return;
    }
    if (UINoteBookViewerTween* slider = Slider(question)) slider->ShowPage(saveDatas.lastPageNotebook);
    for (const NoteClueData& clue : saveDatas.unlockCluesList)
        clues->AddClue(clue);
    for (const std::shared_ptr<NoteQuestionData>& data : saveDatas.unlockedQuestionList) {
        if (!data) continue;
        if (data->solved == 0 && !data->currentClues.empty()) {
            // An open question comes back with empty boxes and its clues free in the list.
            for (int id : data->currentClues)
                if (NoteClueItem* entry = clues->FindClue(id))
                    if (UINoteBookClueItem* token = entry->clueItem.Get()) token->SetUsed(false);
            // The record is shared, so this empties it in the save's own list as well, although
            // saveDatas is const.
            data->currentClues.clear();
        }
        question->AddQuestoinItem(data, false);
    }
    // A stored page below 1 is raised to 1.
    clues->ShowPage(std::max(saveDatas.lastPageClue, 1));
    // A pending post shows the posted question (armed again by the chat's reload of the posting line),
    // not the opening one: in chapter 1 that is always question 1, whose page would hide the post button
    // and refuse paging on the posting view.
    const bool postArmed = saveDatas.isPostQuestion && question->postQueID > 0;
    question->ShowQuestion(postArmed ? question->postQueID : saveDatas.lastOneQuestion);
    // Copies shared pointers, so the page now lists the same records that the loop above passed
    // on.
    question->unlockedQuestionList = saveDatas.unlockedQuestionList;
    if (!saveDatas.isPostQuestion) return;
    // A post in progress comes back with its chances; the chat's reload re-runs the posting line.
    if (ChatManager::HasInstance()) ChatManager::Instance().lockChat = false;
    if (UINoteBookPostResult* lights = question->resultViewer.Get()) lights->ResetLights(saveDatas.chance);
    question->isShowingPost = true;
    if (ChatManager::HasInstance()) ChatManager::Instance().PauseChat(false, true);
    if (UIButtonChoose* post = question->postBTN.Get()) post->owner().SetActive(true);
    if (UINoteBookPopup* popup = question->notePopup.Get()) popup->owner().SetActive(false);
    if (UIChat* chat = ChatManager::HasInstance() ? ChatManager::Instance().uichat.Get() : nullptr)
        if (engine::Image* mask = chat->overMask.Get()) {
            engine::Ref<engine::Image> ref(mask);
            // The mask is switched off only after its 0.1 s fade, and the Ref covers the case that
            // it is gone by then.
            engine::Tweens::ColorTo(*mask, {0, 0, 0, 0}, 0.1f).OnComplete([ref] {
                if (engine::Image* m = ref.Get()) m->owner().SetActive(false);
            });
        }
}

// A missing screen leaves its part of the record at the defaults.
NoteBookSaveData NoteBookManager::SaveNoteBook() const {
    NoteBookSaveData save;
    const UINoteBookQuestion* question = notebookQuestion.Get();
    const UINoteBookClue* clues = notebookClue.Get();
    if (clues) {
        // Walks the tokens in scene order instead of reading unlockClues, so a replaced clue is
        // saved in the place of the old one. Children without a token, tokens without a clue and
        // ids the list does not know are passed over.
        for (const engine::Ref<engine::Transform>& ref : clues->clueBox) {
            const engine::Transform* root = ref.Get();
            for (size_t i = 0; root && i < root->owner().childCount(); ++i) {
                const auto* token = root->owner().GetChild(i)->GetComponent<UINoteBookClueItem>();
                const NoteClueItem* entry = token && token->clue ? clues->FindClue(token->clue->id()) : nullptr;
                if (entry) save.unlockCluesList.push_back(entry->clueData);
            }
        }
        save.lastPageClue = clues->lastPage;
    }
    if (question) {
        // The save shares the question records with the page, so a later change to a question
        // shows in this save too.
        save.unlockedQuestionList = question->unlockedQuestionList;
        save.lastOneQuestion = question->lastOne;
        save.isPostQuestion = question->isShowingPost;
        if (const UINoteBookPostResult* lights = question->resultViewer.Get()) save.chance = lights->chance;
    }
    save.lastPageNotebook = viewPage;
    return save;
}

} // namespace game
