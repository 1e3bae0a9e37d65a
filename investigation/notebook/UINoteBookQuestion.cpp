/*
 * Runs the notebook's question page: it files unlocked questions by chapter, draws one with its
 * answer boxes, and plays out a post, in which the boxed clues are checked against the expected
 * ones. Init must run before questions are added, because it loads the record table and clears the
 * lists. ShowPost arms the post button, whose action starts CheckResult, and that routine hands
 * over to the chat on a success, hint or fail line. In one chapter StartAutoAnswer moves the clues
 * itself. Most methods meet in currentChapter (from 0), currentPage (from 1), currentQuestion and
 * postQueID.
 */
#include "investigation/notebook/UINoteBookQuestion.h"

#include <algorithm>
#include <string>

#include "apps/phone/PhoneManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/DataManager.h"
#include "framework/input/InputCenter.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/ModuleScreens.h"
#include "framework/modules/MonoCenter.h"
#include "framework/ui/UIButtonChooseGroup.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "investigation/notebook/ButtonsManagerNoteBook.h"
#include "investigation/notebook/NoteBookManager.h"
#include "investigation/notebook/UINoteBookClueItem.h"
#include "investigation/notebook/UINoteBookPopup.h"
#include "investigation/notebook/UINoteBookPostResult.h"
#include "investigation/notebook/UINoteBookViewerTween.h"
#include "investigation/notebook/UINotebookShowResult.h"
#include "stage/camera/CameraManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/chat/UIChat.h"
#include "stage/dialog/DialogManager.h"
#include "stage/dialog/UIDialog.h"
#include "story/choice/GuidanceManager.h"
#include "story/script/CallManager.h"

namespace game {

namespace {

constexpr const char* kListButtonTemplate = "NoteBookQuestionItem";
constexpr engine::Color kSolvedRed{1, 0, 0, 1};

// These helpers do nothing when the reference is empty, so a template may leave one of these
// objects unbound and the page still works.
void SetActive(const engine::Ref<engine::SceneObject>& obj, bool active) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(active);
}
void SetActive(const engine::Ref<UIButtonChoose>& button, bool active) {
    if (UIButtonChoose* b = button.Get()) b->owner().SetActive(active);
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text(value);
}
// The last id a question of chapter index c >= 1 may have before chapter c's own questions begin.
bool BeforeChapter(int id, int chapterIndex) {
    // The threshold is the first id of the tens block after the index: for index 4 it is 50, so 49
    // counts as earlier and 54 does not.
    return id < 10 * chapterIndex + 10;
}

} // namespace

void UINoteBookQuestionItem::InitItem(const data::NoteQuestion& question, bool, bool) {
    if (engine::Text* text = buttonContent.Get()) text->text(std::to_string(question.id()));
}

void UINoteBookQuestionItem::SetSolved() {
    if (engine::Image* own = owner().GetComponent<engine::Image>()) own->color(kSolvedRed);
}

void UINoteBookQuestion::Init() {
    UIBase::Init();
    questions = DataManager<data::NoteQuestion>::GetDictionary();
    // Slot n holds the questions whose record has part n + 1. Records and chapter tabs count from
    // 1, while currentChapter and this vector count from 0.
    unlockQuestions.assign(UINoteBookClue::kChapterCount, ChapterQuestions{});
    unlockedQuestionList.clear();
    lastOne = 1;
    if (UIButtonChoose* up = pageUP.Get()) up->action = [this] { PageUp(); };
    if (UIButtonChoose* down = pageDown.Get()) down->action = [this] { PageDown(); };
    if (UIButtonChooseGroup* tabs = chapterNoteBookRoot.Get())
        for (const engine::Ref<UIButtonChoose>& ref : tabs->choiseitems)
            if (UIButtonChoose* tab = ref.Get()) {
                // The tab's id is copied into the action and passed on as a chapter number from 1,
                // since ShowChapterNoteBook subtracts one to get the index.
                const int chapter = tab->id;
                tab->action = [this, chapter] { ShowChapterNoteBook(chapter); };
            }
    for (const engine::Ref<UINoteBookClueItem>& ref : clueBoxs)
        if (UINoteBookClueItem* box = ref.Get()) box->InitItem(nullptr, false, false, QuestionClueType::inQuestion);
}

// Each opening starts in plain viewing: the post button is off and the popup is on. ShowPost
// reverses both later, and CloseUIBase reads the popup's state to tell the two situations apart.
void UINoteBookQuestion::OpenUIBase() {
    UIBase::OpenUIBase();
    SetActive(storyListMask, false);
    SetActive(postBTN, false);
    if (UIButtonChoose* post = postBTN.Get()) post->SeForgeLayertState(false);
    if (UINoteBookPopup* popup = notePopup.Get()) popup->owner().SetActive(true);
    m_pausedChat = false;
    if (PhoneManager::HasInstance() && PhoneManager::Instance().moduleState() == ModuleState::Start)
        PhoneManager::Instance().SetModuleState(ModuleState::Pause);
    // Only a chat that is running is paused here, and m_pausedChat records that this page did it.
    // CloseUIBase needs the flag to decide whether the chat is its own to release.
    if (ChatManager::HasInstance() && ChatManager::Instance().moduleState() == ModuleState::Start) {
        ChatManager& chat = ChatManager::Instance();
        chat.PauseChat(true, true);
        chat.lockChat = true;
        m_pausedChat = true;
    }
    if (!unlockedQuestionList.empty()) ShowQuestion(lastOne);
}

void UINoteBookQuestion::CloseUIBase() {
    if (UIViewer* viewer = uiViewer(); viewer && viewer->oriLayer > 50) viewer->ResetLayerOrder();
    UIBase::CloseUIBase();
    // The popup is active only while no post is up, because ShowPost hides it. Closing in that
    // state disarms the button and forgets the question; closing in the middle of a post leaves
    // postQueID alone, so the post stays armed.
    if (UINoteBookPopup* popup = notePopup.Get(); popup && popup->owner().activeSelf()) {
        SetActive(postBTN, false);
        if (UIButtonChoose* post = postBTN.Get()) post->SeForgeLayertState(false);
        postQueID = -1;
    }
    // Without a paused phone, a paused chat is released. With one, the answer depends on
    // m_pausedChat: true releases the chat, false leaves it paused.
    bool resumeChat = true;
    if (PhoneManager::HasInstance() && PhoneManager::Instance().moduleState() == ModuleState::Pause) {
        PhoneManager::Instance().SetModuleState(ModuleState::Start);
        // A chat paused before the notebook opened is the phone pop-in's to release; one this page
        // paused itself is released here, or it would stay paused and locked.
        resumeChat = m_pausedChat;
    }
    m_pausedChat = false;
    if (!resumeChat || !ChatManager::HasInstance()) return;
    ChatManager& chat = ChatManager::Instance();
    if (chat.moduleState() != ModuleState::Pause) return;
    // The lock comes off before PauseChat is called, the reverse of OpenUIBase, which pauses first
    // and locks after.
    chat.lockChat = false;
    chat.PauseChat(false, true);
}

// Only grows the list. Growing may move its storage, so a reference or pointer to a
// ChapterQuestions taken before the call must not be used after it.
void UINoteBookQuestion::EnsureChapters(size_t count) {
    if (unlockQuestions.size() < count) unlockQuestions.resize(count);
}

// Gives null only for a negative currentChapter. An index past the end gets new empty chapters, so
// callers test both for null and for an empty map.
UINoteBookQuestion::ChapterQuestions* UINoteBookQuestion::ShownChapter() {
    if (currentChapter < 0) return nullptr;
    EnsureChapters(static_cast<size_t>(currentChapter) + 1);
    return &unlockQuestions[static_cast<size_t>(currentChapter)];
}

// Takes the chapter number from 1 and, unlike ShownChapter, never grows the list: 0 or a number
// past the end simply means the question is not there.
bool UINoteBookQuestion::HasQuestion(int chapter, int id) const {
    if (chapter < 1 || chapter > static_cast<int>(unlockQuestions.size())) return false;
    return unlockQuestions[static_cast<size_t>(chapter - 1)].Contains(id);
}

// A missing record gives null after a warning, and a null entry in clueboxData is how an empty box
// is represented everywhere on this page.
std::shared_ptr<data::NoteClue> UINoteBookQuestion::ClueRecord(int id) const {
    std::shared_ptr<data::NoteClue> record = DataManager<data::NoteClue>::GetData(id);
    if (!record)
        engine::Log::Warning("UINoteBookQuestion: no NoteClue " + std::to_string(id) + "; the box stays empty");
    return record;
}

void UINoteBookQuestion::AddQuestion(int id) {
    std::shared_ptr<data::NoteQuestion> record = questions ? questions->GetValue(id) : nullptr;
    if (!record) {
        engine::Log::Warning("UINoteBookQuestion: no NoteQuestion " + std::to_string(id) + "; question skipped");
        return;
    }
    // The duplicate test has to come before the push. AddQuestoinItem also refuses an id already
    // filed, but by then unlockedQuestionList would hold it twice.
    if (HasQuestion(record->part(), id)) return;
    auto data = std::make_shared<NoteQuestionData>();
    data->questionID = id;
    unlockedQuestionList.push_back(data);
    AddQuestoinItem(data, true);
    latestQuestionid = id;
}

// Builds the page's item for a question and files it under its chapter, with a list button. A new
// question starts with no clues; with isnew false the clues and solved state in data are kept and
// its boxes are refilled from them.
void UINoteBookQuestion::AddQuestoinItem(std::shared_ptr<NoteQuestionData> data, bool isnew) {
    if (!data) return;
    const int id = data->questionID;
    std::shared_ptr<data::NoteQuestion> record = questions ? questions->GetValue(id) : nullptr;
    if (!record || record->part() < 1) {
        engine::Log::Warning("UINoteBookQuestion: no NoteQuestion " + std::to_string(id) +
                             " with a chapter; question not filed");
        return;
    }
    const size_t chapter = static_cast<size_t>(record->part());
    // Must run before the reference below is taken, as it may reallocate the vector.
    EnsureChapters(chapter);
    ChapterQuestions& map = unlockQuestions[chapter - 1];
    if (map.Contains(id)) return;

    auto item = std::make_shared<NoteQuestionItem>();
    item->questionData = data;
    // Example: with currentChapter 3 the threshold is 40, so a loaded question 38 that is unsolved
    // and has no clues is closed here, while 41 stays open. Index 0 has no earlier chapter and is
    // left out.
    if (!isnew && currentChapter != 0 && BeforeChapter(id, currentChapter) && data->solved == 0 &&
        data->currentClues.empty()) {
        // A question left open in an earlier chapter counts as solved with its expected clues.
        data->currentClues.assign(record->clues().begin(), record->clues().end());
        data->solved = 1;
    }
    if (isnew) data->currentClues.clear();
    // The boxes are a fixed array, so clues beyond its length are left out of the boxes but stay
    // in currentClues.
    const size_t boxed = std::min(data->currentClues.size(), item->clueboxData.size());
    for (size_t i = 0; i < boxed; ++i)
        item->clueboxData[i] = ClueRecord(data->currentClues[i]);
    item->question = record;
    if (engine::SceneObject* obj = AddItem(kListButtonTemplate, questionBox.Get(), -1)) {
        item->goQuestionItem = engine::Ref<engine::SceneObject>(obj);
        if (auto* button = obj->GetComponent<UINoteBookQuestionItem>()) {
            item->questionItem = engine::Ref<UINoteBookQuestionItem>(button);
            button->InitItem(*record, isnew, data->isCompleted);
            // The action captures the id rather than the item, and ShowQuestion looks it up again
            // in the chapter shown at the time of the press.
            button->action = [this, id] { ShowQuestion(id); };
            // Red for every solved question filed, also one loaded or solved by the chapter change.
            if (data->solved == 1) button->SetSolved();
        }
    }
    map.SetValue(id, item);

    // Refreshes the arrows after filing. On page 1 of 1, a second question in the shown chapter
    // makes the count 2 and lights pageDown. ShownChapter may grow the vector, so the map
    // reference above is not used past this point.
    const ChapterQuestions* shown = ShownChapter();
    const int count = shown ? static_cast<int>(shown->size()) : 0;
    if (currentPage < count) SetActive(pageDown, true);
    if (currentPage > 1) SetActive(pageUP, true);
}

void UINoteBookQuestion::UpdateQuestionClue(int oldid, int updateid) {
    // Every chapter: a replaced clue may sit in a box of another chapter's question, and a box left on
    // the old id could never give its token back.
    for (ChapterQuestions& chapter : unlockQuestions)
        for (auto& [id, item] : chapter) {
            for (std::shared_ptr<data::NoteClue>& box : item->clueboxData) {
                if (!box || box->id() != oldid) continue;
                box = ClueRecord(updateid);
                // The box keeps its place, but the new id goes to the end of currentClues: {11,
                // 12, 13} with 11 replaced by 21 becomes {12, 13, 21}. The order does not affect
                // the check, because FailJumps searches by value.
                std::vector<int>& current = item->questionData->currentClues;
                if (auto it = std::find(current.begin(), current.end(), oldid); it != current.end()) current.erase(it);
                current.push_back(updateid);
                if (item == currentQuestion) SetClueBox(*item);
                // Stops at the first match, so one call replaces one box.
                return;
            }
        }
}

// The clue list is switched to the same chapter before the question is drawn. currentChapter has
// to be set first, because ShowQuestion looks the id up only in the chapter it names.
void UINoteBookQuestion::ShowChapterNoteBook(int chapter) {
    if (chapter < 1) return;
    EnsureChapters(static_cast<size_t>(chapter));
    currentChapter = chapter - 1;
    if (UINoteBookClue* clues = NoteBookManager::Instance().notebookClue.Get())
        clues->ShowChapterClueRoot(currentChapter);
    ShowQuestion(FirstQuestionOfChapter(chapter));
}

// Draws one question of the shown chapter and makes it currentQuestion, which the box and post
// methods then act on. An empty chapter clears the page instead, and an id not filed in this
// chapter falls back to its first question.
void UINoteBookQuestion::ShowQuestion(int id) {
    if (ButtonsManagerNoteBook* pad = btnMgrNotebook.Get()) pad->InitChoiseButtons(kQuestionView);
    ChapterQuestions* map = ShownChapter();
    if (!map || map->empty()) {
        ResetQuestion();
        return;
    }
    size_t index = 0;
    for (size_t i = 0; i < map->size(); ++i)
        if (map->At(i).first == id) index = i;
    if (!map->Contains(id)) index = 0;
    currentPage = static_cast<int>(index) + 1;
    ShowPageState(static_cast<int>(map->size()));
    const std::shared_ptr<NoteQuestionItem> item = map->At(index).second;
    SetText(titleContent, item->question->content());
    SetText(detileContent, item->question->detialcontent());
    currentQuestion = item;
    SetClueBox(*item);
    // lastOne is the question OpenUIBase returns to. With currentChapter 2 the threshold is 30: id
    // 31 is remembered as it is, while id 25 is replaced by the first question of chapter 3. At
    // index 0 lastOne keeps its value.
    if (currentChapter != 0)
        lastOne = BeforeChapter(id, currentChapter) ? FirstQuestionOfChapter(currentChapter + 1) : id;
    // solved has three values: 0 is open, 1 is answered and swaps the detail text for
    // checkedcontent, and -1 is failed for good and hides the answer boxes.
    const int solved = item->solved();
    if (solved == 1) SetText(detileContent, item->question->checkedcontent());
    for (const engine::Ref<UINoteBookClueItem>& ref : clueBoxs)
        if (UINoteBookClueItem* box = ref.Get()) {
            if (solved == -1)
                box->owner().SetActive(false);
            else if (solved == 0 && !box->owner().activeSelf())
                box->owner().SetActive(true);
        }
    // Only the question being posted shows the post button, so turning to another question hides
    // it and coming back shows it again. canUse is worked out anew on return, since it depends on
    // the boxes of the question drawn.
    const bool armed = postQueID == item->id();
    SetActive(postBTN, armed);
    if (armed)
        if (UIButtonChoose* post = postBTN.Get()) post->canUse = QuestionHas3Clue();
    SetQuestionState(solved);
}

// currentPage must be set before the call. Page 2 of 5 reads "2 - 5" with both arrows on; on the
// last page pageDown goes off, on page 1 pageUP does.
void UINoteBookQuestion::ShowPageState(int count) {
    SetText(page, std::to_string(currentPage) + " - " + std::to_string(count));
    SetText(quesNum, std::to_string(currentPage));
    SetActive(pageDown, currentPage < count);
    SetActive(pageUP, currentPage > 1);
}

void UINoteBookQuestion::ResetQuestion() {
    SetText(page, "0 - 0");
    SetText(quesNum, "");
    SetText(detileContent, "");
    SetText(titleContent, kEmptyTitle);
    SetActive(postBTN, false);
    SetActive(pageUP, false);
    SetActive(pageDown, false);
    SetQuestionState(0);
    for (const engine::Ref<UINoteBookClueItem>& ref : clueBoxs)
        if (UINoteBookClueItem* box = ref.Get()) box->InitItem(nullptr, false, false, QuestionClueType::inQuestion);
    // No question is on the page: a box move must not act on the last one drawn, maybe of another chapter.
    currentQuestion.reset();
}

// All stamps are switched off first so that one from the previous question cannot linger. State 1
// then shows child 0, -1 shows child 1, and 0 leaves none.
void UINoteBookQuestion::SetQuestionState(int i) {
    engine::Transform* stamps = result.Get();
    if (!stamps) return;
    engine::SceneObject& root = stamps->owner();
    for (size_t c = 0; c < root.childCount(); ++c)
        root.GetChild(c)->SetActive(false);
    if (i == 1 && root.GetChild(0)) root.GetChild(0)->SetActive(true);
    if (i == -1 && root.GetChild(1)) root.GetChild(1)->SetActive(true);
}

// Box i on screen shows entry i of clueboxData. The index is not checked against the second array,
// so the two must keep the same length.
void UINoteBookQuestion::SetClueBox(const NoteQuestionItem& item) {
    for (size_t i = 0; i < clueBoxs.size(); ++i) {
        UINoteBookClueItem* box = clueBoxs[i].Get();
        if (!box) continue;
        if (const std::shared_ptr<data::NoteClue>& clue = item.clueboxData[i])
            box->InitItem(clue, false, true, QuestionClueType::inQuestion);
        else
            box->InitItem(nullptr, false, false, QuestionClueType::inQuestion);
    }
}

// Besides returning the answer, this updates the post button's sprites through SetPostReady. It is
// true only if every box of currentQuestion holds a clue, and false with no question on the page.
// Callers store the result in canUse themselves.
bool UINoteBookQuestion::QuestionHas3Clue() {
    bool full = currentQuestion != nullptr;
    if (currentQuestion)
        for (const std::shared_ptr<data::NoteClue>& clue : currentQuestion->clueboxData)
            full = full && clue != nullptr;
    SetPostReady(full);
    return full;
}

void UINoteBookQuestion::SetPostReady(bool ready) {
    UIButtonChoose* post = postBTN.Get();
    engine::SceneObject* resting = post ? post->oriLayer.Get() : nullptr;
    // The highest index used below is 4, so with fewer than five sprites the button keeps its
    // look. Indices 3 and 4 are the ready and not ready images of the resting object itself, 0 and
    // 1 those of its first child.
    if (!resting || post_spris.size() < 5) return;
    if (engine::Image* own = resting->GetComponent<engine::Image>()) own->sprite(post_spris[ready ? 3 : 4]);
    if (engine::SceneObject* child = resting->GetChild(0))
        if (engine::Image* first = child->GetComponent<engine::Image>()) first->sprite(post_spris[ready ? 0 : 1]);
}

// Fills the first empty box, which may be a gap: with boxes 0 and 2 taken, the clue goes to 1.
// With no empty box nothing is stored. Only the box records change here, whereas CheckResult
// judges questionData->currentClues, so a caller has to keep the two in step.
void UINoteBookQuestion::AddInClueboxData(int num) {
    if (!currentQuestion) return;
    for (std::shared_ptr<data::NoteClue>& box : currentQuestion->clueboxData)
        if (!box) {
            box = ClueRecord(num);
            break;
        }
    if (UIButtonChoose* post = postBTN.Get()) post->canUse = QuestionHas3Clue();
}

// Empties the box without moving the others up, so the boxes on screen keep their positions. An
// item that is not one of this page's boxes is ignored.
void UINoteBookQuestion::DeleteInClueboxData(const UINoteBookClueItem& item) {
    const int index = BoxIndex(item);
    if (!currentQuestion || index < 0) return;
    currentQuestion->clueboxData[static_cast<size_t>(index)].reset();
    if (UIButtonChoose* post = postBTN.Get()) post->canUse = QuestionHas3Clue();
}

int UINoteBookQuestion::BoxIndex(const UINoteBookClueItem& item) const {
    // Compares addresses, not clue ids, so an item elsewhere that shows the same clue is not taken
    // for a box.
    for (size_t i = 0; i < clueBoxs.size(); ++i)
        if (clueBoxs[i].Get() == &item) return static_cast<int>(i);
    return -1;
}

void UINoteBookQuestion::PageUp() {
    // Pages cannot be turned in the posting view, which keeps the posted question on the page
    // until its answer has been judged.
    if (NoteBookManager::Instance().viewPage == kPostingView) return;
    ChapterQuestions* map = ShownChapter();
    if (!map || currentPage < 2 || currentPage > static_cast<int>(map->size())) return;
    CallManager::Instance().PlayMenuSFX(kPageSound);
    // currentPage counts from 1 and At from 0, so the previous question is at currentPage - 2:
    // from page 3 that is index 1, the second question.
    ShowQuestion(map->At(static_cast<size_t>(currentPage - 2)).first);
}

void UINoteBookQuestion::PageDown() {
    if (NoteBookManager::Instance().viewPage == kPostingView) return;
    ChapterQuestions* map = ShownChapter();
    if (!map || currentPage < 1 || currentPage >= static_cast<int>(map->size())) return;
    CallManager::Instance().PlayMenuSFX(kPageSound);
    // The same offset makes currentPage itself the index of the next question: from page 3 it is
    // index 3, the fourth one.
    ShowQuestion(map->At(static_cast<size_t>(currentPage)).first);
}

void UINoteBookQuestion::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("questionBox", questionBox);
    // The boxes are bound into a temporary list, because the template may name any number of them;
    // OnTemplateReady moves them into the fixed array.
    f.BindList("clueBoxs", m_boxRefs);
    f.Bind("titleContent", titleContent);
    f.Bind("detileContent", detileContent);
    f.Bind("page", page);
    f.Bind("quesNum", quesNum);
    f.Bind("pageUP", pageUP);
    f.Bind("pageDown", pageDown);
    f.Bind("postBTN", postBTN);
    // The order of the paths matters, as SetPostReady picks the sprites by position.
    for (const std::string& path : f.StringList("post_spris"))
        post_spris.push_back(engine::Resources::LoadSprite(path));
    f.Bind("resultViewer", resultViewer);
    f.Bind("result", result);
    f.Bind("notePopup", notePopup);
    f.Bind("viewerTween", viewerTween);
    f.Bind("QuestionRoot", QuestionRoot);
    f.Bind("chapterNoteBookRoot", chapterNoteBookRoot);
    f.Bind("storyListMask", storyListMask);
    f.Bind("inputMask", inputMask);
    f.Bind("btnMgrNotebook", btnMgrNotebook);
    f.Bind("virMouse", virMouse);
    f.Bind("teach", teach);
    f.Bind("xboxteachClue", xboxteachClue);
    f.Bind("xboxteachQues", xboxteachQues);
    f.Bind("xboxteachPost", xboxteachPost);
    f.Bind("ds4teachClue", ds4teachClue);
    f.Bind("ds4teachQues", ds4teachQues);
    f.Bind("ds4teachPost", ds4teachPost);
}

void UINoteBookQuestion::OnTemplateReady() {
    // Copies as many boxes as both sides have. Missing ones stay empty references, which the loops
    // over clueBoxs skip, and surplus ones are dropped; either case logs a warning.
    for (size_t i = 0; i < clueBoxs.size() && i < m_boxRefs.size(); ++i)
        clueBoxs[i] = m_boxRefs[i];
    if (m_boxRefs.size() != clueBoxs.size())
        engine::Log::Warning("UINoteBookQuestion: " + std::to_string(m_boxRefs.size()) + " answer boxes of " +
                             std::to_string(clueBoxs.size()));
    m_boxRefs.clear();
}

} // namespace game

namespace game {

namespace {

constexpr int kPostPressSound = 1003;
constexpr int kDismissSound = 1015;
constexpr int kBlackoutSound = 1016;
constexpr int kAutoChapter = 4;       // chapter index whose posts answer themselves
constexpr int kAutoModeQuestion = 54; // its hint sections play in auto mode
constexpr float kRightSeconds = 9.0f;
constexpr float kWrongSeconds = 2.5f;
constexpr float kLastWrongSeconds = 6.0f;
constexpr const char* kSuccessJump = "SuccessJump";

UIChat* ChatScreen() {
    return ChatManager::HasInstance() ? ChatManager::Instance().uichat.Get() : nullptr;
}

engine::Image* ChatOverMask() {
    UIChat* chat = ChatScreen();
    return chat ? chat->overMask.Get() : nullptr;
}

// The chat's over-mask to black at `alpha` over `seconds`, shown first.
void DarkenChatOverMask(float alpha, float seconds) {
    engine::Image* mask = ChatOverMask();
    if (!mask) return;
    mask->owner().SetActive(true);
    // A fade left over from HideChatOverMask would otherwise work on the same colour and switch
    // the mask off when it completes.
    engine::Tweens::Kill(*mask);
    engine::Tweens::ColorTo(*mask, {0, 0, 0, alpha}, seconds);
}

// The table the paused chat plays: the posting line's.
std::string ChatTable(const ChatManager& chat) {
    return chat.chatSaveData ? chat.chatSaveData->currentChatdataName : std::string();
}

void OpenChatScreen() {
    if (UIChat* chat = ChatScreen()) chat->OpenUIBase();
}

} // namespace

// Collects one hint line for each expected clue that is not in a box, using the clue's position as
// index into errorJumps. Expected {1, 2, 3}, boxed {1, 3, 7} and jumps {901, 902, 903} give {902}.
// An empty result is what CheckResult takes as a right answer, so errorJumps needs an entry for
// each expected clue.
std::vector<int> UINoteBookQuestion::FailJumps(const data::NoteQuestion& question, const std::vector<int>& boxed,
                                               const std::vector<int>& errorJumps) {
    std::vector<int> jumps;
    for (int i = 0; i < question.clues_size(); ++i) {
        if (std::find(boxed.begin(), boxed.end(), question.clues(i)) != boxed.end()) continue;
        if (static_cast<size_t>(i) < errorJumps.size()) jumps.push_back(errorJumps[static_cast<size_t>(i)]);
    }
    return jumps;
}

void UINoteBookQuestion::HideChatOverMask() {
    engine::Image* mask = ChatOverMask();
    if (!mask) return;
    engine::Tweens::Kill(*mask);
    // The callback runs after the fade, when the mask may be gone, so it holds a reference to test
    // rather than the raw pointer.
    engine::Ref<engine::Image> ref(mask);
    engine::Tweens::ColorTo(*mask, {0, 0, 0, 0}, 0.1f).OnComplete([ref] {
        if (engine::Image* m = ref.Get()) m->owner().SetActive(false);
    });
}

void UINoteBookQuestion::CloseNoticeForPost() {
    if (!DialogManager::HasInstance()) return;
    if (UIDialog* dialog = DialogManager::Instance().uidialog.Get()) dialog->CloseFixedDialog();
}

// Puts the notebook into posting mode for one question and connects the post button to
// CheckResult. It runs again for the same question after a wrong answer with chances left, so it
// must cope with a post already under way. An unknown queID leaves everything as it was.
void UINoteBookQuestion::ShowPost(int queID, int successJump, int forntWord, const std::vector<int>& errorJumps,
                                  int clueID) {
    const std::shared_ptr<data::NoteQuestion> record = DataManager<data::NoteQuestion>::GetData(queID);
    if (!record) {
        engine::Log::Warning("UINoteBookQuestion: no NoteQuestion " + std::to_string(queID) + "; the post is skipped");
        return;
    }
    if (currentChapter == kAutoChapter)
        StartAutoAnswer(*record, successJump, forntWord, errorJumps, clueID);
    else
        SetActive(inputMask, false);
    CloseNoticeForPost();
    ChatManager& chat = ChatManager::Instance();
    chat.lockChat = false;
    chat.PauseChat(true, true);
    // Remembered because CheckResult passes the chat's type to CallChat when it resumes the story,
    // long after this call.
    orichatType = chat.chatSaveData ? chat.chatSaveData->chatType : ChatType::Conversation;
    NoteBookManager& notebook = NoteBookManager::Instance();
    // Runs only for the first posting line of a post. After a wrong answer isShowingPost is still
    // true, so the lights keep the chances already lost. CheckResult clears the flag on a right
    // answer or on the last wrong one.
    if (!isShowingPost) {
        if (UINoteBookPostResult* lights = resultViewer.Get()) lights->ResetLights(UINoteBookPostResult::kChances);
        isShowingPost = true;
        notebook.ActiveViewer(true);
        UIGameSettingPopup::SetActive(false);
        UIGameSettingPopup::settingLock = true;
    }
    // The chapter comes first, because it draws its own first question; the second call then turns
    // to the posted one.
    ShowChapterNoteBook(record->part());
    ShowQuestion(queID);
    if (UINoteBookViewerTween* slider = viewerTween.Get()) slider->ShowPage(kPostingView);
    // Set after ShowQuestion, which therefore still compared the old value when it decided on the
    // button. That is why the button is switched on and canUse worked out here.
    postQueID = queID;
    SetActive(postBTN, true);
    if (UIButtonChoose* post = postBTN.Get()) post->canUse = QuestionHas3Clue();
    if (UINoteBookPopup* popup = notePopup.Get()) popup->owner().SetActive(false);
    if (!GuidanceManager::Instance().StartGuidance(GuidanceType::NoteBookPop)) FinishShowPost();
    if (currentChapter == kAutoChapter)
        if (UINoteBookClue* clues = notebook.notebookClue.Get()) clues->ShowPage(0);
    // Puts the notebook one layer below the chat: a chat on layer 60 gives 59.
    if (UIViewer* notebookViewer = notebook.uiviewerBase.Get())
        if (UIViewer* chatViewer = chat.uiviewerBase.Get()) notebookViewer->SetLayerOrder(chatViewer->currentLayer - 1);
    if (UIButtonChoose* post = postBTN.Get()) {
        // The action outlives this call, so errorJumps is captured as a copy. The routine is
        // started on the hub's object rather than on this page, since CheckResult hides the
        // notebook midway and still has steps to run.
        post->action = [this, queID, successJump, forntWord, errorJumps, clueID] {
            if (MonoCenter* hub = MonoCenter::Instance.Get())
                engine::Routines::Start(hub->owner(), CheckResult(queID, successJump, forntWord, errorJumps, clueID));
        };
    }
    SetActive(storyListMask, true);
}

// The closing part of ShowPost, kept separate because a guidance may come in between; ShowPost
// calls it at once only when StartGuidance reports that none started.
void UINoteBookQuestion::FinishShowPost() {
    ChatManager& chat = ChatManager::Instance();
    chat.ResetChatLayer(false);
    chat.lockChat = false;
    HideChatOverMask();
    if (UIViewer* notebookViewer = NoteBookManager::Instance().uiviewerBase.Get())
        if (UIViewer* chatViewer = chat.uiviewerBase.Get()) notebookViewer->SetLayerOrder(chatViewer->currentLayer - 1);
}

// Judges the boxed clues and plays the outcome up to the jump back into the chat. The vector is
// taken by value because the routine outlives its caller. After each wait self is tested before a
// member is used, since the page may have been destroyed in the meantime.
engine::Routine UINoteBookQuestion::CheckResult(int queID, int successJump, int forntWord, std::vector<int> errorJumps,
                                                int clueID) {
    engine::Ref<UINoteBookQuestion> self(this);
    DarkenChatOverMask(0.3f, 0.3f);
    const std::shared_ptr<data::NoteQuestion> record = DataManager<data::NoteQuestion>::GetData(queID);
    NoteQuestionItem* shown = currentQuestion.get();
    // The posted question must still be the one on the page, with as many clues as there are
    // boxes.
    if (!record || !shown || shown->id() != queID || !shown->questionData ||
        shown->questionData->currentClues.size() != NoteQuestionItem::kBoxCount) {
        // Nothing is checked: the chat's over-mask goes back as it came.
        HideChatOverMask();
        co_return;
    }
    // Held as a shared pointer because solved and currentClues are written only after waits
    // lasting several seconds.
    const std::shared_ptr<NoteQuestionData> data = shown->questionData;
    const std::vector<int> failJumps = FailJumps(*record, data->currentClues, errorJumps);
    ChatManager& chat = ChatManager::Instance();
    NoteBookManager& notebook = NoteBookManager::Instance();
    UINoteBookPostResult* lights = resultViewer.Get();
    if (failJumps.empty()) {
        // Keeps the wait loop below going until it is cleared, by the click event or, in the
        // automatic chapter, by IE_AutoAnswer. It has to be set before either of them can clear
        // it.
        successNext = true;
        UINoteBookClue* clues = notebook.notebookClue.Get();
        if (clues && !clues->unlockClues.Contains(clueID)) clues->AddClue(clueID);
        const std::shared_ptr<data::NoteClue> reward = DataManager<data::NoteClue>::GetData(clueID);
        if (lights) lights->Right(record->content(), reward ? reward->content() : "");
        isShowingPost = false;
        SetActive(postBTN, false);
        co_await engine::WaitSeconds(kRightSeconds);
        if (!self.Get()) co_return;
        if (currentChapter != kAutoChapter) {
            // Registered only after the nine seconds, so a click during the result cannot end it
            // early. The automatic chapter gets no click event, because its own routine dismisses
            // the result.
            InputCenter::Instance().RegisterClickEvent(kSuccessJump, [self] {
                CallManager::Instance().PlayMenuSFX(kPostPressSound);
                UINoteBookQuestion* page = self.Get();
                if (!page) return;
                page->successNext = false;
                CallManager::Instance().PlayMenuSFX(kDismissSound);
                if (UINotebookShowResult* overlay = NoteBookManager::Instance().notebookShowResult.Get())
                    overlay->ShowOFF();
            });
        }
        while (self.Get() && successNext)
            co_await engine::WaitFrames(1);
        co_await engine::WaitSeconds(0.3f);
        CallManager::Instance().PlayMenuSFX(kBlackoutSound);
        CallManager::Instance().CallOverMask(1, 1);
        co_await engine::WaitSeconds(1.0f);
        if (!self.Get()) co_return;
        CloseScreen(notebook.notebookShowResult);
        UIGameSettingPopup::settingLock = false;
        // The screen is already covered by then: the over-mask was called a second earlier, so the
        // notebook disappears behind it and the mask is lifted again after the chat is prepared.
        notebook.ActiveViewer(false);
        data->solved = 1;
        if (UINoteBookQuestionItem* button = shown->questionItem.Get()) button->SetSolved();
        postQueID = 0;
        co_await engine::WaitSeconds(0.2f);
        CallManager::Instance().CallOverMask(0, 1);
        HideChatOverMask();
        OpenChatScreen();
        CallManager::Instance().CallChat(orichatType, ChatTable(chat), successJump, {}, false);
        co_return;
    }
    CameraManager::Instance().CameraMove("Shake", "500-10");
    SetActive(postBTN, false);
    if (UIButtonChoose* post = postBTN.Get()) post->SeForgeLayertState(false);
    // Wrong reports whether the last chance has been used. Without lights there is nothing to
    // count on, so the first wrong answer is final.
    const bool lastChance = lights ? lights->Wrong() : true;
    if (!lastChance) {
        co_await engine::WaitSeconds(kWrongSeconds);
        if (!self.Get()) co_return;
        chat.SetChatOver();
        // The chat plays these in order: the opening line, one hint for each missing clue, then
        // the line number held in the save data. With 700, {902} and 45 the list is {700, 902,
        // 45}.
        std::vector<int> sections{forntWord};
        sections.insert(sections.end(), failJumps.begin(), failJumps.end());
        sections.push_back(chat.chatSaveData ? chat.chatSaveData->currentChatNum : 0);
        OpenChatScreen();
        CallManager::Instance().CallChat(orichatType, ChatTable(chat), sections);
        if (queID == kAutoModeQuestion) {
            co_await engine::WaitFrames(1);
            CallManager::Instance().CallChatFuncSkipAuto(ChatState::Auto, false);
        }
        // isShowingPost and postQueID stay set here, so the next ShowPost carries on the same post
        // with the chances that are left.
        co_return;
    }
    co_await engine::WaitSeconds(kLastWrongSeconds);
    if (!self.Get()) co_return;
    notebook.ActiveViewer(false);
    // The final failure gives the clues back through the boxes and then empties currentClues, so
    // none stays tied to a question that can no longer be answered.
    for (const engine::Ref<UINoteBookClueItem>& ref : clueBoxs)
        if (UINoteBookClueItem* box = ref.Get()) box->ActiveNoteClue();
    data->currentClues.clear();
    postQueID = 0;
    if (UIViewer* viewer = notebook.uiviewerBase.Get()) viewer->ResetLayerOrder();
    HideChatOverMask();
    UIGameSettingPopup::settingLock = false;
    isShowingPost = false;
    // With -1, ShowQuestion hides the answer boxes and shows the second stamp from now on.
    data->solved = -1;
    chat.OpenModule();
    // Entries 0 to 2 of errorJumps belong to the single clues and entry 3 is the line for the
    // final failure; a shorter list gives 0.
    const int failLine = errorJumps.size() > 3 ? errorJumps[3] : 0;
    CallManager::Instance().CallChat(orichatType, ChatTable(chat), failLine, {}, false);
}

} // namespace game

namespace game {

namespace {

constexpr float kAutoStartSeconds = 1.0f;
constexpr float kFlightSeconds = 1.1f;
constexpr float kAfterLandingSeconds = 1.4f;
constexpr float kPostHoverSeconds = 0.2f;
constexpr float kPostPressSeconds = 0.8f;
constexpr float kAutoDismissSeconds = 10.0f;
constexpr int kAutoMoveSound = 1008;
constexpr int kAutoPressSound = 1001;

} // namespace

// Picks the clues for the attempt from the chances left, so each attempt boxes a different set. A
// count outside 1 to 3 gives an empty list, on which StartAutoAnswer unblocks input and starts
// nothing.
std::vector<int> UINoteBookQuestion::AutoAnswerSet(int chances) {
    switch (chances) {
    case 3:
        return {504, 515, 516};
    case 2:
        return {508, 512, 518};
    case 1:
        return {516, 518, 520};
    default:
        return {};
    }
}

// Finds the list entry on screen for a clue, unlocking the clue first if needed so the answer can
// go on. It can still return null, and callers skip such a clue.
UINoteBookClueItem* UINoteBookQuestion::AnswerToken(int id) {
    UINoteBookClue* clues = NoteBookManager::Instance().notebookClue.Get();
    if (!clues) return nullptr;
    if (!clues->unlockClues.Contains(id)) {
        engine::Log::Warning("UINoteBookQuestion: clue " + std::to_string(id) +
                             " of an automatic answer is not unlocked; it is filed now");
        clues->AddClue(id);
    }
    NoteClueItem* entry = clues->FindClue(id);
    return entry ? entry->clueItem.Get() : nullptr;
}

// Blocks input with the mask and starts the routine that answers instead of the player. Question
// 54 goes through the fixed sets of AutoAnswerSet, one per attempt; another question gets the
// clues its record expects.
void UINoteBookQuestion::StartAutoAnswer(const data::NoteQuestion& record, int successJump, int forntWord,
                                         const std::vector<int>& errorJumps, int clueID) {
    SetActive(inputMask, true);
    MonoCenter* hub = MonoCenter::Instance.Get();
    if (!hub) return;
    if (record.id() == kAutoModeQuestion) {
        // The set follows the chances as they stand; the first posting line of a post has all three
        // (its reset to three comes later in ShowPost). Input goes off only once an answer starts.
        const UINoteBookPostResult* lights = resultViewer.Get();
        const int chances = !isShowingPost || !lights ? UINoteBookPostResult::kChances : lights->chance;
        const std::vector<int> set = AutoAnswerSet(chances);
        if (set.empty()) {
            SetActive(inputMask, false);
            return;
        }
        // On a repeat attempt the boxes still hold the last set, so each filled one is
        // double-clicked before the new clues fly in.
        if (chances < UINoteBookPostResult::kChances)
            for (const engine::Ref<UINoteBookClueItem>& ref : clueBoxs)
                if (UINoteBookClueItem* box = ref.Get(); box && box->clue) box->DoubleClick();
        // Each token is moved to the top, so going backwards leaves them in set order: for {504,
        // 515, 516}, 516 moves first and 504 last, which ends as 504, 515, 516.
        for (auto it = set.rbegin(); it != set.rend(); ++it)
            if (UINoteBookClueItem* token = AnswerToken(*it)) token->owner().SetAsFirstSibling();
        // Stays false across attempts; IE_AutoAnswerFailed sets it back to true once no chance is
        // left.
        GameManager::Instance().isGameEngineStart = false;
        engine::Routines::Start(hub->owner(),
                                IE_AutoAnswerFailed(set, record.id(), successJump, forntWord, errorJumps, clueID));
        return;
    }
    std::vector<int> expected;
    for (int id : record.clues()) {
        if (UINoteBookClueItem* token = AnswerToken(id)) token->owner().SetAsFirstSibling();
        expected.push_back(id);
    }
    engine::Routines::Start(hub->owner(),
                            IE_AutoAnswer(expected, record.id(), successJump, forntWord, errorJumps, clueID));
}

// Flies the clues into the boxes one after another and then acts out a press of the post button.
// Three clues take 1 + 3 * (1.1 + 1.4) + 0.2 + 0.8 = 9.5 seconds. It does not judge anything: the
// calling routine starts CheckResult afterwards.
engine::Routine UINoteBookQuestion::IE_PlayClues(std::vector<int> clues) {
    engine::Ref<UINoteBookQuestion> self(this);
    co_await engine::WaitSeconds(kAutoStartSeconds);
    for (size_t i = 0; i < clues.size() && i < clueBoxs.size(); ++i) {
        UINoteBookQuestion* page = self.Get();
        UINoteBookClue* list = NoteBookManager::Instance().notebookClue.Get();
        if (!page || !list) co_return;
        NoteClueItem* entry = list->FindClue(clues[i]);
        UINoteBookClueItem* token = entry ? entry->clueItem.Get() : nullptr;
        engine::RectTransform* flying = list->DragItem.Get();
        UINoteBookClueItem* box = page->clueBoxs[i].Get();
        if (entry && entry->clueData.isNew) {
            entry->clueData.isNew = false;
            if (token) token->ShowNewMark(false);
        }
        // Marked as used at take-off, so the token looks taken while its copy is in the air; the
        // result of the boxing corrects this after landing.
        if (token) token->SetUsed(true);
        if (flying && token && box) {
            flying->owner().SetActive(true);
            if (flying->owner().childCount() > 0) {
                engine::SceneObject* label = flying->owner().GetChild(0);
                if (auto* text = label->GetComponent<engine::Text>(); text && entry && entry->clue)
                    text->text(entry->clue->content());
                // The label's object name carries the clue id along with the moving copy.
                label->name(std::to_string(clues[i]));
            }
            flying->position(token->owner().transform().position());
            engine::Tweens::Move(*flying, box->owner().transform().position(), kFlightSeconds)
                .SetEase(engine::Ease::Linear);
            engine::Tweens::Rotate(*flying, box->owner().transform().eulerAngles(), kFlightSeconds)
                .SetEase(engine::Ease::Linear);
        }
        co_await engine::WaitSeconds(kFlightSeconds);
        if (!self.Get()) co_return;
        // The copy is the shared drag item, so it is hidden and its rotation undone before it is
        // used for the next clue.
        if (engine::RectTransform* copy = list->DragItem.Get()) {
            copy->owner().SetActive(false);
            copy->localEulerAngles({0, 0, 0});
        }
        const bool state = NoteBookManager::Instance().AddInQuestionClueBox(clues[i]);
        // The entry is looked up again because the pointer found before the flight may no longer
        // be valid after the wait and the boxing.
        if (NoteClueItem* now = list->FindClue(clues[i]))
            if (UINoteBookClueItem* t = now->clueItem.Get()) t->SetUsed(state);
        CallManager::Instance().PlayMenuSFX(kAutoMoveSound);
        co_await engine::WaitSeconds(kAfterLandingSeconds);
    }
    UINoteBookQuestion* page = self.Get();
    if (!page) co_return;
    // Only the hover look is acted out; the button's action is not called, so no second
    // CheckResult is started.
    if (UIButtonChoose* post = page->postBTN.Get()) post->MouseEnter();
    co_await engine::WaitSeconds(kPostHoverSeconds);
    page = self.Get();
    if (!page) co_return;
    CallManager::Instance().PlayMenuSFX(kAutoPressSound);
    if (UIButtonChoose* post = page->postBTN.Get()) post->MouseExite();
    co_await engine::WaitSeconds(kPostPressSeconds);
}

engine::Routine UINoteBookQuestion::IE_AutoAnswer(std::vector<int> rightClues, int queID, int successJump,
                                                  int forntWord, std::vector<int> errorJumps, int clueID) {
    engine::Ref<UINoteBookQuestion> self(this);
    co_await IE_PlayClues(rightClues);
    MonoCenter* hub = MonoCenter::Instance.Get();
    if (!self.Get() || !hub) co_return;
    // Started beside this routine and not awaited: CheckResult waits for successNext to become
    // false, and this routine is the one that clears it, so awaiting it here would never end.
    engine::Routines::Start(hub->owner(), CheckResult(queID, successJump, forntWord, errorJumps, clueID));
    co_await engine::WaitSeconds(kAutoDismissSeconds);
    UINoteBookQuestion* page = self.Get();
    if (!page) co_return;
    // Ten seconds after the check began, one second after CheckResult's nine-second wait has ended
    // and its loop on this flag has begun.
    page->successNext = false;
    CallManager::Instance().PlayMenuSFX(kDismissSound);
    if (UINotebookShowResult* overlay = NoteBookManager::Instance().notebookShowResult.Get()) overlay->ShowOFF();
    SetActive(page->inputMask, false);
}

engine::Routine UINoteBookQuestion::IE_AutoAnswerFailed(std::vector<int> rightClues, int queID, int successJump,
                                                        int forntWord, std::vector<int> errorJumps, int clueID) {
    engine::Ref<UINoteBookQuestion> self(this);
    co_await IE_PlayClues(rightClues);
    MonoCenter* hub = MonoCenter::Instance.Get();
    if (!self.Get() || !hub) co_return;
    engine::Routines::Start(hub->owner(), CheckResult(queID, successJump, forntWord, errorJumps, clueID));
    UINoteBookQuestion* page = self.Get();
    const UINoteBookPostResult* lights = page ? page->resultViewer.Get() : nullptr;
    // Reads the chances straight after starting CheckResult, so it depends on that routine having
    // run up to its first wait, by which time Wrong has been called. While chances remain, the
    // mask stays up for the next automatic attempt; at 0 input is given back.
    if (page && (!lights || lights->chance == 0)) {
        SetActive(page->inputMask, false);
        GameManager::Instance().isGameEngineStart = true;
    }
}

} // namespace game
