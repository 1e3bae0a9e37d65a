/*
 * Runs the first-chapter lessons that teach the apps, the notebook and the relationship map.
 * StartGuidance records a lesson and starts it. The bookshelf and forum lessons then live in the
 * closing actions of the chat, the shelf and the forum, which bring the player back until the
 * reading is done or the clue is found. The notebook lesson interrupts a running chat and puts it
 * back afterwards, while the map lesson is a routine that measures fingers each frame as hints 1
 * to 5 advance through the hint box. Callbacks look the manager up again when they run, because it
 * may be gone by then.
 */
#include "story/choice/GuidanceManager.h"

#include "apps/bookshelf/BookShelfManager.h"
#include "apps/forum/BBSManager.h"
#include "apps/hub/BackGroundManager.h"
#include "apps/tv/TVManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "framework/data/CustomDataManager.h"
#include "framework/input/InputCenter.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/ui/UIItem.h"
#include "investigation/notebook/NoteBookManager.h"
#include "investigation/notebook/UINoteBookClue.h"
#include "investigation/notebook/UINoteBookQuestion.h"
#include "investigation/relationship/RelationshipManager.h"
#include "investigation/relationship/UIRelationship.h"
#include "proto/DataRecords.pb.h"
#include "stage/chat/ChatManager.h"
#include "stage/dialog/UIDialogFreeItem.h"
#include "story/calendar/CalendarManager.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

constexpr int kLessonChapter = 1;
constexpr int kExitLine = 11;

// Where the hint box goes, and its text for touch and for mouse players; ShowHint picks one of the
// two when the hint appears.
struct Hint {
    float x = 0.5f;
    float y = 0.5f;
    const char* touchText = "";
    const char* mouseText = "";
};

// Hints 1 … 5 of the relationship lesson, with the texts a mouse player reads.
constexpr Hint kHints[GuidanceManager::kHintCount] = {
    {0.5f, 0.5f, "我可以在这里确认最近接触的人与事件。", "我可以在这里确认最近接触的人与事件。"},
    {0.5f, 0.5f, "请双指<color=#ff0000>【向外滑动】</color>，可以放大想要查看的部分。",
     "请<color=#ff0000>【向上滚动鼠标滚轮】</color>，可以放大想要查看的部分。"},
    {0.5f, 0.5f, "放大后，请用<color=#ff0000>【手指拖拽】</color>，浏览更多区域。",
     "放大后，请<color=#ff0000>【按住鼠标左键拖拽】</color>，浏览更多区域。"},
    {0.4f, 0.3f, "请<color=#ff0000>【触摸】</color>照片，可以查看角色详情，或者回忆相关事件。",
     "请<color=#ff0000>【点击】</color>照片，可以查看角色详情，或者回忆相关事件。"},
    {0.5f, 0.5f, "请双指<color=#ff0000>【向内滑动】</color>，可以回到总览状态。",
     "请<color=#ff0000>【向下滚动鼠标滚轮】</color>，可以回到总览状态。"},
};

// Gives nullptr when either the module or its screen is missing, so callers have to test the
// result. They also ask again after a wait, since the map can disappear in between.
UIRelationship* Map() {
    return RelationshipManager::HasInstance() ? RelationshipManager::Instance().uiRelationship.Get() : nullptr;
}

// Both conditions are needed: the screen's object must be active along with its parents, and the
// module must be running, not paused or shut down.
bool MapShowing() {
    const UIRelationship* map = Map();
    return map && map->owner().activeInHierarchy() &&
           RelationshipManager::Instance().moduleState() == ModuleState::Start;
}

void SetActive(const engine::Ref<engine::SceneObject>& ref, bool active) {
    if (engine::SceneObject* object = ref.Get()) object->SetActive(active);
}

// The chat screen's notebook badge, which showing a line again would put back.
engine::SceneObject* NoteBookBadge() {
    // The badge is looked up anew on each call and may be missing at either step, which gives
    // nullptr.
    const UIChat* screen = ChatManager::HasInstance() ? ChatManager::Instance().uichat.Get() : nullptr;
    UIItem* badge = screen ? screen->uinotebookPopup.Get() : nullptr;
    return badge ? &badge->owner() : nullptr;
}

bool AnyTouchBegan() {
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        if (const engine::Input::Touch* touch = engine::Input::GetTouch(i))
            if (touch->phase == engine::Input::TouchPhase::Began) return true;
    return false;
}

} // namespace

void GuidanceManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    // Clearing comes after the base Init, so records from a save have to be filled in later than
    // this call, and RestoreLessons later still.
    guidanceState.Clear();
    OpenModule();
}

void GuidanceManager::ShutDown() {
    // The token belongs to the chat manager that was watched. If that one is gone, its
    // subscription went with it, and the token must not be used on a newer chat manager.
    if (!m_watchedChat.expired() && ChatManager::HasInstance())
        ChatManager::Instance().onChatEnded.Unsubscribe(m_chatEndToken);
    m_chatEndToken = 0;
    ModuleBase::ShutDown();
}

// Returns whether a lesson was started or at least recorded by this call. Outside chapter 1, or
// when the lesson is already recorded, it returns false and changes nothing: a first call for TV
// records it, shows the content and returns true, a second returns false.
bool GuidanceManager::StartGuidance(GuidanceType type) {
    if (!CalendarManager::HasInstance() || CalendarManager::Instance().currentChapter != kLessonChapter) return false;
    if (Recorded(type)) return false;
    // The record is written before the lesson is tried, so a lesson dropped for a missing chat
    // line is not tried again. Only the bookshelf chat takes its record back, when it is asked for
    // too early.
    guidanceState.SetValue(type, false);
    switch (type) {
    case GuidanceType::BookShelf:
        GuidanceBookShelf();
        break;
    case GuidanceType::BookShelfChat:
        return GuidanceBookShelfChat();
    case GuidanceType::BBS:
        GuidanceBBS();
        break;
    case GuidanceType::TV:
        GuidanceTV();
        break;
    case GuidanceType::Relationship:
        if (MonoCenter* hub = MonoCenter::Instance.Get()) engine::Routines::Start(hub->owner(), GuidanceRelationship());
        break;
    case GuidanceType::NoteBookPop:
        return GuidanceNoteBookPop();
    default:
        break; // no lesson: recorded all the same
    }
    return true;
}

// ---- Clues and lesson chats ----

bool GuidanceManager::ClueUnlocked(int id) {
    // Without a notebook the clue counts as locked, so a lesson waiting for it goes on.
    if (!NoteBookManager::HasInstance()) return false;
    const UINoteBookClue* clues = NoteBookManager::Instance().notebookClue.Get();
    return clues && clues->unlockClues.Contains(id);
}

// Callers ask this before they close, pause or open anything, so a missing table or line drops the
// lesson without leaving the game half way into it.
bool GuidanceManager::HasLine(std::string_view table, int line, std::string_view lesson) {
    const std::shared_ptr<DataTable<data::ChatBase>> lines =
        CustomDataManager<data::ChatBase>::GetDataDictionary(std::string(table));
    if (lines && lines->Find(line)) return true;
    engine::Log::Error("GuidanceManager: no line " + std::to_string(line) + " in chat table '" + std::string(table) +
                       "'; the " + std::string(lesson) + " lesson is dropped");
    return false;
}

void GuidanceManager::PlayLesson(int line, std::function<void()> endCallback) {
    // The watch must be in place before the chat starts, so that its end is heard.
    WatchChatEnds();
    CallManager& call = CallManager::Instance();
    call.CallChat(ChatType::GuidanceChat, std::string(kLessonTable), line, std::move(endCallback), false);
    call.BGHide(1, 1, false);
}

void GuidanceManager::WatchChatEnds() {
    // One subscription per living chat manager. The weak pointer expires with the manager, and the
    // next lesson then subscribes to the new one; without this test each lesson would add another
    // handler.
    if (!m_watchedChat.expired()) return;
    ChatManager& chat = ChatManager::Instance();
    m_watchedChat = ChatManager::Watch();
    m_chatEndToken = chat.onChatEnded.Subscribe([](const std::string& table) {
        if (table == kLessonTable && HasInstance()) Instance().FinishExitedChat();
    });
}

// The guidance exit pauses the chat and leaves it so; the apps keep themselves open while a chat is not
// shut down, so the lesson closes it here, with its own closing action held aside.
void GuidanceManager::FinishExitedChat() {
    ChatManager& chat = ChatManager::Instance();
    // Only a guidance chat that is still paused is closed here; a chat in another state or of
    // another type is left alone. This lets both the chat-ended event and OnChatClosed call the
    // method.
    if (chat.moduleState() != ModuleState::Pause || !chat.chatSaveData ||
        chat.chatSaveData->chatType != ChatType::GuidanceChat)
        return;
    std::function<void()> held = std::move(chat.closeAction);
    // A moved-from std::function has no guaranteed content, so it is emptied explicitly. Left in
    // place, the action could run during CloseModule and lead back into the lesson.
    chat.closeAction = nullptr;
    chat.ClearExpression(false);
    chat.CloseModule();
    chat.InitChatManager();
    chat.closeAction = std::move(held);
}

// ---- Bookshelf ----

void GuidanceManager::GuidanceBookShelf() {
    // Only the chat's action is hung now. The shelf's follows in OnChatClosed, once the chat has
    // closed and the shelf is open.
    HangShelfActions();
}

void GuidanceManager::HangShelfActions() {
    // Remembers that the closing actions are this lesson's, so that DropShelfActions does not
    // clear actions that someone else has set.
    m_shelfArmed = true;
    ChatManager::Instance().closeAction = [] {
        if (HasInstance()) Instance().OnChatClosed();
    };
}

void GuidanceManager::HangShelfClosing() {
    BookShelfManager::Instance().closeAction = [] {
        if (HasInstance()) Instance().OnShelfClosed();
    };
}

void GuidanceManager::OnChatClosed() {
    // An exited lesson chat is closed first, because the apps stay open while a chat is not shut
    // down.
    FinishExitedChat();
    BookShelfManager& shelf = BookShelfManager::Instance();
    // A book's chat closes over the open shelf: the shelf stays as it is.
    if (shelf.moduleState() != ModuleState::Start) shelf.OpenModule();
    HangShelfClosing();
}

// The shelf half of a loop: while the reading is not done, closing the shelf plays the lesson
// chat, and the end of that chat reaches OnChatClosed, which opens the shelf again and hangs this
// action anew. The loop ends once the reading is done or the lesson line is missing.
void GuidanceManager::OnShelfClosed() {
    if (ReadingDone() || !HasLine(kLessonTable, kShelfLine, "bookshelf")) {
        DropShelfActions(); // the shelf's own closing goes on
        return;
    }
    PlayLesson(kShelfLine);
    BackGroundManager::Instance().CloseModule();
}

void GuidanceManager::DropShelfActions() {
    // Does nothing if the lesson never hung its actions or has already dropped them. The managers
    // are tested one by one because either may be gone.
    if (!m_shelfArmed) return;
    m_shelfArmed = false;
    if (ChatManager::HasInstance()) ChatManager::Instance().closeAction = nullptr;
    if (BookShelfManager::HasInstance()) BookShelfManager::Instance().closeAction = nullptr;
}

// Follows the bookshelf lesson, so it needs that lesson's record and the finished reading.
// StartGuidance has already recorded this lesson, hence the Erase; with a missing line the record
// stays and the lesson is not asked for again.
bool GuidanceManager::GuidanceBookShelfChat() {
    if (!Recorded(GuidanceType::BookShelf) || !ReadingDone()) {
        guidanceState.Erase(GuidanceType::BookShelfChat); // a later closing of the shelf asks again
        return false;
    }
    if (!HasLine(kShelfChatTable, kShelfChatLine, "bookshelf chat")) return false;
    CallManager::Instance().CallChat(ChatType::Conversation, std::string(kShelfChatTable), kShelfChatLine, nullptr,
                                     false);
    return true; // the chat plays where the hub would be: the hub stays closed under it
}

// ---- Forum and television ----

void GuidanceManager::GuidanceBBS() {
    // Called directly when the action has to be hung again, since StartGuidance would refuse a
    // lesson that is already recorded.
    m_forumArmed = true;
    BBSManager::Instance().closeAction = [] {
        if (HasInstance()) Instance().OnForumClosed();
    };
}

void GuidanceManager::OnForumClosed() {
    if (ClueUnlocked(kForumClue) || !HasLine(kLessonTable, kForumLine, "forum")) {
        DropForumAction(); // the forum's own closing goes on
        return;
    }
    // The forum is opened again before the lesson chat starts, and the action is hung again
    // afterwards, so the next closing asks for the clue once more.
    BBSManager::Instance().OpenModule();
    PlayLesson(kForumLine);
    GuidanceBBS();
}

void GuidanceManager::DropForumAction() {
    if (!m_forumArmed) return;
    m_forumArmed = false;
    if (BBSManager::HasInstance()) BBSManager::Instance().closeAction = nullptr;
}

void GuidanceManager::GuidanceTV() {
    TVManager::Instance().ShowContent();
}

// ---- Saves ----

void GuidanceManager::RestoreLessons() {
    // Both of the shelf's actions: the save may have been taken with the shelf open.
    if (Recorded(GuidanceType::BookShelf) && !ReadingDone()) {
        HangShelfActions();
        HangShelfClosing();
    }
    // Closing actions are not part of the records, so a lesson that is recorded but not finished
    // must hang them again. With the clue already unlocked nothing is hung.
    if (Recorded(GuidanceType::BBS) && !ClueUnlocked(kForumClue)) GuidanceBBS();
}

// ---- Notebook ----

bool GuidanceManager::GuidanceNoteBookPop() {
    if (!HasLine(kLessonTable, kNoteBookLine, "notebook")) return false;
    ChatManager& chat = ChatManager::Instance();
    if (!chat.chatSaveData) return false;
    // Taken before PlayLesson, because the lesson chat moves the chat's table, line and type on to
    // its own. The badge state is noted too, as showing the line again could change it.
    m_postChat = {chat.chatSaveData->currentChatdataName, chat.chatSaveData->currentChatNum,
                  chat.chatSaveData->chatType, NoteBookBadge() && NoteBookBadge()->activeSelf()};
    m_postLesson = true;
    NoteBookManager::Instance().SetModuleState(ModuleState::Pause);
    chat.lockChat = false;
    chat.PauseChat(false, false);
    m_heldChatClose = std::move(chat.closeAction); // the bookshelf lesson's, if it runs: back at the end
    // The lesson can finish through this closing action or through the end callback below. Both
    // lead to EndPostLesson, where m_postLesson lets only the first through.
    chat.closeAction = [] {
        if (HasInstance()) Instance().EndPostLesson();
    };
    PlayLesson(kNoteBookLine, [] {
        if (HasInstance()) Instance().EndPostLesson();
    });
    return true;
}

// The lesson's chat has ended (or closed early): the interrupted chat is back on the line it was on,
// paused under the post as the post leaves it without a lesson, and the notebook takes input again.
void GuidanceManager::EndPostLesson() {
    if (!m_postLesson) return;
    m_postLesson = false;
    ChatManager& chat = ChatManager::Instance();
    // The held action is put back before the interrupted chat is shown, so a later closing of that
    // chat runs the bookshelf lesson's action again if there was one.
    chat.closeAction = std::move(m_heldChatClose);
    m_heldChatClose = nullptr;
    NoteBookManager& notebook = NoteBookManager::Instance();
    notebook.SetModuleState(ModuleState::Start);
    CallManager::Instance().BGHide(0, 0, false);
    if (chat.moduleState() != ModuleState::Shutdown) {
        // The order matters: the type first, then the line, then the pause over it, and the badge
        // last, because ShowChat could put it back.
        chat.ChangeChatType(m_postChat.type);
        chat.ShowChat(m_postChat.table, m_postChat.line, false);
        chat.PauseChat(true, true);
        if (engine::SceneObject* badge = NoteBookBadge()) badge->SetActive(m_postChat.badge);
    } else if (chat.chatSaveData) {
        // With the chat shut down nothing is shown. Only the save data is turned back, so that it
        // names the interrupted line and not the lesson's.
        chat.chatSaveData->currentChatdataName = m_postChat.table;
        chat.chatSaveData->currentChatNum = m_postChat.line;
    }
    if (UINoteBookQuestion* post = notebook.notebookQuestion.Get()) post->FinishShowPost();
}

// ---- Relationship map ----

engine::Routine GuidanceManager::GuidanceRelationship() {
    const std::weak_ptr<GuidanceManager> watched = Watch();
    // Input is held off for kInputOffSeconds while the mask covers the map, so the click that
    // opened the map cannot also pass hint 1.
    GameManager::Instance().isGameEngineStart = false;
    if (UIRelationship* map = Map()) SetActive(map->dialogMask, true);
    co_await engine::WaitSeconds(kInputOffSeconds);
    if (watched.expired()) co_return;
    GameManager::Instance().isGameEngineStart = true;
    UIRelationship* map = Map();
    if (!map) co_return;
    // This flag also marks the lesson as running: FinishRelationship clears it, and the loop below
    // then ends. If ShowHint finds no hint box, that has already happened before the first pass.
    map->pause = true;
    Instance().ShowHint(1);
    while (!watched.expired()) {
        map = Map();
        if (!map || !map->pause) co_return;
        if (!MapShowing()) {
            Instance().FinishRelationship(); // the map closed under the lesson: give the input back
            co_return;
        }
        Instance().MeasureTouches();
        co_await engine::WaitFrames(1);
    }
}

// Turns two fingers into a direction for hints 2 and 5. The first distance measured becomes the
// reference, with 0 meaning none yet: after 200, a distance of 260 gives 1 and 180 gives -1, while
// exactly 200 leaves the direction as it was. Fewer than two fingers reset the direction to 0.
void GuidanceManager::MeasureTouches() {
    if (engine::Input::touchCount() < 2) {
        guidanceRelationshipDir = 0;
        return;
    }
    const engine::Input::Touch* a = engine::Input::GetTouch(0);
    const engine::Input::Touch* b = engine::Input::GetTouch(1);
    // Fingers that rest keep the last direction; a new distance needs at least one of the two to
    // have moved in this frame.
    if (!a || !b || (a->phase != engine::Input::TouchPhase::Moved && b->phase != engine::Input::TouchPhase::Moved))
        return;
    guidanceRelationshipDistance = engine::Vec2::Distance(a->position, b->position);
    if (oriGuidanceRelationshipDistance == 0.0f)
        oriGuidanceRelationshipDistance = guidanceRelationshipDistance;
    else if (guidanceRelationshipDistance > oriGuidanceRelationshipDistance)
        guidanceRelationshipDir = 1;
    else if (guidanceRelationshipDistance < oriGuidanceRelationshipDistance)
        guidanceRelationshipDir = -1;
}

void GuidanceManager::ShowHint(int hint) {
    UIRelationship* map = Map();
    UIDialogFreeItem* box = map ? map->dialog.Get() : nullptr;
    if (!box || hint < 1 || hint > kHintCount) {
        engine::Log::Error("GuidanceManager: the relationship map has no hint box; its lesson ends");
        FinishRelationship();
        return;
    }
    // Set before the box is shown, because the box's callback runs HintStep, which reads it. Hints
    // count from 1, so hint 1 is kHints[0].
    m_hint = hint;
    const Hint& shown = kHints[hint - 1];
    box->ShowCustomDialogs(shown.x, shown.y, engine::Input::mousePresent() ? shown.mouseText : shown.touchText, [] {
        if (HasInstance()) Instance().HintStep();
    });
}

bool GuidanceManager::HintPassed(int hint) const {
    const InputCenter& input = InputCenter::Instance();
    const float wheel = engine::Input::mouseScrollDelta().y;
    // Hint 2 wants the map enlarged and hint 5 wants it reduced, each by fingers, wheel or
    // controller trigger. The other hints pass on a press, a new touch or the controller's first
    // action.
    switch (hint) {
    case 2:
        return guidanceRelationshipDir == 1 || wheel > 0.0f || input.ControllerRTisPressed();
    case 5:
        return guidanceRelationshipDir == -1 || wheel < 0.0f || input.ControllerLTisPressed();
    default:
        return engine::Input::GetMouseButtonDown(0) || AnyTouchBegan() || input.ControllerAction1();
    }
}

void GuidanceManager::HintStep() {
    // A hint number of 0 means no lesson is running, so a late callback does nothing.
    if (m_hint == 0 || !HintPassed(m_hint)) return;
    UIRelationship* map = Map();
    // Passing hint 2 zooms the map here, whichever input was used, so that hints 3 and 4 speak of
    // a map that really is enlarged. Hint 5 is answered by the zoom out in FinishRelationship.
    if (m_hint == 2 && map) map->ScorllWheelIn(kZoomPoint);
    if (m_hint == kHintCount)
        FinishRelationship();
    else
        ShowHint(m_hint + 1);
}

void GuidanceManager::FinishRelationship() {
    // Reached after the last hint, when the map closes under the lesson, or when there is no hint
    // box. Each time the hint number is cleared first, which stops HintStep.
    m_hint = 0;
    UIRelationship* map = Map();
    if (!map) {
        // With no map there is no box to shut down, so the pending input event is cleared
        // directly.
        if (InputCenter::HasInstance()) InputCenter::Instance().firstEvent = nullptr;
        return;
    }
    map->pause = false;
    SetActive(map->dialogMask, false);
    if (UIDialogFreeItem* box = map->dialog.Get())
        box->ShutDownCustomDialogs();
    else
        InputCenter::Instance().firstEvent = nullptr;
    map->ScorllWheelOut();
}

} // namespace game
