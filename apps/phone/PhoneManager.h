#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/phone/UIPhoneBG.h"
#include "apps/phone/UIPhoneBook.h"
#include "apps/phone/UIPhoneMsg.h"
#include "engine/core/OrderedMap.h"
#include "engine/routine/Routine.h"
#include "framework/modules/ModuleManagerBase.h"
#include "proto/DataRecords.pb.h"

namespace game {

class CharacterBase;

// One contact's message thread.
struct CharacterChatInfo {
    int characterID = 0;
    std::vector<int> msgIDRecord; // every recorded line, oldest first: delivered lines and chosen options
    std::string chatDataname;     // the conversation table, fixed when the thread is made
    bool linkState = false;       // a conversation runs in the thread
    std::vector<int> newMsgs;     // start lines that arrived while it ran, first in first out
    int currentChatID = -1;       // the line recorded last
    engine::OrderedMap<int, std::vector<int>> loopSelectDic; // choice line -> indexes already chosen there
    bool isReplying = false;                                 // a choice waits for the player
    int linesRun = 0; // records, oldest first, whose instructions have run (each runs once)
    int jumpID = -1;  // the line a flag check of the newest record sends the thread to; not saved
};

// The phone's part of a save.
struct PhoneSaveData {
    engine::OrderedMap<int, CharacterChatInfo> characterInforms;
    engine::OrderedMap<int, int> characterMsgs; // unread lines by character
    bool msgState = false;                      // the message view was open
    bool isPhonePopup = false;                  // ... forced open over a chat
    int currentCharacterID = -1;                // the open conversation's character
};

// A reply choice the phone asks for: the option lines of the thread's table, the indexes taken before
// and the layer above the phone. The answer comes back through PhoneManager::SelectChoise.
struct PhoneReplyChoice {
    std::map<int, std::shared_ptr<data::ChatBase>> chats;
    std::vector<int> selectIDs;
    std::vector<int> taken;
    int layer = 0;
};

// The phone: scripted message threads per contact on layer 19 (81 while forced open over a chat).
// - A start (CallMessage, state false) records the line and shows it: a bubble when its conversation is
//   open, else one more unread line for the contact and the hub. A line timer on the per-frame hub then
//   finds the next line after 0.2 s: a contact's line comes 1 s later (with "对方正在输入..." when its
//   conversation is open), the player's own line waits for the reply button and is typed into the send
//   bar; an own line with no text is sent at once. While the module is paused (a reply choice is open)
//   every timer holds its line.
// - A choice line waits until its conversation is open, then offers its options; a pick records the
//   option and the player types its successor. A choice line delivered again offers the choice again
//   with the taken options marked, without a second record.
// - The last line ("Normal" with no next, or "End") passes to the first queued start, or stops the
//   thread. A missing start, next or option line logs table and id and stops the thread.
// - Each recorded line's instructions run once: when it is recorded while its conversation is open,
//   else when the conversation is next opened. A flag check's jump belongs to the thread whose newest
//   line ran it, and only that thread's timer takes it.
// - A start naming another table than the thread's keeps the thread's table (logged).
class PhoneManager : public ModuleManagerBase<PhoneManager> {
public:
    static constexpr int kPopupLayer = 81;
    static constexpr const char* kOtherTyping = "对方正在输入...";
    static constexpr const char* kSelfTyping = "我正在输入...";
    static constexpr float kScrollWidth = 1046.58f;
    static constexpr float kScrollWithReply = 848.42f;
    static constexpr float kScrollWhileSending = 772.0f;

    Ref<UIPhoneBG> uiphoneBG;
    Ref<UIPhoneBook> uiphonebook;
    Ref<UIPhoneMsg> uiphonemsg;
    engine::OrderedMap<int, CharacterChatInfo> characterInforms;
    engine::OrderedMap<int, int> characterMsgs;
    int popCount = 0;
    // The façade's entry for a passing flag check in a phone line; handed on to the thread at once.
    int phoneMessageNextid = -1;
    bool isPhonePopup = false;
    // Offers a reply choice; by default through the command façade's Phone choice panel.
    std::function<void(const PhoneReplyChoice&)> offerChoice;

    void Init(ModuleType type) override;
    void OpenModule() override;
    void CloseModule() override;

    void CallMessage(const std::shared_ptr<CharacterBase>& chara, const std::string& dataName, int num, bool state);
    void SelectChoise(int id);
    void ShowPhoneMsg();
    void ShowPhoneMsgPopup(const std::shared_ptr<CharacterBase>& chara);
    // a = −1 clears the contact's unread count; any other value adds to it.
    void SetPhonePopupValue(int character, int value);
    // The calendar's new day: every running thread's unread count cleared and the thread stopped.
    void NewDay();

    PhoneSaveData SaveData() const;
    void LoadData(const PhoneSaveData& saveData);

    // The character of the open conversation, −1 when none.
    int OpenConversation() const;
    bool TimerRunning(int character) const;

    // Inside the thread logic; public for the screens and tests.
    CharacterChatInfo& AddPhoneBookCharacter(const std::shared_ptr<CharacterBase>& chara, const std::string& dataName,
                                             int num);
    int CheckNext(CharacterChatInfo& thread);
    void ActiveReplyButton(CharacterChatInfo& thread);
    void CallChosieViewer(CharacterChatInfo& thread);
    void SendBySelf(int character, int num);
    // Runs the instructions of every record not run yet, when the thread's conversation is open.
    void RunRecordedLines(CharacterChatInfo& thread);
    // The contact row's step after a click opened the conversation: a typed reply is sent, a waiting own
    // line gets its reply button back.
    void ResumeStep(int character, int next);
    // The popup's end: the chat resumes and moves one step on.
    void PopupEnd();
    std::shared_ptr<CharacterBase> Contact(int character);
    // Record `id` of the thread's table; logs (naming table and id) and stops the thread when missing.
    std::shared_ptr<data::ChatBase> ThreadLine(CharacterChatInfo& thread, int id);
    static bool IsLastLine(const data::ChatBase& line);

private:
    static engine::Routine IE_NextMessage(int character);
    void StartTimer(int character);
    void StopTimer(int character);
    void StopThread(CharacterChatInfo& thread);
    void AddMsg(CharacterChatInfo& thread, int num);
    void AwaitReply(int character, int next);
    void ReplyStep(int character, int next, bool typingNote);
    void SetScrollHeight(float height);
    void ShowCloseButton(bool show);

    std::map<int, engine::RoutineHandle> m_timers;
    std::map<int, std::shared_ptr<CharacterBase>> m_contacts;
};

} // namespace game
