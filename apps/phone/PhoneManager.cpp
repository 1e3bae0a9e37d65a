/*
 * Runs the phone's message threads, one per character, and the three screens that show them.
 * CallMessage records a line and delivers it, then a timer for that character works out the
 * following line: a contact's line goes back into CallMessage, while the player's own line waits
 * in AwaitReply for the reply and send steps. A choice line halts its thread until SelectChoise
 * picks an option. RunRecordedLines runs the instructions of recorded lines while their
 * conversation is open, with linesRun marking how far it got. Threads, unread counts and the open
 * conversation are saved; timers are started again on load.
 */
#include "apps/phone/PhoneManager.h"

#include <algorithm>
#include <utility>

#include "apps/hub/BackGroundManager.h"
#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "framework/data/CustomDataManager.h"
#include "framework/data/DataManager.h"
#include "framework/input/InputCenter.h"
#include "framework/modules/ModuleScreens.h"
#include "framework/modules/MonoCenter.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/UIButtonChoose.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "stage/chat/ChatManager.h"
#include "stage/chat/UIChat.h"
#include "story/characters/CharacterBase.h"
#include "story/characters/CharacterManager.h"
#include "story/choice/ChoiseManager.h"
#include "story/script/CallManager.h"
#include "story/script/TextInstruction.h"

namespace game {
namespace {

constexpr const char* kEscName = "Phone";
constexpr int kPhoneRingSFX = 18;
constexpr int kMaxUnread = 99999;
constexpr engine::Vec2 kViewRest = {-150.0f, 15.0f};
constexpr float kViewSlide = 0.25f;

// False when the manager is gone, so a waiting timer leaves its pause loop and ends at its next
// check of the weak pointer.
bool Paused(const std::weak_ptr<PhoneManager>& watched) {
    const std::shared_ptr<PhoneManager> phone = watched.lock();
    return phone && phone->moduleState() == ModuleState::Pause;
}

// Null when the list screen is gone or has no row for the character; callers test for both at
// once.
UIPhoneBookItem* RowOf(const PhoneManager& phone, int character) {
    const UIPhoneBook* book = phone.uiphonebook.Get();
    return book ? book->Row(character) : nullptr;
}

} // namespace

void PhoneManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    characterInforms.Clear();
    characterMsgs.Clear();
    popCount = 0;
    uiviewerBase = Ref<UIViewer>(RegisterUIViewer(19, "Phone", 2, true));
    uiphoneBG = AddScreen<UIPhoneBG>(uiviewerBase.Get(), "Phone/UIPhoneBG", 0);
    uiphonebook = AddScreen<UIPhoneBook>(uiviewerBase.Get(), "Phone/UIPhoneBook", 1);
    uiphonemsg = AddScreen<UIPhoneMsg>(uiviewerBase.Get(), "Phone/UIPhoneMsg", 2);
    // The base version is called on purpose: PhoneManager::CloseModule would also open the hub and
    // switch the settings popup on, which must not happen during set-up.
    ModuleBase::CloseModule();
    CloseScreen(uiphonemsg);
    CloseScreen(uiphonebook);
    CloseScreen(uiphoneBG);
    if (UIPhoneBook* book = uiphonebook.Get()) book->cursorType = InputCursorType::Phone;
    if (UIPhoneMsg* view = uiphonemsg.Get()) {
        view->cursorType = InputCursorType::Phone;
        if (UIButtonChoose* back = view->backButton.Get())
            back->action = [] {
                if (UIPhoneMsg* v = PhoneManager::Instance().uiphonemsg.Get()) v->CloseUIBase();
            };
    }
}

// Opens on the contact list, with any conversation closed. The settings popup is hidden and locked
// and the hub is closed for as long as the phone is up; CloseModule undoes both.
void PhoneManager::OpenModule() {
    ModuleBase::OpenModule();
    UIGameSettingPopup::SetActive(false);
    UIGameSettingPopup::settingLock = true;
    OpenScreen(uiphonebook);
    CloseScreen(uiphonemsg);
    OpenScreen(uiphoneBG);
    if (BackGroundManager::HasInstance()) BackGroundManager::Instance().CloseModule();
}

void PhoneManager::CloseModule() {
    // Drops the pad's highlight, so that the next opening starts with no row chosen.
    if (UIPhoneBook* book = uiphonebook.Get())
        if (ButtonsManagerPhone* pad = book->btnsMgrPhoneBook.Get()) pad->currentBtn.Reset();
    UIPhoneBG* frame = uiphoneBG.Get();
    engine::Transform* virtualCursor = frame ? frame->virMouse.Get() : nullptr;
    if (!engine::Cursor::visible()) {
        engine::Cursor::visible(true);
        if (virtualCursor) virtualCursor->owner().SetActive(false);
    }
    if (InputCenter::HasInstance()) InputCenter::Instance().DelectEscEvent(kEscName);
    // In popup mode the hub stays closed. This reads isPhonePopup, so PopupEnd, which clears the
    // flag, has to run after CloseModule.
    if (!isPhonePopup && BackGroundManager::HasInstance()) BackGroundManager::Instance().OpenModule();
    ModuleBase::CloseModule();
    UIGameSettingPopup::settingLock = false;
    UIGameSettingPopup::SetActive(true);
    CloseScreen(uiphonemsg);
    CloseScreen(uiphonebook);
    CloseScreen(uiphoneBG);
    // The same check as above, for a cursor that was hidden during the steps between.
    if (!engine::Cursor::visible()) {
        engine::Cursor::visible(true);
        if (virtualCursor) virtualCursor->owner().SetActive(false);
    }
}

// The character whose conversation is on screen, or -1. Much of the class uses this to decide
// between showing something now and leaving it for ShowPhoneMsg.
int PhoneManager::OpenConversation() const {
    const UIPhoneMsg* view = uiphonemsg.Get();
    if (!view || !view->isactive || !view->currentChara) return -1;
    return view->currentChara->characterID;
}

bool PhoneManager::TimerRunning(int character) const {
    const auto it = m_timers.find(character);
    // An entry alone proves nothing: a timer that finds no next line ends without erasing itself,
    // so the routine is asked as well.
    return it != m_timers.end() && engine::Routines::IsRunning(it->second);
}

// Looks in three places: the contacts already used here, the character manager, then the data
// record, from which a new object is built. The result is kept, so later calls return the same
// object; a failure is not kept and is looked up again next time.
std::shared_ptr<CharacterBase> PhoneManager::Contact(int character) {
    if (auto it = m_contacts.find(character); it != m_contacts.end() && it->second) return it->second;
    std::shared_ptr<CharacterBase> chara;
    if (CharacterManager::HasInstance())
        if (const std::shared_ptr<CharacterBase>* held = CharacterManager::Instance().characterBases.Find(character))
            chara = *held;
    if (!chara)
        if (std::shared_ptr<data::Characters> record = DataManager<data::Characters>::GetData(character))
            chara = std::make_shared<CharacterBase>(record);
    if (!chara) {
        engine::Log::Warning("PhoneManager: no character " + std::to_string(character));
        return nullptr;
    }
    m_contacts[character] = chara;
    return chara;
}

// An "End" line is last whatever its next id, a "Normal" line only with next id -1. Any other type
// is a choice and never last, even with -1, because its options lead on.
bool PhoneManager::IsLastLine(const data::ChatBase& line) {
    return line.chattype() == "End" || (line.chattype() == "Normal" && line.nextid() == -1);
}

// Not a plain lookup: a missing line also stops the thread, so callers only need to return on
// null.
std::shared_ptr<data::ChatBase> PhoneManager::ThreadLine(CharacterChatInfo& thread, int id) {
    std::shared_ptr<data::ChatBase> line = CustomDataManager<data::ChatBase>::GetData(thread.chatDataname, id);
    if (!line) {
        engine::Log::Error("PhoneManager: table '" + thread.chatDataname + "' has no line " + std::to_string(id) +
                           "; the thread of character " + std::to_string(thread.characterID) + " stops");
        StopThread(thread);
    }
    return line;
}

// Clearing linkState also keeps LoadData from starting a timer for this thread, and the close
// button comes back so that a popup conversation can be left.
void PhoneManager::StopThread(CharacterChatInfo& thread) {
    thread.linkState = false;
    thread.isReplying = false;
    ShowCloseButton(true);
}

void PhoneManager::ShowCloseButton(bool show) {
    if (UIPhoneBG* frame = uiphoneBG.Get()) frame->ShowClose(show);
}

void PhoneManager::SetScrollHeight(float value) {
    if (UIPhoneMsg* view = uiphonemsg.Get()) view->SetScrollAreaHeight(value);
}

// Recording and delivering.

CharacterChatInfo& PhoneManager::AddPhoneBookCharacter(const std::shared_ptr<CharacterBase>& chara,
                                                       const std::string& dataName, int num) {
    const int id = chara->characterID;
    CharacterChatInfo* thread = characterInforms.Find(id);
    if (!thread) {
        CharacterChatInfo made;
        made.characterID = id;
        made.chatDataname = dataName;
        characterInforms.SetValue(id, made);
        // Looked up again because the caller needs a reference to the stored entry, not to the
        // local one.
        thread = characterInforms.Find(id);
    } else if (thread->chatDataname != dataName) {
        // A thread keeps the table it began with, as its recorded ids refer to that table. The new
        // number is then looked up in the old table too.
        engine::Log::Warning("PhoneManager: character " + std::to_string(id) + " keeps table '" + thread->chatDataname +
                             "'; a start named '" + dataName + "'");
    }
    m_contacts[id] = chara;
    thread->linkState = true;
    thread->msgIDRecord.push_back(num);
    thread->currentChatID = num;
    return *thread;
}

// The entry point for every new line. With state false the line is delivered and the timer
// started; with state true, used for a picked option, the line is recorded without a bubble and
// the line after it goes straight to the send bar.
void PhoneManager::CallMessage(const std::shared_ptr<CharacterBase>& chara, const std::string& dataName, int num,
                               bool state) {
    if (!chara) {
        engine::Log::Warning("PhoneManager: a message with no character is dropped");
        return;
    }
    const int id = chara->characterID;
    // At most one timer runs per character, so a pending one gives way to this line before
    // anything is recorded.
    StopTimer(id);
    phoneMessageNextid = -1;
    if (CharacterChatInfo* known = characterInforms.Find(id); known && known->loopSelectDic.Contains(num)) {
        // A choice line offered before in this thread: offered again, with nothing recorded twice.
        m_contacts[id] = chara;
        known->linkState = true;
        known->currentChatID = num;
        known->isReplying = true;
        ActiveReplyButton(*known);
        return;
    }
    CharacterChatInfo& thread = AddPhoneBookCharacter(chara, dataName, num);
    if (!ThreadLine(thread, num)) {
        // Takes back the id that was just recorded, so that the history holds no line without
        // data, and keeps linesRun within the shortened list: with 4 records left, a linesRun of 5
        // becomes 4.
        thread.msgIDRecord.pop_back();
        if (thread.linesRun > static_cast<int>(thread.msgIDRecord.size()))
            thread.linesRun = static_cast<int>(thread.msgIDRecord.size());
        return;
    }
    if (!state) {
        AddMsg(thread, num);
        StartTimer(id);
        return;
    }
    // The instructions run before CheckNext, so their effects are in place when the thread moves
    // on or offers a choice.
    RunRecordedLines(thread);
    const int next = CheckNext(thread);
    if (next == -1) return;
    if (UIPhoneMsg* view = uiphonemsg.Get()) view->SetInputView(kSelfTyping);
    SendBySelf(id, next);
    if (UIPhoneMsg* view = uiphonemsg.Get()) view->ShowReply(false);
    SetScrollHeight(kScrollWhileSending);
}

// Updates the row's preview in either case. With the conversation open the bubble appears and the
// instructions run at once; otherwise the line counts as one unread, and its instructions wait
// until ShowPhoneMsg opens the conversation.
void PhoneManager::AddMsg(CharacterChatInfo& thread, int num) {
    const int id = thread.characterID;
    const std::shared_ptr<data::ChatBase> line = CustomDataManager<data::ChatBase>::GetData(thread.chatDataname, num);
    if (UIPhoneBook* book = uiphonebook.Get(); book && line) book->AddPhoneBookItem(Contact(id), *line, false);
    if (OpenConversation() == id) {
        if (UIPhoneMsg* view = uiphonemsg.Get()) view->ADDMsg(num, false);
        RunRecordedLines(thread);
    } else {
        SetPhonePopupValue(id, 1);
    }
}

void PhoneManager::RunRecordedLines(CharacterChatInfo& thread) {
    if (OpenConversation() != thread.characterID) return;
    const int records = static_cast<int>(thread.msgIDRecord.size());
    thread.linesRun = std::clamp(thread.linesRun, 0, records);
    while (thread.linesRun < records) {
        // Advanced before the instructions run, so a nested call to this method cannot run the
        // same line twice.
        const int index = thread.linesRun++;
        const int num = thread.msgIDRecord[static_cast<size_t>(index)];
        const std::shared_ptr<data::ChatBase> line =
            CustomDataManager<data::ChatBase>::GetData(thread.chatDataname, num);
        if (!line) continue;
        // phoneMessageNextid is shared by all threads. It is emptied so that a value found
        // afterwards must come from this line, then put back for whoever set it. With 5 records
        // and linesRun 3, indexes 3 and 4 run, but only index 4 may set the jump.
        const int before = phoneMessageNextid;
        phoneMessageNextid = -1;
        (void)TextInstruction::ContentAnalysis(*line, true, ModuleType::Phone);
        // A passing flag check jumps this thread, and only from its newest line.
        if (phoneMessageNextid != -1 && index == records - 1) thread.jumpID = phoneMessageNextid;
        phoneMessageNextid = before;
        if (!characterInforms.Find(thread.characterID)) return; // an instruction cleared the phone
    }
}

// Returns the id of the line to deliver next, or -1 when the thread has nothing to send by itself:
// it ended, broke off or waits for a choice. It changes the thread as it does so, hence one call
// per step.
int PhoneManager::CheckNext(CharacterChatInfo& thread) {
    const std::shared_ptr<data::ChatBase> line = ThreadLine(thread, thread.currentChatID);
    if (!line) return -1;
    if (IsLastLine(*line)) {
        // Messages queued behind this conversation go out first, oldest first, and the thread ends
        // only when none is left.
        if (!thread.newMsgs.empty()) {
            const int queued = thread.newMsgs.front();
            thread.newMsgs.erase(thread.newMsgs.begin());
            return queued;
        }
        thread.linkState = false;
        ShowCloseButton(true);
        return -1;
    }
    if (line->chattype() != "Normal") {
        // Even an empty entry matters: it marks the line as offered, which is what CallMessage
        // tests to offer it again without recording it twice. An existing entry is kept because it
        // holds the options already taken.
        if (!thread.loopSelectDic.Contains(thread.currentChatID))
            thread.loopSelectDic.SetValue(thread.currentChatID, {});
        thread.isReplying = true;
        ActiveReplyButton(thread);
        return -1;
    }
    return line->nextid();
}

// The line timer.

void PhoneManager::StartTimer(int character) {
    MonoCenter* hub = MonoCenter::Instance.Get();
    if (!hub) {
        engine::Log::Warning("PhoneManager: no per-frame hub; the thread of character " + std::to_string(character) +
                             " waits");
        return;
    }
    // The routine belongs to the per-frame hub's object and not to a phone screen. Assigning would
    // lose the handle of an earlier timer, so callers stop that one first.
    m_timers[character] = engine::Routines::Start(hub->owner(), IE_NextMessage(character));
}

void PhoneManager::StopTimer(int character) {
    const auto it = m_timers.find(character);
    if (it == m_timers.end()) return;
    engine::Routines::Stop(it->second);
    m_timers.erase(it);
}

// One step of a thread. A contact's line arrives after 0.2 + 1.0 = 1.2 s, with a typing note
// during the last second if the conversation is open; the player's own line is offered after 0.2 +
// 0.1 = 0.3 s. The manager is held only weakly across the waits and the thread is looked up again
// after them, as either may be gone by then.
engine::Routine PhoneManager::IE_NextMessage(int character) {
    const std::weak_ptr<PhoneManager> watched = Watch();
    co_await engine::WaitSeconds(0.2);
    int next = -1;
    bool own = false;
    {
        // The inner block releases this strong pointer before the next wait, so a sleeping timer
        // does not keep the manager alive.
        const std::shared_ptr<PhoneManager> phone = watched.lock();
        CharacterChatInfo* thread = phone ? phone->characterInforms.Find(character) : nullptr;
        if (!thread) co_return;
        if (thread->jumpID != -1) {
            // A jump set by a flag check replaces the line's normal successor and is used once.
            next = std::exchange(thread->jumpID, -1);
        } else {
            next = phone->CheckNext(*thread);
        }
        if (next == -1) co_return;
        const std::shared_ptr<data::ChatBase> line = phone->ThreadLine(*thread, next);
        if (!line) co_return;
        // Talker 0 is the player.
        own = line->talker() == 0;
        if (!own && phone->OpenConversation() == character)
            if (UIPhoneMsg* view = phone->uiphonemsg.Get()) view->SetInputView(kOtherTyping);
    }
    co_await engine::WaitSeconds(own ? 0.1 : 1.0);
    // A reply choice panel pauses the module: every timer holds its line until it closes.
    while (Paused(watched))
        co_await engine::WaitSeconds(0.3);
    const std::shared_ptr<PhoneManager> phone = watched.lock();
    if (!phone || !phone->characterInforms.Find(character)) co_return;
    // CallMessage begins with StopTimer, which would otherwise find this entry and stop the very
    // routine that is making the call.
    phone->m_timers.erase(character); // this timer ends here; the delivery may start the next one
    if (own) {
        phone->AwaitReply(character, next);
        co_return;
    }
    if (const std::shared_ptr<CharacterBase> chara = phone->Contact(character)) {
        const CharacterChatInfo* thread = phone->characterInforms.Find(character);
        phone->CallMessage(chara, thread->chatDataname, next, false);
    }
}

// The player's own lines.

void PhoneManager::AwaitReply(int character, int next) {
    if (OpenConversation() == character)
        if (UIPhoneMsg* view = uiphonemsg.Get()) {
            view->SetInputView("");
            SetScrollHeight(kScrollWithReply);
            view->ShowReply(true);
            view->replyAction() = [character, next] { PhoneManager::Instance().ReplyStep(character, next, true); };
        }
    if (UIPhoneBookItem* row = RowOf(*this, character))
        row->action = [character, next] { PhoneManager::Instance().ResumeStep(character, next); };
}

void PhoneManager::ReplyStep(int character, int next, bool typingNote) {
    SetScrollHeight(kScrollWithReply);
    UIPhoneMsg* view = uiphonemsg.Get();
    if (view && typingNote) view->SetInputView(kSelfTyping);
    SendBySelf(character, next);
    // Fetched again, since SendBySelf may already have sent the line and run further phone code.
    if ((view = uiphonemsg.Get())) view->ShowReply(false);
}

// Takes up a waiting own line from its row. If the reply had already been placed in the send bar,
// the bar is filled again and sent at once; if the thread has ended, the reply button is cleared;
// otherwise the button is offered again.
void PhoneManager::ResumeStep(int character, int next) {
    UIPhoneMsg* view = uiphonemsg.Get();
    UIPhoneBookItem* row = RowOf(*this, character);
    const CharacterChatInfo* thread = characterInforms.Find(character);
    if (!view) return;
    if (row && row->hasSendContent) {
        SendBySelf(character, next);
        if (view->sendAction()) {
            // Called through a copy, because sending resets the send bar and could replace the
            // stored function while it runs.
            std::function<void()> send = view->sendAction();
            send();
        }
        return;
    }
    if (!thread || !thread->linkState) {
        view->replyAction() = nullptr;
        view->ShowReply(false);
        return;
    }
    SetScrollHeight(kScrollWithReply);
    view->ShowReply(true);
    view->replyAction() = [character, next] { PhoneManager::Instance().ReplyStep(character, next, false); };
}

void PhoneManager::SendBySelf(int character, int num) {
    CharacterChatInfo* thread = characterInforms.Find(character);
    if (!thread) return;
    const std::shared_ptr<data::ChatBase> line = ThreadLine(*thread, num);
    if (!line) return;
    UIPhoneBookItem* row = RowOf(*this, character);
    UIPhoneMsg* view = uiphonemsg.Get();
    const std::string text = TextInstruction::ContentAnalysis(*line, false, ModuleType::Phone);
    // The send step may run much later, so it captures the character, table and line number by
    // value and looks up row and view again, instead of holding pointers that could go stale.
    const std::string table = thread->chatDataname;
    auto send = [character, table, num] {
        PhoneManager& phone = PhoneManager::Instance();
        UIPhoneBookItem* sentRow = RowOf(phone, character);
        if (const std::shared_ptr<CharacterBase> chara = phone.Contact(character))
            phone.CallMessage(chara, table, num, false);
        if (UIPhoneMsg* v = phone.uiphonemsg.Get()) v->SetSendBar("", false, sentRow);
        // The spent action is cleared after CallMessage. The timer started there sets a new one
        // only after its waits, so that one is not lost.
        if (sentRow) sentRow->action = nullptr;
    };
    // With no text to type, or no view to type in, there is nothing to wait for and the line is
    // sent at once.
    if (text.empty() || !view) {
        send();
        return;
    }
    view->sendAction() = send;
    view->SetSendBar(text, true, row);
}

// Reply choices.

void PhoneManager::ActiveReplyButton(CharacterChatInfo& thread) {
    // Does nothing while the conversation is closed. isReplying stays set, and ShowPhoneMsg calls
    // this again when the player opens it.
    if (thread.isReplying && OpenConversation() == thread.characterID) CallChosieViewer(thread);
}

void PhoneManager::CallChosieViewer(CharacterChatInfo& thread) {
    const std::shared_ptr<data::ChatBase> line = ThreadLine(thread, thread.currentChatID);
    if (!line) return;
    PhoneReplyChoice choice;
    for (int option : line->selectids()) {
        // The order and positions of all options are kept, even for one whose record is missing,
        // because SelectChoise takes a position in this list.
        choice.selectIDs.push_back(option);
        if (std::shared_ptr<data::ChatBase> record =
                CustomDataManager<data::ChatBase>::GetData(thread.chatDataname, option))
            choice.chats[option] = record;
    }
    if (const std::vector<int>* taken = thread.loopSelectDic.Find(thread.currentChatID)) choice.taken = *taken;
    const UIViewer* viewer = uiviewerBase.Get();
    // One layer above the phone, so 20 when the viewer is on its registered layer 19.
    choice.layer = (viewer ? viewer->currentLayer : 19) + 1;
    // A set offerChoice takes the place of the normal choice panel.
    if (offerChoice) {
        offerChoice(choice);
        return;
    }
    CallManager::Instance().CallChoiseViewer(ChoiseType::Phone, choice.chats, choice.selectIDs, choice.taken,
                                             choice.layer);
}

void PhoneManager::SelectChoise(int id) {
    const int character = OpenConversation();
    CharacterChatInfo* thread = characterInforms.Find(character);
    if (!thread) {
        engine::Log::Warning("PhoneManager: a reply choice with no open conversation is dropped");
        return;
    }
    const std::shared_ptr<data::ChatBase> line = ThreadLine(*thread, thread->currentChatID);
    if (!line) return;
    if (id < 0 || id >= line->selectids_size()) {
        engine::Log::Error("PhoneManager: line " + std::to_string(thread->currentChatID) + " of '" +
                           thread->chatDataname + "' has no option " + std::to_string(id) + "; the choice stays");
        return;
    }
    // The position is stored under the choice line, so the option shows as taken when the line is
    // offered again.
    if (std::vector<int>* taken = thread->loopSelectDic.Find(thread->currentChatID))
        taken->push_back(id);
    else
        thread->loopSelectDic.SetValue(thread->currentChatID, {id});
    const int num = line->selectids(id);
    // Cleared before CallMessage, which may reach another choice and set it again.
    thread->isReplying = false;
    SetScrollHeight(kScrollWithReply);
    if (const std::shared_ptr<CharacterBase> chara = Contact(character))
        CallMessage(chara, thread->chatDataname, num, true);
    if (UIPhoneMsg* view = uiphonemsg.Get())
        if (engine::RectTransform* rect = view->rect.Get()) engine::Tweens::AnchorPos(*rect, kViewRest, kViewSlide);
}

// Unread counts.

void PhoneManager::SetPhonePopupValue(int character, int value) {
    const int before = characterMsgs.GetValue(character);
    if (value == -1) {
        characterMsgs.SetValue(character, 0);
        popCount = std::clamp(popCount - before, 0, kMaxUnread);
        if (UIPhoneBookItem* row = RowOf(*this, character)) row->ClearPhoneBookItemPopup();
    } else {
        characterMsgs.SetValue(character, before + value);
        popCount += value;
    }
    if (PopupManager::HasInstance())
        PopupManager::Instance().SetPopupValue(PopupType::phone, popCount != 0, popCount, true);
}

void PhoneManager::NewDay() {
    for (auto& [character, thread] : characterInforms)
        if (thread.linkState) {
            SetPhonePopupValue(character, -1);
            thread.linkState = false;
        }
}

// Opening a conversation and popup mode.

void PhoneManager::ShowPhoneMsg() {
    UIPhoneMsg* view = uiphonemsg.Get();
    UIPhoneBook* book = uiphonebook.Get();
    if (!view || view->isactive || !book) return;
    UIPhoneBookItem* row = book->currentPhoneBookMsg();
    if (!row || !row->character) return;
    const int character = row->character->characterID;
    CharacterChatInfo* thread = characterInforms.Find(character);
    if (!thread) return;
    view->ShowMsg(row->character, CustomDataManager<data::ChatBase>::GetDataDictionary(thread->chatDataname),
                  thread->msgIDRecord);
    // Comes after ShowMsg because it does nothing until this conversation counts as open. Here the
    // lines that arrived while it was closed get their instructions run.
    RunRecordedLines(*thread);
    // An instruction may have cleared the phone, so the earlier pointer cannot be used further.
    if ((thread = characterInforms.Find(character)) == nullptr) return;
    if (!thread->linkState) view->ShowReply(false);
    ActiveReplyButton(*thread);
}

void PhoneManager::ShowPhoneMsgPopup(const std::shared_ptr<CharacterBase>& chara) {
    UIPhoneMsg* view = uiphonemsg.Get();
    if (!view || view->isactive || !chara) return;
    if (UIPhoneBook* book = uiphonebook.Get()) book->currentPhoneBookMsg(book->Row(chara->characterID));
    if (BackGroundManager::HasInstance()) BackGroundManager::Instance().CloseModule();
    OpenScreen(uiphonebook);
    OpenScreen(uiphoneBG);
    if (ChatManager::HasInstance())
        if (UIChat* chat = ChatManager::Instance().uichat.Get()) chat->HideOteherInterface(false);
    // The base version, since PhoneManager::OpenModule would lock the settings popup, which popup
    // mode leaves usable.
    ModuleBase::OpenModule();
    CallManager::Instance().ShutSFX(kPhoneRingSFX);
    isPhonePopup = true;
    ShowPhoneMsg();
    if (UIButtonChoose* back = view->backButton.Get()) back->owner().SetActive(false);
    if (UIPhoneBG* frame = uiphoneBG.Get()) {
        const CharacterChatInfo* thread = characterInforms.Find(chara->characterID);
        // The close button stays hidden while the thread is running; CheckNext or StopThread shows
        // it once the conversation is over.
        frame->ShowClose(thread && !thread->linkState);
        frame->closeAction() = [] {
            PhoneManager& phone = PhoneManager::Instance();
            phone.CloseModule();
            phone.PopupEnd();
        };
    }
    if (UIViewer* viewer = uiviewerBase.Get()) viewer->SetLayerOrder(kPopupLayer);
}

// Undoes what popup mode changed, the back button and the close action, then hands control back to
// the story chat. Without a chat manager only the phone's part is done.
void PhoneManager::PopupEnd() {
    isPhonePopup = false;
    if (UIPhoneMsg* view = uiphonemsg.Get())
        if (UIButtonChoose* back = view->backButton.Get()) back->owner().SetActive(true);
    if (UIPhoneBG* frame = uiphoneBG.Get()) frame->closeAction() = [] { PhoneManager::Instance().CloseModule(); };
    if (!ChatManager::HasInstance()) return;
    ChatManager& chat = ChatManager::Instance();
    chat.lockChat = false;
    chat.PauseChat(false, true);
    if (UIChat* screen = chat.uichat.Get()) screen->HideOteherInterface(true);
    chat.SkipChat();
}

// Saves.

PhoneSaveData PhoneManager::SaveData() const {
    PhoneSaveData data;
    data.characterInforms = characterInforms;
    data.characterMsgs = characterMsgs;
    const int open = OpenConversation();
    // The conversation fields are filled only while one is open; otherwise they keep their
    // defaults and LoadData restores threads and counts alone.
    if (open != -1) {
        data.msgState = true;
        data.currentCharacterID = open;
        data.isPhonePopup = isPhonePopup;
    }
    return data;
}

void PhoneManager::LoadData(const PhoneSaveData& saveData) {
    // Timers of the previous state would deliver lines into the loaded threads, so they are
    // stopped before anything is replaced.
    for (auto& [character, handle] : m_timers)
        engine::Routines::Stop(handle);
    m_timers.clear();
    characterInforms = saveData.characterInforms;
    characterMsgs = saveData.characterMsgs;
    // The total is not in the save. It is rebuilt from the counts for each character, with both
    // held to 0 to 99999, so an odd save cannot give a negative badge.
    popCount = 0;
    for (auto& [character, count] : characterMsgs) {
        count = std::clamp(count, 0, kMaxUnread);
        popCount = std::min(popCount + count, kMaxUnread);
    }
    if (PopupManager::HasInstance())
        PopupManager::Instance().SetPopupValue(PopupType::phone, popCount != 0, popCount, true);
    UIPhoneBook* book = uiphonebook.Get();
    for (auto& [character, thread] : characterInforms) {
        thread.characterID = character;
        thread.jumpID = -1;
        // A saved linesRun beyond the history would skip instructions of lines still to come, so
        // it is cut to the record count.
        thread.linesRun = std::clamp(thread.linesRun, 0, static_cast<int>(thread.msgIDRecord.size()));
        const std::shared_ptr<CharacterBase> chara = Contact(character);
        if (!chara || !book) continue;
        // A line missing from the table stops its thread here, which also excludes it from the
        // timers started at the end.
        if (std::shared_ptr<data::ChatBase> line = ThreadLine(thread, thread.currentChatID))
            book->AddPhoneBookItem(chara, *line, true);
    }
    CharacterChatInfo* open = characterInforms.Find(saveData.currentCharacterID);
    if (saveData.currentCharacterID != -1 && open && book) {
        book->currentPhoneBookMsg(book->Row(saveData.currentCharacterID));
        isPhonePopup = saveData.isPhonePopup;
        UIPhoneMsg* view = uiphonemsg.Get();
        if (isPhonePopup) {
            // Popup mode leaves the settings popup usable, so the lock that OpenModule sets is
            // released here.
            if (InputCenter::HasInstance()) InputCenter::Instance().DelectEscEvent(kEscName);
            ShowCloseButton(!open->linkState);
            UIGameSettingPopup::settingLock = false;
            UIGameSettingPopup::SetActive(true);
            if (UIPhoneBG* frame = uiphoneBG.Get())
                frame->closeAction() = [] {
                    PhoneManager& phone = PhoneManager::Instance();
                    phone.CloseModule();
                    phone.PopupEnd();
                };
        }
        if (view) {
            // ShowPhoneMsg returns at once for an active view, so an open conversation is closed
            // first to make it show the loaded one.
            if (view->isactive) view->CloseUIBase();
            ShowPhoneMsg();
            if (isPhonePopup)
                if (UIButtonChoose* back = view->backButton.Get()) back->owner().SetActive(false);
        }
    }
    // Each running thread goes on from its current line: the timer works out the next line again,
    // so a reply that was waiting at the time of saving is offered once more. Threads at a choice
    // are left out; their panel returns when the conversation opens. This comes last because
    // opening the conversation above can still set a jump or end a thread.
    for (auto& [character, thread] : characterInforms)
        if (thread.linkState && !thread.isReplying) StartTimer(character);
}

} // namespace game
