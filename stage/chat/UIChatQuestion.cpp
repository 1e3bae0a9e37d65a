/*
 * Runs a question page over a chat: ShowPost arms the post button and opens the page, opening
 * copies the notebook's questions for the chapter and builds their buttons, and Post compares
 * clues and sends the chat to one of two lines. lastOne links the steps, since it selects the
 * question shown on opening and paging finds its place from it. The items are shared with the
 * notebook, so clues posted there are read here and a solved mark made here is seen there.
 */
#include "stage/chat/UIChatQuestion.h"

#include <algorithm>
#include <string>

#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "investigation/notebook/NoteBookManager.h"
#include "investigation/notebook/UINoteBookClueItem.h"
#include "investigation/notebook/UINoteBookQuestion.h"
#include "stage/chat/ChatManager.h"
#include "story/calendar/CalendarManager.h"
#include "story/script/CallManager.h"

namespace game {

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text(value);
}
void SetShown(const engine::Ref<UIButtonChoose>& button, bool shown) {
    if (UIButtonChoose* b = button.Get()) b->owner().SetActive(shown);
}

} // namespace

void UIChatQuestion::Init() {
    UIBase::Init();
    EmptyBoxes();
}

void UIChatQuestion::OpenUIBase() {
    UIBase::OpenUIBase();
    // Every left click also goes to the chat's general click: the chat waits while the page is open, or a
    // click on the page would advance the line under it.
    if (ChatManager::HasInstance() && ChatManager::Instance().moduleState() == ModuleState::Start) {
        ChatManager::Instance().PauseChat(true, true);
        // Set only when this page did the pausing. A chat that was already paused for another
        // reason is not in Start, so the close will not resume it.
        m_pausedChat = true;
    }
    // The order matters: the buttons are built from the fresh list, and ShowQuestion looks lastOne
    // up in it.
    TakeUnlockedQuestions();
    AddQuestoinItem();
    ShowQuestion(lastOne);
    state = true;
    if (UIButtonChoose* up = pageUP.Get()) up->action = [this] { PageUp(); };
    if (UIButtonChoose* down = pageDown.Get()) down->action = [this] { PageDown(); };
    // ShowQuestion returns early when lastOne is not in the list, without touching the page
    // buttons. This call then hides them and blanks the page number.
    ShowPageState();
}

void UIChatQuestion::CloseUIBase() {
    UIBase::CloseUIBase();
    if (UIButtonChoose* post = postBTN.Get()) post->action = nullptr;
    state = false;
    DestroyQuestionButtons();
    // A post has started the chat at its next line already; a close without one lets the chat go on.
    if (m_pausedChat && ChatManager::HasInstance() && ChatManager::Instance().moduleState() == ModuleState::Pause)
        ChatManager::Instance().PauseChat(false, true);
    m_pausedChat = false;
}

void UIChatQuestion::ShowPost(int queID, bool, int successJump, int failJump, int) {
    // Must be set before OpenUIBase, which shows whatever question lastOne names.
    lastOne = queID;
    if (UIButtonChoose* post = postBTN.Get())
        post->action = [this, queID, successJump, failJump] { Post(queID, successJump, failJump); };
    OpenUIBase();
}

void UIChatQuestion::TakeUnlockedQuestions() {
    unlockQuestions.Clear();
    const int chapter = CalendarManager::HasInstance() ? CalendarManager::Instance().currentChapter : 0;
    UINoteBookQuestion* notebook =
        NoteBookManager::HasInstance() ? NoteBookManager::Instance().notebookQuestion.Get() : nullptr;
    // Chapters count from 1 and the notebook's list from 0, so chapter 2 reads index 1. Without a
    // calendar the chapter is 0 and the page opens with an empty list.
    if (!notebook || chapter < 1 || chapter > static_cast<int>(notebook->unlockQuestions.size())) return;
    const UINoteBookQuestion::ChapterQuestions& filed = notebook->unlockQuestions[static_cast<size_t>(chapter - 1)];
    std::vector<int> ids;
    ids.reserve(filed.size());
    for (const auto& [id, item] : filed)
        ids.push_back(id);
    // Paging and the button list go through unlockQuestions by place, so the ids are put in
    // ascending order first: 24, 21, 22 becomes 21, 22, 24.
    std::sort(ids.begin(), ids.end());
    for (int id : ids)
        unlockQuestions.SetValue(id, filed.GetValue(id));
}

void UIChatQuestion::AddQuestoinItem() {
    DestroyQuestionButtons();
    for (const auto& [id, item] : unlockQuestions) {
        // An item without its record gets no button but keeps its place in unlockQuestions, so
        // page numbers still count it.
        if (!item || !item->question) continue;
        engine::SceneObject* obj = AddItem(kQuestionButton, questionRoot.Get(), -1);
        auto* button = obj ? obj->GetComponent<UINoteBookQuestionItem>() : nullptr;
        if (!button) continue;
        button->InitItem(*item->question, false, item->solved() == 1);
        // A plain local copied into the action, so a later click does not depend on the map entry,
        // which the next opening clears.
        const int shown = id;
        button->action = [this, shown] { ShowQuestion(shown); };
        if (item->solved() == 1) button->SetSolved();
        m_buttons.SetValue(id, engine::Ref<UINoteBookQuestionItem>(button));
    }
}

// Removes every child of questionRoot, not just the buttons held in m_buttons. Destroy takes
// effect at the end of the frame, so the count and the indices stay put during the loop.
void UIChatQuestion::DestroyQuestionButtons() {
    m_buttons.Clear();
    engine::Transform* root = questionRoot.Get();
    if (!root) return;
    engine::SceneObject& list = root->owner();
    for (size_t i = 0; i < list.childCount(); ++i)
        list.GetChild(i)->Destroy();
}

void UIChatQuestion::ShowQuestion(int id) {
    // Both checks come before the first write, so a failed lookup leaves currentQuestion, the
    // texts and the boxes agreeing with each other.
    const std::shared_ptr<NoteQuestionItem> item = unlockQuestions.GetValue(id);
    if (!item) {
        engine::Log::Warning("UIChatQuestion: question " + std::to_string(id) + " is not unlocked; the page stays");
        return;
    }
    if (!item->question || !item->questionData) {
        engine::Log::Warning("UIChatQuestion: question " + std::to_string(id) + " has no record; the page stays");
        return;
    }
    currentQuestion = item;
    lastOne = id;
    SetText(titleContent, item->question->content());
    SetText(detileContent, item->solved() == 1 ? kSolvedText : "");
    // The boxes are shared by every question: empty them first, or the clues of the question shown
    // before would stay in the boxes this one leaves empty.
    EmptyBoxes();
    ShowClueBox(*item);
    ShowPageState();
}

void UIChatQuestion::EmptyBoxes() {
    // A null clue puts a box into its empty state.
    for (const engine::Ref<UINoteBookClueItem>& ref : clueBoxs)
        if (UINoteBookClueItem* box = ref.Get()) box->InitItem(nullptr, false, false, QuestionClueType::inQuestion);
}

void UIChatQuestion::SetClueBox(
    const std::array<std::shared_ptr<data::NoteClue>, NoteQuestionItem::kBoxCount>& clueboxDatas) {
    // i advances only for clues that are present, so gaps close up: clues in slots 0 and 2 land in
    // boxes 0 and 1.
    size_t i = 0;
    for (const std::shared_ptr<data::NoteClue>& clue : clueboxDatas) {
        if (!clue) continue;
        if (i >= clueBoxs.size()) {
            engine::Log::Warning("UIChatQuestion: clue " + std::to_string(clue->id()) + " has no box of " +
                                 std::to_string(clueBoxs.size()) + "; not shown");
            // Stops at the first clue without a box, so one call logs at most one warning however
            // many clues are left over.
            return;
        }
        if (UINoteBookClueItem* box = clueBoxs[i].Get()) box->InitItem(clue, false, true, QuestionClueType::inQuestion);
        ++i;
    }
}

int UIChatQuestion::Position() const {
    for (size_t i = 0; i < unlockQuestions.size(); ++i)
        if (unlockQuestions.At(i).first == lastOne) return static_cast<int>(i);
    return -1;
}

// With three questions, place 0 shows page "1" and only the down button, place 2 shows "3" and
// only the up button. Place -1 gives a blank number and hides both.
void UIChatQuestion::ShowPageState() {
    const int at = Position();
    const int count = static_cast<int>(unlockQuestions.size());
    SetText(page, at < 0 ? "" : std::to_string(at + 1));
    SetShown(pageUP, at > 0);
    SetShown(pageDown, at >= 0 && at < count - 1);
}

void UIChatQuestion::PageUp() {
    const int at = Position();
    // Checked here too, not just by hiding the button, because the method can be called directly
    // at either end of the list.
    if (at < 1) return;
    ShowQuestion(unlockQuestions.At(static_cast<size_t>(at - 1)).first);
}

void UIChatQuestion::PageDown() {
    const int at = Position();
    if (at < 0 || at + 1 >= static_cast<int>(unlockQuestions.size())) return;
    ShowQuestion(unlockQuestions.At(static_cast<size_t>(at + 1)).first);
}

void UIChatQuestion::Post(int queID, int successJump, int failJump) {
    // NOTE: this runs inside the post button's action, which the close below clears: nothing captured
    // by the action may be read after the close.
    if (!currentQuestion || currentQuestion->id() != queID) return;
    const std::shared_ptr<NoteQuestionItem> question = currentQuestion;
    const bool right = Answered(*question);
    // The jump comes before the close: CloseUIBase resumes a chat it still finds paused, which
    // would let the old line go on.
    ContinueChat(right ? successJump : failJump);
    if (right) MarkSolved(*question);
    CloseUIBase();
}

// Order does not matter, but the count must be exactly kAnswerClues. With 101, 102, 103 expected,
// posting 103, 101, 102 passes, while 101, 102, 104 fails because 103 is not found.
bool UIChatQuestion::Answered(const NoteQuestionItem& item) const {
    std::vector<int> posted;
    for (const std::shared_ptr<data::NoteClue>& clue : item.clueboxData)
        if (clue) posted.push_back(clue->id());
    if (posted.size() != kAnswerClues || !item.question) return false;
    for (int expected : item.question->clues())
        if (std::find(posted.begin(), posted.end(), expected) == posted.end()) return false;
    return true;
}

void UIChatQuestion::ContinueChat(int num) {
    ChatManager& chat = ChatManager::Instance();
    // Type and table come from the running chat's save data, so the jump stays in the same table
    // and only the line changes. Without save data, TV and an empty name are passed on.
    const ChatType type = chat.chatSaveData ? chat.chatSaveData->chatType : ChatType::TV;
    const std::string table = chat.chatSaveData ? chat.chatSaveData->currentChatdataName : std::string();
    CallManager::Instance().CallChat(type, table, num, nullptr, false);
}

void UIChatQuestion::MarkSolved(NoteQuestionItem& item) {
    // This flag sits in the state shared with the notebook; the two calls below only recolour
    // buttons that already exist, and either button may be absent.
    if (item.questionData) item.questionData->solved = 1;
    if (UINoteBookQuestionItem* notebookButton = item.questionItem.Get()) notebookButton->SetSolved();
    if (const engine::Ref<UINoteBookQuestionItem>* own = m_buttons.Find(item.id()))
        if (UINoteBookQuestionItem* button = own->Get()) button->SetSolved();
}

void UIChatQuestion::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    // The strings are field names looked up in the template, so renaming a member here must leave
    // them as they are.
    f.BindList("clueBoxs", clueBoxs);
    f.Bind("questionRoot", questionRoot);
    f.Bind("titleContent", titleContent);
    f.Bind("detileContent", detileContent);
    f.Bind("page", page);
    f.Bind("postBTN", postBTN);
    f.Bind("pageUP", pageUP);
    f.Bind("pageDown", pageDown);
}

} // namespace game
