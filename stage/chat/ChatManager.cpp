/*
 * Runs a chat as a walk through a table of lines keyed by id. StartChat opens the module and calls
 * ShowChat, which loads the table and makes a line current; each click then reaches SkipChat,
 * which completes the typing, follows nextid, or offers a choice that SelectChoise answers. Chats
 * that finish or fail while the module is open leave through EndChat, which closes the module and
 * may move the day on. chatSaveData is replaced by a new object when a chat is reset, and the
 * StartChat methods compare the pointer to notice that their chat is already over.
 */
#include "stage/chat/ChatManager.h"

#include <map>

#include "apps/forum/BBSManager.h"
#include "apps/hub/BackGroundManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "framework/data/CustomDataManager.h"
#include "framework/input/InputCenter.h"
#include "framework/input/InputCursor.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/ModuleScreens.h"
#include "framework/modules/MonoCenter.h"
#include "framework/ui/PopupManager.h"
#include "frontend/save/SaveManager.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "investigation/relationship/RelationshipManager.h"
#include "stage/camera/CameraManager.h"
#include "stage/chat/ChatBtnHoverShow.h"
#include "stage/chat/ChatBtnShow.h"
#include "story/calendar/CalendarManager.h"
#include "story/choice/ChoiseManager.h"
#include "story/choice/ObserveManager.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

// The fifth slot of a day. AdvanceStage takes an event here as registered without a lookup,
// because it reads isRegister only for slots 0 to 3.
constexpr int kNightSlot = 4;

// SkipChat treats a line of another type as a choice, so a new chattype in a table that is not a
// choice needs a case there.
bool IsNormal(const data::ChatBase& line) {
    return line.chattype() == "Normal";
}
// Only a normal line ends a chat; a choice with nextid -1 still has to be answered first.
bool IsLast(const data::ChatBase& line) {
    return IsNormal(line) && line.nextid() == -1;
}

// Chats whose kind hides the buttons around the chat box and puts the chat viewer on top.
bool HidesInterface(ChatType type) {
    return type == ChatType::ThinkSelf || type == ChatType::BBS || type == ChatType::RelationshipMember ||
           type == ChatType::Book;
}

// Chats after which the hub comes back.
bool ReopensHub(ChatType type) {
    return type == ChatType::TV || type == ChatType::ThinkSelf || type == ChatType::Conversation ||
           type == ChatType::PreConversation || type == ChatType::GuidanceChat;
}

void SetBadge(const Ref<UIItem>& badge, bool open) {
    if (UIItem* item = badge.Get()) item->owner().SetActive(open);
}

// The chat's buttons are components of the chat screen's template; they are registered with the
// screen that uses them.
void RegisterChatComponents() {
    // Init can run again for a new manager while the registry keeps its names, so each name is
    // registered only if it is not there yet.
    if (!engine::ComponentRegistry::IsRegistered("ChatBtnShow"))
        engine::ComponentRegistry::Register<ChatBtnShow>("ChatBtnShow");
    if (!engine::ComponentRegistry::IsRegistered("ChatBtnHoverShow"))
        engine::ComponentRegistry::Register<ChatBtnHoverShow>("ChatBtnHoverShow");
    if (!engine::ComponentRegistry::IsRegistered("UIItem")) engine::ComponentRegistry::Register<UIItem>("UIItem");
}

} // namespace

// The components are registered before the screens are added, because the screens' templates use
// them. The state is set to Start just before CloseModule, which returns at once on a module that
// is already shut down and would leave the new screens open. InitChatManager comes last and leaves
// an empty chat in Shutdown, the state OpenModule requires.
void ChatManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    RegisterChatComponents();
    // The stage is a world-space canvas that only the rig's background camera films (docs/stage.md).
    uiviewerChatExpression = Ref<UIViewer>(RegisterUIViewer(20, "ChatExpression", 2, true));
    SetObjectLayer(uiviewerChatExpression.Get(), "UIBackGround");
    uichatExpression = AddScreen<UIChatExpression>(uiviewerChatExpression.Get(), "Chat/UIChatExpression", 1);
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(80, "Chat", 1, true));
    uichat = AddScreen<UIChat>(uiviewerBase.Get(), "Chat/UIChat", 1);
    uichatlog = AddScreen<UIChatLogView>(uiviewerBase.Get(), "Chat/UIChatLogView", 2);
    uichatQuestion = AddScreen<UIChatQuestion>(uiviewerBase.Get(), "Chat/UIChatQuestion", 3);
    CloseScreen(uichatQuestion);
    SetPlaneDistance(uiviewerBase.Get(), 40);
    moduleState(ModuleState::Start);
    CloseModule();
    InitChatManager();
    InitHideNotebookPopupPart();
}

// Does nothing unless the module is shut down, so a chat started from within another keeps the
// open screens and the click registration.
void ChatManager::OpenModule() {
    if (moduleState() != ModuleState::Shutdown) return;
    OpenScreen(uichat);
    OpenScreen(uichatExpression);
    if (UIChatExpression* stage = uichatExpression.Get()) stage->HideAllFaceExpressions(false);
    ModuleBase::OpenModule();
    InputCenter& input = InputCenter::Instance();
    // A registration left over is removed first, otherwise one click would call SkipChat twice and
    // pass two lines. A token of 0 means that none is held.
    if (m_clickToken) input.UnRegisterClickLeft(m_clickToken);
    m_clickToken = input.RegisterClickLeft([this] { SkipChat(); });
    if (chatSaveData->chatType != ChatType::RelationshipMember) BackGroundManager::Instance().CloseModule();
}

// Reads the chat's kind to decide whether the hub returns, so it must run before InitChatManager
// replaces chatSaveData. While the forum is open the hub stays closed, whatever the kind.
void ChatManager::CloseModule() {
    if (moduleState() == ModuleState::Shutdown) return;
    const bool forumOpen = BBSManager::HasInstance() && BBSManager::Instance().moduleState() == ModuleState::Start;
    if (ReopensHub(chatSaveData->chatType) && !forumOpen) BackGroundManager::Instance().OpenModule();
    UIGameSettingPopup::SetActive(true);
    if (UIViewer* viewer = uiviewerBase.Get()) viewer->ResetLayerOrder();
    if (UIViewer* viewer = uiviewerChatExpression.Get()) viewer->ResetLayerOrder();
    CloseScreen(uichat);
    CloseScreen(uichatExpression);
    CloseScreen(uichatlog);
    ModuleBase::CloseModule();
    if (m_clickToken && InputCenter::HasInstance()) InputCenter::Instance().UnRegisterClickLeft(m_clickToken);
    m_clickToken = 0;
}

// Makes a new ChatSaveData rather than clearing the old one: a caller that kept the former pointer
// can tell from the difference that its chat has ended.
void ChatManager::InitChatManager() {
    chatSaveData = std::make_shared<ChatSaveData>();
    moduleState(ModuleState::Shutdown);
    currentchat.reset();
    currentChatDatas.Clear();
}

// Maps a table name to the chat kinds in which the notebook badge is hidden. The numbers are
// ChatType values cast to int, so reordering that enum changes what is hidden without an error
// here.
void ChatManager::InitHideNotebookPopupPart() {
    hideNotebookPopupPart.Clear();
    hideNotebookPopupPart.SetValue("Day1Stage4", {3});
    for (const char* table : {"Day5Stage1", "Day5Stage5", "Day25Stage5", "Day34Stage4", "Day44Stage4", "Day55Stage4",
                              "Day62Stage3", "Day63Stage2", "Day64Stage4", "Day65Stage5", "Day66Stage3"})
        hideNotebookPopupPart.SetValue(table, {2, 3});
}

void ChatManager::StartChat(ChatType chattype, const std::string& dataName, int num, std::function<void()> endcallback,
                            bool isend) {
    if (InputCursor* cursor = InputCursor::Instance.Get())
        cursor->SetCursor(InputCursorType::Normal, InputCursorMode::Normal);
    // Only resumes a paused chat; stopSkip has no effect when pause is false. On a module that is
    // shut down the call returns at once, so OpenModule below still finds the state it needs.
    PauseChat(false, true);
    chatSaveData->chatType = chattype;
    ChangeChatType(chattype);
    OpenModule();
    // Keeping the pointer also keeps the old object alive, so a new one cannot get the same
    // address and pass for it.
    const std::shared_ptr<ChatSaveData> save = chatSaveData;
    ShowChat(dataName, num);
    // A chat that ended on its first line keeps no callback for the next one.
    if (endcallback && save == chatSaveData) {
        // With isEnd true the chat is ended after the callback has run; with false the callback
        // alone decides what follows. Without a callback both fields stay as they are.
        endCallback = std::move(endcallback);
        isEnd = isend;
    }
}

void ChatManager::StartChat(ChatType chattype, const std::string& dataName, std::vector<int> nums) {
    if (nums.empty()) {
        engine::Log::Error("ChatManager: StartChat of '" + dataName + "' with no start line; nothing is shown");
        return;
    }
    isEnd = false;
    PauseChat(false, true);
    chatSaveData->chatType = chattype;
    OpenModule();
    chatSaveData->currentChatNums = nums;
    const std::shared_ptr<ChatSaveData> save = chatSaveData;
    ShowChat(dataName, nums.front());
    if (save != chatSaveData) return; // the first line ended the chat
    chatSaveData->currentChatNums.erase(chatSaveData->currentChatNums.begin());
    if (chatSaveData->currentChatNums.empty()) {
        endCallback = nullptr;
        return;
    }
    // The list is read when the callback runs, not when it is made, and is passed by value, so the
    // new call can overwrite currentChatNums without changing its own argument.
    endCallback = [this, chattype, dataName] { StartChat(chattype, dataName, chatSaveData->currentChatNums); };
}

// Gives null for an unknown id; the callers turn that into AbortChat, so a gap in a table ends the
// chat instead of leaving the player stuck.
std::shared_ptr<data::ChatBase> ChatManager::Line(int id) const {
    const std::shared_ptr<data::ChatBase>* line = currentChatDatas.Find(id);
    return line ? *line : nullptr;
}

// Makes line num of the table current and sets the module running, also after the pause of a
// choice. With runInstructions false the line is only shown again, which is how the return from an
// observation avoids running its instructions twice.
void ChatManager::ShowChat(const std::string& dataName, int num, bool runInstructions) {
    UIChat* screen = uichat.Get();
    const auto* hidden = hideNotebookPopupPart.Find(dataName);
    const bool badgeOpen =
        !hidden || std::find(hidden->begin(), hidden->end(), static_cast<int>(chatSaveData->chatType)) == hidden->end();
    if (screen) SetBadge(screen->uinotebookPopup, badgeOpen);

    // The badge is closed here even if the table above left it open. FirstUpdate is left to the
    // hub's event, which holds a Ref because the screen may be gone by then.
    if (chatSaveData->chatType == ChatType::RelationshipMember) {
        RelationshipManager::Instance().PauseMoudle(true);
        if (screen) {
            if (engine::SceneObject* button = screen->back.Get()) button->SetActive(true);
            SetBadge(screen->uinotebookPopup, false);
            if (MonoCenter* hub = MonoCenter::Instance.Get()) {
                Ref<UIChat> ref = uichat;
                hub->FirstUpdateEvents = [ref] {
                    if (UIChat* s = ref.Get()) s->FirstUpdate();
                };
            }
        }
    }

    // A table already held is reused, so moving within one chat does not fetch it again. The name
    // alone does not decide it: a loaded save can carry the name while no lines are held yet.
    if (chatSaveData->currentChatdataName != dataName || currentChatDatas.empty()) {
        std::shared_ptr<DataTable<data::ChatBase>> table =
            CustomDataManager<data::ChatBase>::GetDataDictionary(dataName);
        if (!table) {
            AbortChat("no chat table '" + dataName + "'");
            return;
        }
        currentChatDatas = *table;
    }
    // Stored before the line is checked, so that a missing line still ends under the right table
    // name; EndChat falls back on currentChatNum when currentchat is null.
    chatSaveData->currentChatdataName = dataName;
    chatSaveData->currentChatNum = num;
    currentchat = Line(num);
    if (!currentchat) {
        AbortChat("no line " + std::to_string(num) + " in chat table '" + dataName + "'");
        return;
    }
    moduleState(ModuleState::Start);
    if (!screen) return;
    if (runInstructions)
        screen->ShowChat(currentchat);
    else
        screen->ShowChatAgain(currentchat);
}

// Ignored while lockChat is set or the module is shut down, so pausing can never bring a closed
// chat back to life. The screen is told only when the state really changes, and a paused module
// makes SkipChat ignore clicks.
void ChatManager::PauseChat(bool pause, bool stopSkip) {
    if (lockChat || moduleState() == ModuleState::Shutdown) return;
    UIChat* screen = uichat.Get();
    if (pause && moduleState() == ModuleState::Start) {
        if (screen) screen->PauseChat(true);
        if (stopSkip) {
            if (screen)
                if (ChatBtnHoverShow* row = screen->btnhover.Get()) row->currentHoverBtn(nullptr);
            InputCenter::Instance().DeleteAllClickEvent();
            CallManager::Instance().CallChatFuncSkipAuto(ChatState::Null, false);
        }
    } else if (!pause && moduleState() == ModuleState::Pause) {
        if (screen) screen->PauseChat(false);
    }
    moduleState(pause ? ModuleState::Pause : ModuleState::Start);
}

// The handler of the left click, also called by the skip repeat. The order matters: a click on a
// line still being typed only completes it, an installed skipEvent goes before the normal advance,
// and only then does the type of the line decide.
void ChatManager::SkipChat() {
    if (moduleState() != ModuleState::Start) return;
    UIChat* screen = uichat.Get();
    if (!screen || !currentchat) return;
    if (!screen->isFinishedCurrentChat) {
        FinishTyping(*screen);
        return;
    }
    // The click sound belongs to a real press of the button; advances made in skip mode stay
    // silent.
    if (!skipState && engine::Input::GetMouseButtonDown(0)) CallManager::Instance().PlaySFX(1003, false);
    if (skipEvent) {
        std::function<void()> action = skipEvent; // a copy: the action clears the hook itself
        action();
        return;
    }
    const data::ChatBase& line = *currentchat;
    if (IsLast(line))
        PassLastLine();
    else if (IsNormal(line))
        MoveToNextLine(*screen, line);
    else
        OfferLineChoice(*screen, line);
}

// Completes the typing; in skip mode the advance repeats one frame later.
void ChatManager::FinishTyping(UIChat& screen) {
    screen.SkipChat();
    if (skipState && !ielock)
        if (MonoCenter* hub = MonoCenter::Instance.Get()) {
            // Set before the routine starts, so that further clicks during the wait do not queue a
            // second repeat.
            ielock = true;
            engine::Routines::Start(hub->owner(), IE_SkipRepeat());
        }
}

// The end callback, the return from an observation's chat, or the end of the chat.
void ChatManager::PassLastLine() {
    if (endCallback) {
        // Taken out and cleared before it runs, because the callback may install a new one, as the
        // chain of start lines does; clearing afterwards would lose it. isEnd is copied for the
        // same reason.
        std::function<void()> action = std::move(endCallback);
        endCallback = nullptr;
        const bool end = isEnd;
        action();
        if (!end) return;
    } else if (ObserveManager::HasInstance() && ObserveManager::Instance().observeData &&
               !chatSaveData->currentChatdataName.empty() &&
               chatSaveData->currentChatdataName == ObserveManager::Instance().observeData->observeDataName) {
        const ObserveData& observe = *ObserveManager::Instance().observeData;
        // Back on the line the player left, in the kind of chat it was: shown again as it was, its
        // instructions not run twice.
        if (chatSaveData->chatType != observe.oriChatType) ChangeChatType(observe.oriChatType);
        ShowChat(observe.oriChatName, observe.oriChatNum, false);
        return;
    }
    EndChat();
}

// Shows the line after `line`, or the choice it leads to when that choice was offered before.
void ChatManager::MoveToNextLine(UIChat& screen, const data::ChatBase& line) {
    std::shared_ptr<data::ChatBase> next = Line(line.nextid());
    if (!next) {
        AbortChat("line " + std::to_string(line.id()) + " leads to missing line " + std::to_string(line.nextid()));
        return;
    }
    chatSaveData->currentChatNum = next->id();
    currentchat = next; // `line` may be gone from here on
    // An entry is made when a choice is first offered, so finding one, even an empty one, means
    // that the player has been here before.
    if (const std::vector<int>* taken = chatSaveData->selectedChoises.Find(next->id()))
        if (!PassTakenChoice(screen, next, *taken)) return;
    screen.ShowChat(currentchat);
}

// A choice offered before: a looping one is retyped and offered afresh, one with options left is
// offered again, one with every option taken is passed (true: its next line is now current).
bool ChatManager::PassTakenChoice(UIChat& screen, const std::shared_ptr<data::ChatBase>& choice,
                                  std::vector<int> selected) {
    if (choice->chattype() == "LoopSelect2") {
        OfferChoise(*choice, selected);
        screen.ShowChat(choice);
        PauseModule();
        return false;
    }
    // Compares counts only: with three options and two taken the choice is offered again, with
    // three taken it is passed. This relies on SelectChoise recording an option once for each time
    // it is taken.
    if (!IsNormal(*choice) && selected.size() != static_cast<size_t>(choice->selectids_size())) {
        PauseModule();
        OfferChoise(*choice, selected);
        return false;
    }
    std::shared_ptr<data::ChatBase> after = Line(choice->nextid());
    if (!after) {
        AbortChat("choice " + std::to_string(choice->id()) + " leads to missing line " +
                  std::to_string(choice->nextid()));
        return false;
    }
    chatSaveData->currentChatNum = after->id();
    currentchat = after;
    return true;
}

// Offers the choice on `line` with the options already taken, and pauses.
void ChatManager::OfferLineChoice(UIChat& screen, const data::ChatBase& line) {
    // The empty entry marks the choice as offered before an option is taken, which is what
    // MoveToNextLine looks for later.
    if (!chatSaveData->selectedChoises.Find(line.id())) chatSaveData->selectedChoises.SetValue(line.id(), {});
    const std::vector<int> selected = *chatSaveData->selectedChoises.Find(line.id());
    OfferChoise(line, selected);
    if (line.chattype() == "LoopSelect2") screen.HideOteherInterface(true);
    PauseModule();
}

void ChatManager::OfferChoise(const data::ChatBase& line, const std::vector<int>& selected) {
    const ChoiseType type = line.chattype() == "KeySelect" ? ChoiseType::ChatKey : ChoiseType::ChatNormal;
    std::map<int, std::shared_ptr<data::ChatBase>> chats;
    for (const auto& [id, record] : currentChatDatas)
        chats.emplace(id, record);
    const std::vector<int> options(line.selectids().begin(), line.selectids().end());
    // One layer above the chat's own viewer, so that the options cover the chat box. The fallback
    // 81 is the 80 that Init registers the viewer with, plus one.
    const int layer = uiviewerBase.Get() ? uiviewerBase.Get()->currentLayer + 1 : 81;
    CallManager::Instance().CallChoiseViewer(type, chats, options, selected, layer);
}

void ChatManager::SelectChoise(int id) {
    if (!currentchat) {
        engine::Log::Warning("ChatManager: SelectChoise(" + std::to_string(id) + ") with no chat running; ignored");
        return;
    }
    const data::ChatBase& line = *currentchat;
    if (id < 0 || id >= line.selectids_size()) {
        AbortChat("option " + std::to_string(id) + " of choice " + std::to_string(line.id()) + " does not exist");
        return;
    }
    // A "LoopSelect2" choice records nothing, so its options never run out and it can be offered
    // again and again.
    if (line.chattype() != "LoopSelect2") {
        if (!chatSaveData->selectedChoises.Find(line.id())) chatSaveData->selectedChoises.SetValue(line.id(), {});
        chatSaveData->selectedChoises.Find(line.id())->push_back(id);
    }
    std::shared_ptr<data::ChatBase> option = Line(line.selectids(id));
    if (!option) {
        AbortChat("option line " + std::to_string(line.selectids(id)) + " of choice " + std::to_string(line.id()) +
                  " is missing");
        return;
    }
    ShowChat(chatSaveData->currentChatdataName, option->nextid());
}

void ChatManager::AbortChat(const std::string& why) {
    engine::Log::Error("ChatManager: " + why + "; the chat ends");
    lockChat = false;
    // A chat that fails before the module is open has nothing to close, so only its data is reset,
    // and onChatEnded is not raised.
    if (moduleState() == ModuleState::Shutdown) {
        InitChatManager();
        return;
    }
    EndChat();
}

// The single way out of an open chat. m_ending stops the steps below, which call into other
// managers, from ending the same chat a second time. What the end needs to know about the chat is
// copied first, because InitChatManager replaces chatSaveData halfway through.
void ChatManager::EndChat() {
    if (m_ending) return;
    m_ending = true;
    const std::string table = chatSaveData->currentChatdataName;
    const ChatType endedType = chatSaveData->chatType;
    const int endedLine = currentchat ? currentchat->id() : chatSaveData->currentChatNum;

    InputCenter::Instance().btnClick = nullptr;
    if (InputCursor* cursor = InputCursor::Instance.Get()) cursor->SetOriCursor();
    chatSaveData->selectedChoises.Clear();
    // The chat's choices go with it: a key choice left open would keep the music blurred and locked,
    // and a row clicked later would answer a chat that is over.
    if (ChoiseManager::HasInstance())
        for (ChoiseType kind :
             {ChoiseType::ChatNormal, ChoiseType::ChatNormal2, ChoiseType::ChatKey, ChoiseType::Observe})
            if (UIChoise* screen = ChoiseManager::Instance().Screen(kind); screen && screen->isactive)
                ChoiseManager::Instance().CloseChoise(kind);
    // An observation open when its chat ends would carry its badge (and a pending option) into the next.
    if (ObserveManager::HasInstance()) ObserveManager::Instance().ChatEnded();
    // Deferred work belongs to the chat that installed it: a chat that ends early must not hand it on.
    skipEvent = nullptr;
    endCallback = nullptr;
    isEnd = false;
    CallManager& call = CallManager::Instance();
    call.CallFreeDialogOut("-1");
    if (endedType == ChatType::Conversation) call.CallOverMask(0, 1);

    // This one ending keeps the module open and paused: only the chat screen closes, chatSaveData
    // stays, and neither the hub nor the stage is touched. lockChat is dropped first because
    // PauseChat returns while it is set.
    if (table == "GuidanceChat" && endedLine == 11) {
        lockChat = false;
        PauseChat(true, true);
        ResetChatLayer(true);
        if (auto action = closeAction) action();
        CloseScreen(uichat);
        m_ending = false;
        onChatEnded.Invoke(table);
        return;
    }

    ClearExpression(false);
    if (endedType == ChatType::RelationshipMember) {
        RelationshipManager::Instance().PauseMoudle(false);
        RelationshipManager::Instance().OpenModule();
        call.PlayBGM(2);
    }
    lockChat = false;
    // In this order: CloseModule still needs the kind of the ended chat, and AdvanceStage may
    // start the next chat, which must find the data reset and the module shut down.
    CloseModule();
    InitChatManager();

    if (AdvanceStage()) {
        // A stage of cards leaves the player in the hub: no chat follows to carry skip or auto mode on.
        if (moduleState() == ModuleState::Shutdown) call.CallChatFuncSkipAuto(ChatState::Null, true);
    } else {
        call.CallChatFuncSkipAuto(ChatState::Null, true);
        InitChatManager();
        // Tested only after CloseModule, since CanAutoSave requires the hub's module to be in
        // Start.
        if (CanAutoSave(endedType)) {
            const CalendarManager& calendar = CalendarManager::Instance();
            if (!calendar.calendarData || calendar.calendarData->currentDay != SaveManager::kAllClearDay)
                call.CallSaveAuto();
            if (calendar.calendarData && calendar.calendarData->currentStageNum == kNightSlot) call.PlayBGM(2);
        }
        if (UIChatLogView* log = uichatlog.Get()) log->AddLog("", std::string(60, '-'));
    }
    // Cleared before the event is raised, so that a subscriber can start another chat and that
    // chat can end in its turn.
    m_ending = false;
    onChatEnded.Invoke(table);
}

// Finds the next filled slot after the current event, where 0 marks an empty slot. For {5, 0, 7,
// 0, 9} and event 5, slot 0 sets met, slot 1 is passed over and 2 is returned. The result 0 means
// that nothing follows, and met tells whether the event was found at all.
int ChatManager::NextEventSlot(const std::vector<int>& slots, int currentEventId, bool& met) {
    met = false;
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        if (met && slots[slot] != 0) return static_cast<int>(slot);
        if (slots[slot] == currentEventId) met = true;
    }
    return 0;
}

// Returns true only after CallNextStage has been called; each condition that fails leaves the day
// where it is, and EndChat then resets the modes and may save.
bool ChatManager::AdvanceStage() {
    // A trigger event keeps the player in the hub: its conversations start from the hub's cards, and
    // while the cards show no chat's end moves the day on.
    if (BackGroundManager::HasInstance())
        if (const UIBackGround* hub = BackGroundManager::Instance().uiBackGround.Get())
            if (const UIChatPopup* cards = hub->floor1chatPopup.Get(); cards && cards->owner().activeSelf())
                return false;
    CalendarManager& calendar = CalendarManager::Instance();
    if (!calendar.currentCalendar || !calendar.currentEvent || !calendar.calendarData) return false;
    const auto& ids = calendar.currentCalendar->calendareventids();
    const std::vector<int> slots(ids.begin(), ids.end());
    const int current = calendar.currentEvent->id();
    if (slots.size() < 2 || std::find(slots.begin(), slots.end(), current) == slots.end()) return false;
    bool met = false;
    const int taken = NextEventSlot(slots, current, met);
    if (calendar.currentEvent->trigger()) return false;
    bool registered = taken == kNightSlot;
    // The range check keeps the index inside the flags read here: slot 2 looks at isRegister[2] of
    // the current day. A day without a record counts as not registered.
    if (!registered && taken >= 0 && taken < 4)
        if (const CalendarEventSaveData* day =
                calendar.calendarData->calendarEventSaveDatas.Find(calendar.calendarData->currentDay))
            registered = day->isRegister[static_cast<size_t>(taken)];
    if (!registered) return false;
    CallManager::Instance().CallNextStage();
    return true;
}

bool ChatManager::CanAutoSave(ChatType chattype) const {
    if (BackGroundManager::Instance().moduleState() != ModuleState::Start) return false;
    if (GameManager::Instance().isGameOver) return false;
    const CalendarManager& calendar = CalendarManager::Instance();
    if (!calendar.currentEvent) return false;
    // Each event has one kind of chat whose end may save: TV for the event with id 2,
    // PreConversation for the others.
    return calendar.currentEvent->id() == 2 ? chattype == ChatType::TV : chattype == ChatType::PreConversation;
}

// clearWithFade reaches only ClearChatExpression; the filters, the background and the camera are
// reset the same way in both cases.
void ChatManager::ClearExpression(bool clearWithFade) {
    if (UIChatExpression* stage = uichatExpression.Get()) {
        stage->ResetAllFilters();
        stage->ChatBGFade(engine::Color{0, 0, 0, 0}, 0, 0);
        stage->ChatBGChange(1);
        stage->ClearChatExpression(clearWithFade);
        stage->ChatBGHide(false);
    }
    if (CameraManager::HasInstance()) {
        CameraManager::Instance().CameraStopMove();
        CameraManager::Instance().CameraReset(false);
    }
}

void ChatManager::LoadChat(std::shared_ptr<ChatSaveData> saveData) {
    if (!saveData) return;
    // The name comes from a save and is used to fetch a table, so it is checked before
    // chatSaveData is replaced; a refused save leaves the current chat as it was.
    if (!engine::Paths::SafeName(saveData->currentChatdataName)) {
        engine::Log::Error("ChatManager: saved chat table name '" + saveData->currentChatdataName +
                           "' is not a plain name; the saved chat is not restored");
        return;
    }
    chatSaveData = saveData;
    // Read before StartChat, which sets the module running, so that a chat loaded into a paused
    // module can be paused again at the end.
    const ModuleState state = moduleState();
    if (!saveData->currentChatNums.empty()) {
        std::vector<int> nums = saveData->currentChatNums;
        nums.insert(nums.begin(), saveData->currentChatNum);
        StartChat(saveData->chatType, saveData->currentChatdataName, nums);
    } else {
        StartChat(saveData->chatType, saveData->currentChatdataName, saveData->currentChatNum);
    }
    if (state == ModuleState::Pause) PauseChat(true, true);
}

void ChatManager::HideChat(bool hide) {
    if (UIChat* screen = uichat.Get()) screen->ShowChatBox(!hide);
}

void ChatManager::SetChatOver() {
    if (UIChatExpression* stage = uichatExpression.Get()) {
        stage->SetOverMask(true);
        stage->ChatBGHide(true);
    }
    if (UIChat* screen = uichat.Get()) screen->HideOteherInterface(false);
}

// Undoes SetChatOver and puts both viewers back on their own layers. The buttons around the chat
// box come back only if ctrlOtherInterface is set.
void ChatManager::ResetChatLayer(bool ctrlOtherInterface) {
    if (UIChatExpression* stage = uichatExpression.Get()) {
        stage->SetOverMask(false);
        stage->ChatBGHide(false);
    }
    if (ctrlOtherInterface)
        if (UIChat* screen = uichat.Get()) screen->HideOteherInterface(true);
    if (UIViewer* viewer = uiviewerBase.Get()) viewer->ResetLayerOrder();
    if (UIViewer* viewer = uiviewerChatExpression.Get()) viewer->ResetLayerOrder();
}

// Sets the kind together with the look that belongs to it. HideOteherInterface takes true for
// showing the buttons and false for hiding them.
void ChatManager::ChangeChatType(ChatType chattype) {
    chatSaveData->chatType = chattype;
    UIChat* screen = uichat.Get();
    UIViewer* viewer = uiviewerBase.Get();
    if (HidesInterface(chattype)) {
        if (screen) screen->HideOteherInterface(false);
        if (viewer) viewer->SetTopSortingOrder();
    } else {
        if (screen) screen->HideOteherInterface(true);
        if (viewer) viewer->RaiseSortingOrder();
    }
}

void ChatManager::CallPopup(const std::shared_ptr<data::CalendarsEvents>& calendarevent) {
    if (calendarevent) PopupManager::Instance().SetChatPopup(*calendarevent);
}

// Routines run before tweens in a frame, so the line that the click sped up completes in the tween
// phase after the first wait: the repeat advances once the line reads finished (or the chat moved on).
engine::Routine ChatManager::IE_SkipRepeat() {
    // The manager can be cleared during either wait, so the routine keeps a weak pointer, does not
    // touch `this` after the first wait, and locks the pointer again before it goes on.
    const std::weak_ptr<ChatManager> watched = Watch();
    co_await engine::WaitFrames(1);
    // The predicate refers to the frame's `watched` instead of copying it: g++ 12 destroys a temporary's
    // captures twice in a co_await expression, which would release the manager's control block early.
    co_await engine::WaitUntil([w = &watched] {
        const std::shared_ptr<ChatManager> chat = w->lock();
        if (!chat) return true;
        const UIChat* screen = chat->uichat.Get();
        return !screen || screen->isFinishedCurrentChat || chat->moduleState() != ModuleState::Start;
    });
    const std::shared_ptr<ChatManager> chat = watched.lock();
    if (!chat) co_return; // game over cleared the manager while the repeat waited
    // The lock is released only after the advance, so that this call of SkipChat cannot start
    // another repeat itself.
    chat->SkipChat();
    chat->ielock = false;
}

} // namespace game
