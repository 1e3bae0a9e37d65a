/*
 * Carries one observation from its opening to the sub-chat it leads to. ObserveOpen copies the
 * record into observeData and shows the badge; a click on it runs BadgeClick and OfferChoise, and
 * the chosen index comes back through SelectChoise. SelectChoise and ObserveOver both end in
 * RunSubChat, which leaves a hook on the chat manager instead of starting the sub-chat at once.
 * currentobserveID says which record the choice belongs to, so it must be set before OfferChoise
 * or SelectChoise runs. SetData can replace the whole observeData object.
 */
#include "story/choice/ObserveManager.h"

#include <map>

#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "framework/data/CustomDataManager.h"
#include "framework/data/DataManager.h"
#include "framework/ui/UIButtonChoose.h"
#include "stage/chat/ChatManager.h"
#include "stage/chat/UIChat.h"
#include "stage/dialog/DialogManager.h"
#include "stage/presenter/UIChatExpression.h"
#include "story/choice/ChoiseType.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

// Null means either that there is no chat manager or that it has no stage attached, so callers
// test the result.
UIChatExpression* Stage() {
    return ChatManager::HasInstance() ? ChatManager::Instance().uichatExpression.Get() : nullptr;
}

void ShowDialog(bool shown) {
    if (!DialogManager::HasInstance()) return;
    if (UIDialog* dialog = DialogManager::Instance().uidialog.Get()) {
        if (shown)
            dialog->OpenUIBase();
        else
            dialog->CloseUIBase();
    }
}

void SetBlur(float value) {
    if (UIChatExpression* stage = Stage()) stage->SetBGBlur(value);
}

void PauseTheChat(bool pause) {
    if (ChatManager::HasInstance()) ChatManager::Instance().PauseChat(pause, true);
}

// Null without a chat manager; SelectChoise and ObserveOver then leave the stored return place as
// it was.
std::shared_ptr<ChatSaveData> SavedChat() {
    return ChatManager::HasInstance() ? ChatManager::Instance().chatSaveData : nullptr;
}

} // namespace

// Starts from an empty ObserveData, so options recorded before a second Init are gone. Record
// finds nothing until chatObserve is set here.
void ObserveManager::Init(ModuleType type) {
    observeData = std::make_shared<ObserveData>();
    ModuleBase::Init(type);
    chatObserve = DataManager<data::ChatObserveID>::GetDictionary();
    OpenModule();
}

// Gives null in three cases: the dictionary is not loaded, the id is absent, or its entry holds an
// empty pointer. chatObserve owns the record, so the pointer must not be kept beyond the
// dictionary.
const data::ChatObserveID* ObserveManager::Record(int id) const {
    if (!chatObserve) return nullptr;
    const std::shared_ptr<data::ChatObserveID>* record = chatObserve->Find(id);
    return record && *record ? record->get() : nullptr;
}

// The result is an index into the record's option list, not a chat line id. SelectChoise stores
// indexes from 0 up, which leaves -1 free for "nothing recorded".
int ObserveManager::TakenOption(int id) const {
    const int* taken = observeData ? observeData->observeChoises.Find(id) : nullptr;
    return taken ? *taken : -1;
}

bool ObserveManager::LoadTable(const data::ChatObserveID& record) {
    const std::string& name = record.title();
    std::shared_ptr<DataTable<data::ChatBase>> table;
    // A name that fails the check is never looked up; the table stays null and shares the error
    // below with a missing one.
    if (engine::Paths::SafeName(name)) table = CustomDataManager<data::ChatBase>::GetDataDictionary(name);
    if (!table) {
        engine::Log::Error("ObserveManager: observation " + std::to_string(record.id()) + " names chat table '" + name +
                           "', which does not exist; it does not open");
        return false;
    }
    // Reached only with a table in hand, so a failed load leaves the rows of the previous
    // observation in place.
    chatobserveContent = *table;
    return true;
}

void ObserveManager::ObserveOpen(int id) {
    if (!observeData) observeData = std::make_shared<ObserveData>();
    // Returns before the id, table name or rows change, so the option already under way keeps its
    // own data.
    if (observeData->choiseState) return;
    const data::ChatObserveID* record = Record(id);
    if (!record) {
        engine::Log::Error("ObserveManager: no observation " + std::to_string(id) + "; nothing opens");
        return;
    }
    // Loading comes before the first write to observeData: if the table is missing, no half-open
    // observation is left behind.
    if (!LoadTable(*record)) return;
    observeData->id = id;
    observeData->state = true;
    observeData->observeDataName = record->title();
    observeData->characterID = record->characterid();
    ShowBadge(true);
    currentobserveID = id;
}

void ObserveManager::ShowBadge(bool shown) {
    UIChat* screen = ChatManager::HasInstance() ? ChatManager::Instance().uichat.Get() : nullptr;
    UIItem* badge = screen ? screen->uichatObservePopup.Get() : nullptr;
    if (!badge) return;
    badge->owner().SetActive(shown);
    if (!shown) return;
    // The handler looks the manager up at click time instead of holding a pointer to it. Hiding
    // the badge leaves the handler set; BadgeClick checks the state itself.
    if (auto* button = dynamic_cast<UIButtonChoose*>(badge))
        button->action = [] {
            if (ObserveManager::HasInstance()) ObserveManager::Instance().BadgeClick();
        };
}

void ObserveManager::BadgeClick() {
    if (!observeData || !observeData->state || !ChatManager::HasInstance()) return;
    ChatManager& chat = ChatManager::Instance();
    UIChat* screen = chat.uichat.Get();
    const engine::Canvas* box = screen ? screen->chatRoot.Get() : nullptr;
    if (!box || !box->enabled()) return;
    ShowDialog(false);
    if (observeData->characterID != 0) SetBlur(kBlur);
    // state passed the test at the top, so this pauses.
    chat.PauseChat(observeData->state, true);
    // Character 0 stands for "no character": nobody is brought forward.
    if (observeData->characterID != 0)
        if (UIChatExpression* stage = Stage())
            stage->CharaExpMove(std::to_string(observeData->characterID), kFrontPoint, "direct", "", 1000);
    OfferChoise();
}

void ObserveManager::OfferChoise() {
    const data::ChatObserveID* record = Record(currentobserveID);
    if (!record) return;
    std::map<int, std::shared_ptr<data::ChatBase>> chats;
    for (const auto& [id, line] : chatobserveContent)
        chats.emplace(id, line);
    const std::vector<int> options(record->observechoiseids().begin(), record->observechoiseids().end());
    const UIViewer* viewer = ChatManager::HasInstance() ? ChatManager::Instance().uiviewerBase.Get() : nullptr;
    // A viewer on layer 12 puts the choice on 13; without a viewer the fixed layer is used.
    const int layer = viewer ? viewer->currentLayer + 1 : 81;
    CallManager::Instance().CallChoiseViewer(ChoiseType::Observe, chats, options, {}, layer);
}

void ObserveManager::SelectChoise(int selectid) {
    if (!observeData) return;
    const data::ChatObserveID* record = Record(currentobserveID);
    // selectid is a position in the option list. With options {10, 20}, 0 and 1 pass, while 2 and
    // -1 are logged.
    if (!record || selectid < 0 || selectid >= record->observechoiseids_size()) {
        engine::Log::Error("ObserveManager: observation " + std::to_string(currentobserveID) + " has no option " +
                           std::to_string(selectid) + "; the chat goes on");
        // If choiseState stayed set, ObserveOpen would refuse the next observation.
        observeData->choiseState = false;
        observeData->selectedID = -1;
        ObserveClose();
        return;
    }
    // The place to return to is taken now, because the sub-chat will overwrite the current table
    // and line with its own.
    if (const std::shared_ptr<ChatSaveData> chat = SavedChat()) {
        observeData->oriChatName = chat->currentChatdataName;
        observeData->oriChatNum = chat->currentChatNum;
        observeData->oriChatType = chat->chatType;
    }
    observeData->selectedID = selectid;
    const int first = record->observechoiseids(selectid);
    // The option looked at last counts.
    observeData->observeChoises.SetValue(currentobserveID, selectid);
    ObserveClose();
    // The chat ended while the camera came back: the option stays recorded, no sub-chat waits for a
    // chat that is over.
    if (!ChatManager::HasInstance() || ChatManager::Instance().moduleState() == ModuleState::Shutdown) {
        // SetData reads a selectedID other than -1 as an option still waiting, so a save made
        // after this must not carry one.
        observeData->selectedID = -1;
        observeData->choiseState = false;
        return;
    }
    RunSubChat(observeData->observeDataName, first);
}

void ObserveManager::RunSubChat(const std::string& table, int line) {
    if (!ChatManager::HasInstance()) return;
    std::shared_ptr<ObserveData> data = observeData;
    // There is one hook, so a later call replaces a sub-chat still waiting. The captures are
    // copies because the hook runs after this call has returned.
    ChatManager::Instance().skipEvent = [data, table, line] {
        // The hook goes first: the sub-chat's first line may set one of its own.
        ChatManager::Instance().skipEvent = nullptr;
        data->selectedID = -1;
        data->choiseState = false;
        // The sub-chat runs as a conversation whatever the chat before it was; that chat's kind is
        // kept in oriChatType.
        CallManager::Instance().CallChat(ChatType::Conversation, table, line, nullptr, false);
    };
}

// The state test keeps a second close from resuming a chat that something else has paused.
void ObserveManager::ObserveClose() {
    if (!observeData || !observeData->state) return;
    ShowDialog(true);
    SetBlur(0);
    // Cleared before the chat resumes, so a ChatEnded that arrives during the resume finds no open
    // observation to undo.
    observeData->state = false;
    ShowBadge(false);
    PauseTheChat(false);
}

void ObserveManager::ObserveOver(int id) {
    if (!observeData) return;
    if (const std::shared_ptr<ChatSaveData> chat = SavedChat()) {
        observeData->oriChatName = chat->currentChatdataName;
        observeData->oriChatNum = chat->currentChatNum;
        observeData->oriChatType = chat->chatType;
    }
    const int taken = TakenOption(id);
    if (taken < 0) return;
    // Erased before the checks below, so the option is used up even when the record has no line
    // for it, and a repeated call stops at the test above.
    observeData->observeChoises.Erase(id);
    const data::ChatObserveID* record = Record(id);
    if (!record || taken >= record->observeoverids_size()) {
        engine::Log::Error("ObserveManager: observation " + std::to_string(id) + " has no continuation for option " +
                           std::to_string(taken) + "; the chat goes on");
        return;
    }
    if (!engine::Paths::SafeName(record->title())) {
        engine::Log::Error("ObserveManager: observation " + std::to_string(id) + " names chat table '" +
                           record->title() + "', which is not a plain name; the chat goes on");
        return;
    }
    // The continuation runs in this observation's table, whichever observation was opened since.
    observeData->observeDataName = record->title();
    RunSubChat(record->title(), record->observeoverids(taken));
}

// Unlike ObserveClose, this neither reopens the dialog nor resumes the chat, since the chat is
// over. A waiting option is dropped even when no observation is open, but the recorded options
// stay.
void ObserveManager::ChatEnded() {
    if (!observeData) return;
    observeData->selectedID = -1;
    observeData->choiseState = false;
    if (!observeData->state) return;
    SetBlur(0);
    observeData->state = false;
    ShowBadge(false);
}

void ObserveManager::SetData(std::shared_ptr<ObserveData> saved) {
    if (!saved) return;
    if (!observeData) observeData = std::make_shared<ObserveData>();
    // The recorded options survive every kind of restore: a later ObserveOver needs them.
    observeData->observeChoises = saved->observeChoises;
    const data::ChatObserveID* record = Record(saved->id);
    // An open or waiting observation needs its record, and the saved table name must be that
    // record's title. Otherwise only the recorded options have been restored.
    if (saved->state || saved->selectedID != -1) {
        if (!record || record->title() != saved->observeDataName) {
            engine::Log::Error("ObserveManager: the saved observation " + std::to_string(saved->id) + " with table '" +
                               saved->observeDataName + "' has no such record; it is not restored");
            return;
        }
    }
    if (saved->state) {
        currentobserveID = saved->id;
        ObserveOpen(saved->id);
        // ObserveOpen may have refused, so its result is read from state. The choice is offered
        // directly because BadgeClick would do nothing with the chat box hidden.
        if (saved->choiseState && observeData->state) {
            PauseTheChat(true);
            OfferChoise();
        }
        return;
    }
    // SelectChoise reads currentobserveID and observeDataName, so both are set before it is
    // replayed. It takes the return place from the chat running now, when there is one, not from
    // the saved fields.
    if (saved->selectedID != -1) {
        currentobserveID = saved->id;
        observeData->id = saved->id;
        observeData->observeDataName = saved->observeDataName;
        if (!LoadTable(*record)) return;
        SelectChoise(saved->selectedID);
        return;
    }
    // This is the caller's own object, not a copy: the clearing below changes it, and it then
    // becomes observeData.
    std::shared_ptr<ObserveData> adopted = saved;
    const bool tableKnown = !adopted->observeDataName.empty() && record && record->title() == adopted->observeDataName;
    const bool returnSafe = engine::Paths::SafeName(adopted->oriChatName) &&
                            CustomDataManager<data::ChatBase>::GetDataDictionary(adopted->oriChatName) != nullptr;
    // A record that names no observation table passes unchecked. One that does needs both ends:
    // its own table, to run in, and the return table, to come back to.
    if (!adopted->observeDataName.empty() && (!tableKnown || !returnSafe)) {
        engine::Log::Error("ObserveManager: the saved observation table '" + adopted->observeDataName +
                           "' or return table '" + adopted->oriChatName +
                           "' is not known; the observation part is dropped");
        adopted->observeDataName.clear();
        adopted->oriChatName.clear();
        adopted->oriChatNum = 0;
    }
    adopted->observeChoises = observeData->observeChoises;
    observeData = adopted;
    currentobserveID = adopted->id;
}

} // namespace game
