#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/routine/Routine.h"
#include "framework/modules/ModuleManagerBase.h"
#include "proto/DataRecords.pb.h"
#include "stage/chat/ChatType.h"
#include "stage/chat/UIChat.h"
#include "stage/chat/UIChatLogView.h"
#include "stage/chat/UIChatQuestion.h"
#include "stage/presenter/UIChatExpression.h"

namespace game {

// The running chat's saved state.
struct ChatSaveData {
    std::string currentChatdataName;
    std::vector<int> currentChatNums;
    int currentChatNum = 0;
    ChatType chatType = ChatType::TV;
    engine::OrderedMap<int, std::vector<int>> selectedChoises;
};

// ChatManager: plays one chat, a run of script lines of one chat table, on the chat screen (layer 80)
// in front of the stage (layer 20).
// - The advance (SkipChat) works only in state Start. On a typing line it completes the typing; in skip
//   mode the advance repeats one frame later (at most one repeat pending). On a finished line it runs
//   skipEvent instead when one is set, passes the last line (endCallback, observation return or
//   EndChat), moves to the next line, or offers a choice and pauses.
// - A choice line offered before in this chat is re-offered with the options already taken and
//   without retyping, passed once every option is taken; "LoopSelect2" is retyped and offered afresh.
// - PauseChat is refused while lockChat is set or the module is shut down.
// - EndChat advances the day's stage when the calendar says the next slot is ready; otherwise it
//   switches skip and auto off and saves automatically after the stage's pre-conversation.
// - Every end of a chat forgets endCallback, isEnd and skipEvent, so a chat that ends early (back
//   button, guidance exit) never leaves its deferred work to the next chat.
// - A line, option or table missing from the data ends the chat with a logged error; a saved table name
//   that is not a plain file name is refused on load.
class ChatManager : public ModuleManagerBase<ChatManager> {
public:
    Ref<UIChat> uichat;
    Ref<UIChatLogView> uichatlog;
    Ref<UIChatQuestion> uichatQuestion; // opened by nothing in the game
    Ref<UIViewer> uiviewerChatExpression;
    Ref<UIChatExpression> uichatExpression;
    std::shared_ptr<data::ChatBase> currentchat;
    engine::OrderedMap<int, std::shared_ptr<data::ChatBase>> currentChatDatas;
    bool skipState = false;
    bool autoState = false;
    std::function<void()> skipEvent;
    std::function<void()> endCallback;
    bool isEnd = false;
    std::shared_ptr<ChatSaveData> chatSaveData = std::make_shared<ChatSaveData>();
    engine::OrderedMap<std::string, std::vector<int>> hideNotebookPopupPart;
    std::vector<int> thinkselfTimes;
    bool lockChat = false;
    bool ielock = false;

    // Heard after every end of a chat, with the table that ended (tests and tools).
    engine::Event<const std::string&> onChatEnded;

    void Init(ModuleType type) override;
    void OpenModule() override;
    void CloseModule() override;
    void InitChatManager();
    void InitHideNotebookPopupPart();

    // One start: the chat at line `num`. A given endCallback (and isend) replaces the stored ones.
    void StartChat(ChatType chattype, const std::string& dataName, int num, std::function<void()> endCallback = {},
                   bool isend = false);
    // Several starts of one table, played one after another; the chat ends after the last one.
    void StartChat(ChatType chattype, const std::string& dataName, std::vector<int> nums);
    // Shows line `num` of table `dataName`; without runInstructions its text shows whole and its
    // instructions do not run (the return to a line already shown).
    void ShowChat(const std::string& dataName, int num, bool runInstructions = true);
    void PauseChat(bool pause, bool stopSkip);
    void SkipChat();
    void SelectChoise(int id);
    void EndChat();
    void ClearExpression(bool clearWithFade);
    bool CanAutoSave(ChatType chattype) const;
    void LoadChat(std::shared_ptr<ChatSaveData> saveData);
    void HideChat(bool hide);
    void SetChatOver();
    void ResetChatLayer(bool ctrlOtherInterface);
    void ChangeChatType(ChatType chattype);
    void CallPopup(const std::shared_ptr<data::CalendarsEvents>& calendarevent);

    // The line `id` of the current table; nullptr when the table has none.
    std::shared_ptr<data::ChatBase> Line(int id) const;

    // The event slot the stage advance would take after a chat of event `currentEventId` on a day
    // whose slots are `slots` (0 = empty): the first non-empty slot after the current event, or 0.
    // `met` tells whether the current event was found among the slots at all.
    static int NextEventSlot(const std::vector<int>& slots, int currentEventId, bool& met);

private:
    // The steps of SkipChat.
    void FinishTyping(UIChat& screen);
    void PassLastLine();
    void MoveToNextLine(UIChat& screen, const data::ChatBase& line);
    bool PassTakenChoice(UIChat& screen, const std::shared_ptr<data::ChatBase>& choice, std::vector<int> selected);
    void OfferLineChoice(UIChat& screen, const data::ChatBase& line);
    void OfferChoise(const data::ChatBase& line, const std::vector<int>& selected);
    // Logs why the chat cannot go on and ends it.
    void AbortChat(const std::string& why);
    // The stage-advance half of EndChat; true when the next stage was loaded.
    bool AdvanceStage();
    static engine::Routine IE_SkipRepeat(); // ends with the manager that started it

    engine::Event<>::Token m_clickToken = 0;
    bool m_ending = false; // inside EndChat: a nested end (a callback ending the chat again) is ignored
};

} // namespace game
