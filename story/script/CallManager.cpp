/*
 * Carries out story script commands by handing them to the manager or screen that owns the effect:
 * chat, choices, calendar, dialogs, notebook, phone, stage, flags, camera, sound and saves. A
 * command first passes its name and arguments to Record, then acts, so a command whose target
 * screen is absent is still recorded. Some effects must wait for the player, and these are parked
 * in one of two single-slot hooks on ChatManager, skipEvent and endCallback, through
 * InstallSkipEvent and InstallEndCallback. Each slot holds one action, so two deferred commands on
 * the same line compete and the later one wins. Screens are fetched afresh for each command and
 * tested for null.
 */
#include "story/script/CallManager.h"
#include "story/script/CallManagerRecord.h"

#include <random>

#include "apps/bookshelf/BookShelfManager.h"
#include "apps/bookshelf/UIBookShelf.h"
#include "apps/forum/BBSManager.h"
#include "apps/hub/BackGroundManager.h"
#include "apps/hub/UIBackGround.h"
#include "apps/phone/PhoneManager.h"
#include "apps/secondpart/SecoundPartManager.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/data/DataManager.h"
#include "framework/input/InputCenter.h"
#include "framework/modules/GameManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/util/Extensions.h"
#include "frontend/save/SaveManager.h"
#include "frontend/settings/GameSettingManager.h"
#include "investigation/notebook/NoteBookManager.h"
#include "investigation/relationship/RelationshipManager.h"
#include "stage/camera/CameraManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/dialog/DialogManager.h"
#include "stage/dialog/UIDialog.h"
#include "stage/dialog/UIDialogCompatible.h"
#include "stage/dialog/UIDialogFixedItem.h"
#include "stage/dialog/UIDialogText.h"
#include "stage/dialog/UIGameAutoSaving.h"
#include "stage/dialog/UIHoverMask.h"
#include "story/calendar/CalendarManager.h"
#include "story/characters/CharacterBase.h"
#include "story/characters/CharacterManager.h"
#include "story/choice/ChoiseManager.h"
#include "story/choice/ObserveManager.h"
#include "story/script/FlagStateManager.h"
#include "story/script/ScriptCommands.h"

namespace game {

namespace {

// Read from the settings at every call, so a change applies from the next command on. The judge
// commands and SecoundPart branch on it.
bool SecoundContent() {
    return GameSettingManager::Instance().secoundContent();
}
// The result can be null when no presenter is attached. Callers test it on the spot and do not
// keep it, since the pointer is borrowed and carries no ownership.
UIChatExpression* Stage() {
    return ChatManager::Instance().uichatExpression.Get();
}
// Borrowed in the same way as Stage(): test it before use and do not store it.
UIDialog* Dialog() {
    return DialogManager::Instance().uidialog.Get();
}

// The flag's value stands on the left and the script's number on the right: value 3, type ">=" and
// aim 2 give true. The operator must match one of the five spellings exactly. Anything else, such
// as "==" or "!=", gives false, so the check counts as not passed instead of raising an error.
bool Compare(int value, const std::string& type, int aim) {
    if (type == "=") return value == aim;
    if (type == ">") return value > aim;
    if (type == "<") return value < aim;
    if (type == "<=") return value <= aim;
    if (type == ">=") return value >= aim;
    return false;
}

// Yields a whole number from 0 to 99, both ends included, so "roll < skill" succeeds in skill out
// of 100 cases. A rollDice function, when set, replaces the generator, and its result is used
// without a range check.
int Roll() {
    if (CallManager::rollDice) return CallManager::rollDice();
    // Static, so the generator is seeded once at the first roll and its sequence continues across
    // later checks.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 99)(generator);
}

} // namespace

namespace {

// NOTE: the installed action clears its hook before it does its work, from a copy on the stack: the
// hook's own storage dies with the clear, and the work may install the next deferred action.
void InstallOnce(std::function<void()> ChatManager::*hook, const char* hookName, std::string_view by,
                 std::function<void()> action) {
    ChatManager& chat = ChatManager::Instance();
    // A pending action does not block the new one. The warning names the newcomer, and the
    // assignment below then overwrites the slot; there is no queue.
    if (chat.*hook)
        engine::Log::Warning("CallManager: " + std::string(by) + " replaces the pending " + hookName +
                             "; the earlier one is lost");
    // The member pointer lets one body serve both hooks, and the closure remembers which slot it
    // has to clear. The action is moved into the closure, so it does not depend on the installing
    // command still being on the stack.
    chat.*hook = [hook, action = std::move(action)] {
        // The closure is not mutable, so its captured action is const here and has to be copied; a
        // move would not empty it.
        std::function<void()> work = action;
        // This must stay ahead of the call below. Cleared afterwards, the slot would lose whatever
        // the work had just installed, for example when a jump starts a new line that defers a
        // command of its own.
        ChatManager::Instance().*hook = nullptr;
        work();
    };
}

} // namespace

// The label in by is used only for the replacement warning; it has no effect on when or how the
// action runs.
void CallManager::InstallSkipEvent(std::string_view by, std::function<void()> action) {
    InstallOnce(&ChatManager::skipEvent, "skipEvent", by, std::move(action));
}

// Uses a separate slot from InstallSkipEvent, so one action can be pending in each without either
// displacing the other.
void CallManager::InstallEndCallback(std::string_view by, std::function<void()> action) {
    InstallOnce(&ChatManager::endCallback, "endCallback", by, std::move(action));
}

// Chat, choices and checks.

void CallManager::CallChat(ChatType chattype, const std::string& dataName, int num, std::function<void()> endCallback,
                           bool isend) {
    Record("CallChat", static_cast<int>(chattype), dataName, num, isend);
    ChatManager::Instance().StartChat(chattype, dataName, num, std::move(endCallback), isend);
}

// Only the number of entries in nums is recorded, not the entries themselves; two calls with
// different lists of equal length look alike in the record.
void CallManager::CallChat(ChatType chattype, const std::string& dataName, const std::vector<int>& nums) {
    Record("CallChat", static_cast<int>(chattype), dataName, static_cast<int>(nums.size()));
    ChatManager::Instance().StartChat(chattype, dataName, nums);
}

void CallManager::CallChoiseViewer(ChoiseType type, const std::map<int, std::shared_ptr<data::ChatBase>>& chats,
                                   const std::vector<int>& selectid, const std::vector<int>& selectedChoises,
                                   int layer) {
    Record("CallChoiseViewer", static_cast<int>(type), layer);
    ChoiseManager::Instance().GetChoise(type, chats, selectid, selectedChoises, layer);
}

void CallManager::CallSanCheck(int characterid, int san, bool resultSan, const std::string& xdy1,
                               const std::string& xdy2, int result) {
    Record("CallSanCheck", characterid, san, resultSan, xdy1, xdy2, result);
    ChoiseManager::Instance().SanCheck(characterid, san, resultSan, xdy1, xdy2, result);
}

// Hands the outcome of a check to the judge screen. The deferred judge commands below end here
// when their hook fires, and with no judge screen the result is recorded and goes no further.
void CallManager::JudgeBack(int result) {
    Record("JudgeBack", result);
    if (UIChoiseJudge* judge = ChoiseManager::Instance().uichoiseJudge.Get()) judge->Back(result);
}

void CallManager::CallChoiseJudgeRandom(int characterid, int skillid, int bigSuccessResult, int successResult,
                                        int failedResult) {
    Record("CallChoiseJudgeRandom", characterid, skillid, bigSuccessResult, successResult, failedResult);
    // With the setting on, ChoiseManager resolves the whole check and neither Roll nor the skill
    // lookup below takes part.
    if (SecoundContent()) {
        ChoiseManager::Instance().ChoiseJudgeRandom(characterid, skillid, bigSuccessResult, successResult,
                                                    failedResult);
        return;
    }
    // Starts at 0 so that a character who cannot be found fails the check: the limit for a big
    // success is then 0, and no roll from 0 to 99 lies below it or below the skill.
    int skill = 0;
    if (std::shared_ptr<CharacterBase> chara = TakeCharacter(characterid))
        if (!ScriptCommands::ParseInt(chara->attribute.GetValue(skillid), skill))
            engine::Log::Warning("CallManager: character " + std::to_string(characterid) + " has no skill value " +
                                 std::to_string(skillid) + "; the check fails");
    const int roll = Roll();
    // The lowest fifth of the skill range is a big success. With skill 50 the limit is 10: a roll
    // of 7 gives bigSuccessResult, 34 gives successResult, and 50 or more gives failedResult
    // because a success needs a roll below the skill.
    const float big = 0.2f * static_cast<float>(skill);
    // Failure is the default, and the tests below only replace it. The result is fixed now, and
    // the deferred action carries the chosen value, so the dice are not thrown again on the
    // advance.
    int result = failedResult;
    if (static_cast<float>(roll) < big)
        result = bigSuccessResult;
    else if (static_cast<float>(roll) > big && roll < skill)
        result = successResult;
    // NOTE: the big success waits for the next advance too. Jumping at once would run inside the line's
    // zero-channel routine, whose end-of-line step would then advance or unlock the new line.
    InstallSkipEvent("CallChoiseJudgeRandom", [this, result] { JudgeBack(result); });
}

// The outcome is already decided by the script, so nothing is rolled. With the setting off,
// characterid, skillid and isbig serve only the record, and the result alone travels to JudgeBack
// on the next advance.
void CallManager::CallChoiseJudgeSuccess(int characterid, int skillid, bool isbig, int result) {
    Record("CallChoiseJudgeSuccess", characterid, skillid, isbig, result);
    if (SecoundContent()) {
        ChoiseManager::Instance().ChoiseJudgeSuccess(characterid, skillid, isbig, result);
        return;
    }
    InstallSkipEvent("CallChoiseJudgeSuccess", [this, result] { JudgeBack(result); });
}

// Follows the same two paths as CallChoiseJudgeSuccess: either ChoiseManager takes over at once,
// or the given result waits in the skip hook.
void CallManager::CallChoiseJudgeFailed(int characterid, int skillid, int result) {
    Record("CallChoiseJudgeFailed", characterid, skillid, result);
    if (SecoundContent()) {
        ChoiseManager::Instance().ChoiseJudgeFailed(characterid, skillid, result);
        return;
    }
    InstallSkipEvent("CallChoiseJudgeFailed", [this, result] { JudgeBack(result); });
}

// min and resultContent matter only on the ChoiseManager path. The deferred path neither compares
// anything with min nor shows the text; it only returns result.
void CallManager::CallChoiseJudgeBigFailed(int characterid, int skillid, int min, int result,
                                           const std::string& resultContent) {
    Record("CallChoiseJudgeBigFailed", characterid, skillid, min, result, resultContent);
    if (SecoundContent()) {
        ChoiseManager::Instance().ChoiseJudgeBigFailed(characterid, skillid, min, result, resultContent);
        return;
    }
    InstallSkipEvent("CallChoiseJudgeBigFailed", [this, result] { JudgeBack(result); });
}

void CallManager::CallChatObserveOpen(int id) {
    Record("CallChatObserveOpen", id);
    ObserveManager::Instance().ObserveOpen(id);
}
void CallManager::CallChatObserveClose() {
    Record("CallChatObserveClose");
    ObserveManager::Instance().ObserveClose();
}
void CallManager::CallChatObserveOver(int id) {
    Record("CallChatObserveOver", id);
    ObserveManager::Instance().ObserveOver(id);
}

// Calendar, days and the hub.

void CallManager::CallCalendarEventRegister(int day, int stage) {
    Record("CallCalendarEventRegister", day, stage);
    CalendarManager::Instance().RegisterEvent(day, stage);
}
void CallManager::CallCalendarEventCancel(int day, int stage) {
    Record("CallCalendarEventCancel", day, stage);
    CalendarManager::Instance().UnRegisterEvent(day, stage);
}
void CallManager::CallStage(int num) {
    Record("CallStage", num);
    CalendarManager::Instance().LoadDayStage(num, true);
}
void CallManager::CallNextStage() {
    Record("CallNextStage");
    CalendarManager::Instance().LoadNextState();
}
void CallManager::CallLoadFloorPopup(int num) {
    Record("CallLoadFloorPopup", num);
    BackGroundManager& hub = BackGroundManager::Instance();
    // Stored before the popup is loaded, so code that reads currentFloor during the load already
    // sees the new floor.
    hub.currentFloor = num;
    hub.LoadFloorPopup(num);
}

// Loads the day first, then resets the first floor's next-stage control if both it and the hub
// screen exist, and finally loads the popup for floor 1. The last step is itself a command, so one
// CallDay leaves two entries, CallDay and then CallLoadFloorPopup.
void CallManager::CallDay(int num) {
    Record("CallDay", num);
    CalendarManager::Instance().LoadDay(num, true, false, -1);
    if (UIBackGround* hub = BackGroundManager::Instance().uiBackGround.Get())
        if (UINextStage* next = hub->floor1nextStage.Get()) next->SetChange(0);
    CallLoadFloorPopup(1);
}

// Runs the same sequence as CallDay but swaps the two switches given to LoadDay. A change to the
// steps in one of the two probably belongs in the other as well.
void CallManager::CallCrushingDay(int num) {
    Record("CallCrushingDay", num);
    CalendarManager::Instance().LoadDay(num, false, true, -1);
    if (UIBackGround* hub = BackGroundManager::Instance().uiBackGround.Get())
        if (UINextStage* next = hub->floor1nextStage.Get()) next->SetChange(0);
    CallLoadFloorPopup(1);
}

// The action is handed over to DialogManager and is not called here, so whatever should follow the
// day change depends on DialogManager running it.
void CallManager::PlayDayChange(int changeID, std::function<void()> action) {
    Record("PlayDayChange", changeID);
    DialogManager::Instance().ShowDayChange(changeID, std::move(action));
}
void CallManager::PlayDayChange(int month, int day, int week, std::function<void()> action) {
    Record("PlayDayChange", month, day, week);
    DialogManager::Instance().ShowDayChange(month, day, week, std::move(action));
}
void CallManager::PlayCrushingDayChange(std::function<void()> action) {
    Record("PlayCrushingDayChange");
    DialogManager::Instance().ShowCrushingDayChange(std::move(action));
}

// Opening is deferred, so the call returns before anything is shown. The choice of hook depends on
// the line that is current at the moment of the call, not on the one current when the hook fires.
void CallManager::PlayTimeZoom(int startStage, int endStage) {
    Record("PlayTimeZoom", startStage, endStage);
    // Captures both stages by value because it runs after this call has returned. It records under
    // its own name, which keeps the request and the actual opening apart in the record.
    auto open = [this, startStage, endStage] {
        Record("ShowTimeZoom", startStage, endStage);
        DialogManager::Instance().ShowTimeZoom(startStage, endStage);
    };
    const std::shared_ptr<data::ChatBase>& line = ChatManager::Instance().currentchat;
    // A current line whose nextid is -1 has no following line, so the opening goes to the
    // end-of-chat hook. With a nextid of 12, or with no current line at all, it goes to the skip
    // hook.
    if (line && line->nextid() == -1)
        InstallEndCallback("PlayTimeZoom", open);
    else
        InstallSkipEvent("PlayTimeZoom", open);
}

void CallManager::CallHideButton(int state, const std::string& btnName) {
    Record("CallHideButton", state, btnName);
    BackGroundManager::Instance().HideBtn(state, btnName);
}

// Leaves the hub before opening the named module. Names must match exactly, including case; an
// unknown name is recorded and leaves the hub as it is, because CloseModule is called inside the
// branches and not ahead of them.
void CallManager::ShowModule(const std::string& name) {
    Record("ShowModule", name);
    if (name == "BBS") {
        BackGroundManager::Instance().CloseModule();
        BBSManager::Instance().OpenModule();
    } else if (name == "BookShelf") {
        BackGroundManager::Instance().CloseModule();
        BookShelfManager::Instance().OpenModule();
    } else if (name == "Phone") {
        BackGroundManager::Instance().CloseModule();
        PhoneManager::Instance().OpenModule();
    }
}

// Dialogs and masks.

void CallManager::CallDialogText(const std::string& dataname, int num, std::function<void()> action) {
    // The action is passed to the text widget. If that widget is absent the action is dropped and
    // not run here, so a caller must not count on it as its only way to continue.
    Record("CallDialogText", dataname, num);
    if (UIDialogText* text = DialogManager::Instance().uidialogText.Get())
        text->ShowDialogText(dataname, num, std::move(action));
}
void CallManager::CallFixedDialog(DialogFixedContentType type, int id) {
    Record("CallFixedDialog", static_cast<int>(type), id);
    if (UIDialog* dialog = Dialog()) dialog->ShowFixedDialog(type, id);
}
// The free dialog commands share one call and differ in the item name, which selects the kind of
// dialog. The content doubles as the key for closing it later with CallFreeDialogOut.
void CallManager::CallFreeDialogIn(const std::string& content, float x, float y) {
    Record("CallFreeDialogIn", content, x, y);
    if (UIDialog* dialog = Dialog()) dialog->ShowFreeDialog("DialogFreeItem", content, x, y);
}
void CallManager::CallFreeDialogIn2(const std::string& content, float x, float y) {
    Record("CallFreeDialogIn2", content, x, y);
    if (UIDialog* dialog = Dialog()) dialog->ShowFreeDialog("DialogFreeItem2", content, x, y);
}
// Shows a dialog that the player dismisses, by either of two routes: advancing the chat, or
// clicking the registered item. Both close the dialog and then call SkipChat. CallFreeDialogIn and
// CallFreeDialogIn2 install nothing, so their dialogs stay until another command closes them.
void CallManager::CallFreeDialogIn3(const std::string& content, float x, float y) {
    Record("CallFreeDialogIn3", content, x, y);
    if (UIDialog* dialog = Dialog()) dialog->ShowFreeDialog("DialogFreeItem3", content, x, y);
    // The content is captured by value: the parameter is a reference that may be gone when the
    // player advances. Closing comes before SkipChat, so the dialog is taken down before the next
    // line can put up its own.
    InstallSkipEvent("CallFreeDialogIn3", [this, content] {
        CallFreeDialogOut(content);
        ChatManager::Instance().SkipChat();
    });
    InputCenter::Instance().RegisterClickEvent("DialogFreeItem3", [this, content] {
        // The click registration removes itself first, so a further click cannot close and skip a
        // second time.
        InputCenter::Instance().DeleteClickEvent("DialogFreeItem3");
        CallFreeDialogOut(content);
        ChatManager::Instance().SkipChat();
    });
}
void CallManager::CallFreeDialogSystemIn(const std::string& content, float x, float y) {
    Record("CallFreeDialogSystemIn", content, x, y);
    if (UIDialog* dialog = Dialog()) dialog->ShowFreeDialog("DialogFreeSystemItem", content, x, y);
}
// The dialog is found by its text, so the content must be the same string that opened it.
void CallManager::CallFreeDialogOut(const std::string& content) {
    Record("CallFreeDialogOut", content);
    if (UIDialog* dialog = Dialog()) dialog->CloseFreeDialog(content);
}
void CallManager::CallCompatibleDialog(const std::string& content, const std::string& a, const std::string& b) {
    Record("CallCompatibleDialog", content, a, b);
    if (UIDialogCompatible* dialog = DialogManager::Instance().uidialogCompatible.Get())
        dialog->SetContent(content, a, b);
}
void CallManager::CallOverMask(float alpha, float duration) {
    Record("CallOverMask", alpha, duration);
    if (UIHoverMask* mask = DialogManager::Instance().uimask.Get()) mask->SetOverMask(alpha, duration);
}
void CallManager::CallOverMaskLoop(std::function<void()> act, float time) {
    Record("CallOverMaskLoop", time);
    if (UIHoverMask* mask = DialogManager::Instance().uimask.Get()) mask->SetOverMaskLoop(std::move(act), time);
}
void CallManager::CallMaskChat(float alpha, float duration) {
    Record("CallMaskChat", alpha, duration);
}
void CallManager::CallMaskBG(float alpha, float duration) {
    Record("CallMaskBG", alpha, duration);
    if (UIBackGround* hub = BackGroundManager::Instance().uiBackGround.Get()) hub->SetBackGroundMask(alpha, duration);
}

// Notebook, relationship map, characters, books.

void CallManager::CallOpenNoteBook(const std::string& type) {
    Record("CallOpenNoteBook", type);
    NoteBookManager::Instance().ShowNoteBook(type);
}

// Files a question once and shows a notice for it. A question already held in the current chapter
// is left alone without a notice, so a script line that is replayed does not announce it again.
void CallManager::CallUnlockNoteQuestion(int id) {
    Record("CallUnlockNoteQuestion", id);
    UINoteBookQuestion* questions = NoteBookManager::Instance().notebookQuestion.Get();
    if (!questions) {
        engine::Log::Warning("CallManager: the notebook has no question page; question " + std::to_string(id) +
                             " is not filed");
        return;
    }
    // The chapter is part of the test, so having the id under another chapter does not count as a
    // duplicate here.
    if (questions->HasQuestion(CalendarManager::Instance().currentChapter, id)) return;
    questions->AddQuestion(id);
    CallFixedDialog(DialogFixedContentType::Question, id);
}

// Works like CallUnlockNoteQuestion, but the duplicate test looks at the clue id alone, without
// the chapter.
void CallManager::CallUnlockNoteClue(int id) {
    Record("CallUnlockNoteClue", id);
    UINoteBookClue* clues = NoteBookManager::Instance().notebookClue.Get();
    if (!clues) {
        engine::Log::Warning("CallManager: the notebook has no clue list; clue " + std::to_string(id) +
                             " is not filed");
        return;
    }
    if (clues->unlockClues.Contains(id)) return;
    clues->AddClue(id);
    CallFixedDialog(DialogFixedContentType::Clue, id);
}

// Replaces a clue the player already holds. If the old clue was not unlocked, nothing is updated
// and no notice appears, so an update cannot serve as a way to hand out a clue. The notice shows
// the new id, not the old one.
void CallManager::CallUpdateNoteClue(int oldid, int updateID) {
    Record("CallUpdateNoteClue", oldid, updateID);
    NoteBookManager& notebook = NoteBookManager::Instance();
    UINoteBookClue* clues = notebook.notebookClue.Get();
    if (!clues || !clues->unlockClues.Contains(oldid)) return;
    notebook.CallUpdateClue(oldid, updateID);
    CallFixedDialog(DialogFixedContentType::Clue, updateID);
}

void CallManager::CallPostNoteQuestion(int queID, int successJump, int forntWord, int wrong, int e1, int e2, int e3,
                                       int clueID) {
    Record("CallPostNoteQuestion", queID, successJump, forntWord, wrong, e1, e2, e3, clueID);
    // The corner notice takes no clicks while the post runs: a click on it would open the notebook again.
    if (DialogManager::HasInstance())
        if (UIDialog* dialog = DialogManager::Instance().uidialog.Get())
            if (UIDialogFixedItem* notice = dialog->uidialogFixedItem.Get()) notice->SetShown(false);
    // The order of this list matters because the jumps are told apart by position. The argument
    // wrong comes before e1 in the signature but goes last here: e1, e2, e3 of 21, 22, 23 and
    // wrong of 30 become 21, 22, 23, 30.
    const std::vector<int> errorJumps = {e1, e2, e3, wrong};
    if (UINoteBookQuestion* question = NoteBookManager::Instance().notebookQuestion.Get())
        question->ShowPost(queID, successJump, forntWord, errorJumps, clueID);
}

void CallManager::CallRelationShipUnlockCharacter(int id) {
    Record("CallRelationShipUnlockCharacter", id);
    RelationshipManager::Instance().UnlockCharacter(id);
}
void CallManager::CallRelationShipUnlockEvent(int id) {
    Record("CallRelationShipUnlockEvent", id);
    RelationshipManager::Instance().UnlockEvent(id);
}
void CallManager::CallRelationShipUnlockLinkP2P(int id, const std::string& relationshipState) {
    Record("CallRelationShipUnlockLinkP2P", id, relationshipState);
    RelationshipManager::Instance().UnlockLinkP2P(id, relationshipState);
}
void CallManager::CallRelationShipUnlockLinkE2P(int id, const std::string& relationshipState) {
    Record("CallRelationShipUnlockLinkE2P", id, relationshipState);
    RelationshipManager::Instance().UnlockLinkE2P(id, relationshipState);
}
void CallManager::SetCharacterLevel(int charaID, int levelID) {
    Record("SetCharacterLevel", charaID, levelID);
    // Looks only in the character table and does not fall back on TakeCharacter, since a level
    // loaded into a temporary object would be lost with it. Find gives a pointer to the stored
    // entry, so both a missing entry and an empty one have to be ruled out.
    const std::shared_ptr<CharacterBase>* chara = CharacterManager::Instance().characterBases.Find(charaID);
    if (!chara || !*chara) {
        engine::Log::Warning("CallManager: SetCharacterLevel for character " + std::to_string(charaID) +
                             ", who is not in the table; skipped");
        return;
    }
    (*chara)->LoadVersion(levelID);
}
void CallManager::CallUnlockBook(int bookid) {
    Record("CallUnlockBook", bookid);
    if (UIBookShelf* shelf = BookShelfManager::Instance().uibookShelf.Get()) shelf->AddBook(bookid, false);
}

// Phone.

std::shared_ptr<CharacterBase> CallManager::TakeCharacter(int characterID) {
    // Prefers the live character in the table, so that callers share its current state. An empty
    // entry is treated like a missing one and falls through to the data record.
    if (const std::shared_ptr<CharacterBase>* held = CharacterManager::Instance().characterBases.Find(characterID))
        if (*held) return *held;
    std::shared_ptr<data::Characters> record = DataManager<data::Characters>::GetData(characterID);
    if (!record) {
        engine::Log::Warning("CallManager: no character " + std::to_string(characterID));
        return nullptr;
    }
    // Built from the record and not entered in the table here: a second call for the same id
    // builds another object, and changes made to this one do not reach the table. The caller
    // shares ownership, and null is returned only when there is no record either.
    return std::make_shared<CharacterBase>(record);
}

// Delivers a message in one of two ways. If the phone already has an entry for the character and
// its linkState is set, the message id is queued on that entry; otherwise CallMessage takes it
// straight away.
void CallManager::CallPhoneMessage(int characterID, const std::string& dataName, int dataID) {
    Record("CallPhoneMessage", characterID, dataName, dataID);
    std::shared_ptr<CharacterBase> chara = TakeCharacter(characterID);
    if (!chara) return;
    PhoneManager& phone = PhoneManager::Instance();
    if (CharacterChatInfo* info = phone.characterInforms.Find(characterID); info && info->linkState) {
        // Only the id is queued; dataName is not stored with it.
        info->newMsgs.push_back(dataID);
        return;
    }
    phone.CallMessage(chara, dataName, dataID, false);
}

// Interrupts a running chat to show a phone message. The chat is paused and locked first, then the
// message is delivered if the phone is not already running, and the popup is shown in either case.
void CallManager::CallPhoneMessagePopupIn(int characterID, const std::string& dataName, int dataID) {
    Record("CallPhoneMessagePopupIn", characterID, dataName, dataID);
    ChatManager& chat = ChatManager::Instance();
    if (chat.moduleState() == ModuleState::Start) {
        chat.PauseChat(true, true);
        // Stays set when this command returns. Among the commands here, FlagCheckState is the one
        // that clears it.
        chat.lockChat = true;
        if (UIChat* screen = chat.uichat.Get()) screen->HideOteherInterface(false);
        // Tweens share one global time scale, so a speed-up left over from the chat would also
        // affect the popup's animations; this puts them back to normal speed.
        engine::Tweens::globalTimeScale(1.0f);
    }
    std::shared_ptr<CharacterBase> chara = TakeCharacter(characterID);
    if (!chara) return;
    PhoneManager& phone = PhoneManager::Instance();
    // With the phone already running, neither the delivery nor the selection of the character's
    // row is done here, and the command only shows the popup.
    if (phone.moduleState() != ModuleState::Start) {
        phone.CallMessage(chara, dataName, dataID, false);
        if (UIPhoneBook* book = phone.uiphonebook.Get()) book->currentPhoneBookMsg(book->Row(characterID));
    }
    phone.ShowPhoneMsgPopup(chara);
}

// Stage: characters, close-ups, backgrounds, filters. The presenter's operations keep their names.

void CallManager::CharaExpClear() {
    Record("CharaExpClear");
    if (UIChatExpression* s = Stage()) s->ClearAllFaceExpressions();
}
void CallManager::CharaExpChange(const std::string& updateExpID) {
    Record("CharaExpChange", updateExpID);
    if (UIChatExpression* s = Stage()) s->ChangeExpressionImage(updateExpID);
}
void CallManager::CharaExpReplace(const std::string& updateExpID, int posid, int flip, int time) {
    Record("CharaExpReplace", updateExpID, posid, flip, time);
    if (UIChatExpression* s = Stage()) s->CharaExpReplace(updateExpID, posid, flip, time);
}
void CallManager::CharaExpMoveIn(const std::string& charaExpid, float angle, int posid, int flip, int time) {
    Record("CharaExpMoveIn", charaExpid, angle, posid, flip, time);
    if (UIChatExpression* s = Stage()) s->CharaExpMoveIn(charaExpid, angle, posid, flip, time);
}
void CallManager::CharaExpMoveOut(const std::string& charaExpid, float angle, float distance, int time) {
    Record("CharaExpMoveOut", charaExpid, angle, distance, time);
    if (UIChatExpression* s = Stage()) s->CharaExpMoveOut(charaExpid, angle, distance, time);
}
void CallManager::CharaExpFlip(const std::string& charaExpid, const std::string& axis, int flip) {
    Record("CharaExpFlip", charaExpid, axis, flip);
    if (UIChatExpression* s = Stage()) s->CharaExpFlip(charaExpid, axis, flip);
}
void CallManager::CharaExpMove(const std::string& charaExpid, int posid, const std::string& animFunc,
                               const std::string& parmas, int time) {
    Record("CharaExpMove", charaExpid, posid, animFunc, parmas, time);
    if (UIChatExpression* s = Stage()) s->CharaExpMove(charaExpid, posid, animFunc, parmas, time);
}
void CallManager::CharaExpScale(const std::string& charaExpid, int posid, float value, int time) {
    Record("CharaExpScale", charaExpid, posid, value, time);
    if (UIChatExpression* s = Stage()) s->CharaExpScale(charaExpid, posid, value, time);
}
void CallManager::CharaExpRotate(const std::string& charaExpid, int posid, float x, float y, float z, int time) {
    Record("CharaExpRotate", charaExpid, posid, x, y, z, time);
    if (UIChatExpression* s = Stage()) s->CharaExpRotate(charaExpid, posid, x, y, z, time);
}
// The sound is a command of its own, so it adds a PlayMenuSFX entry to the record, and it plays
// even when there is no presenter to show the close-up.
void CallManager::CallFaceCloseUpIn(const std::string& charaID, float posX, float posy) {
    Record("CallFaceCloseUpIn", charaID, posX, posy);
    PlayMenuSFX(1004);
    if (UIChatExpression* s = Stage()) s->RegisterCharacterCloseUp(charaID, posX, posy);
}
void CallManager::CallFaceCloseUpOut(int charaID) {
    Record("CallFaceCloseUpOut", charaID);
}

void CallManager::BGFade(engine::Color rgba, int time) {
    Record("BGFade", rgba, time);
    if (UIChatExpression* s = Stage()) s->ChatBGFade(rgba, time, 0);
}
void CallManager::BGChangeFade(engine::Color rgba, int changeid, int time) {
    Record("BGChangeFade", rgba, changeid, time);
    if (UIChatExpression* s = Stage()) s->ChatBGChangeFade(rgba, changeid, time);
}
void CallManager::BGChangeFadeLoop(engine::Color rgba, int changeid, int time) {
    Record("BGChangeFadeLoop", rgba, changeid, time);
    if (UIChatExpression* s = Stage()) s->ChatBGChangeFadeLoop(rgba, changeid, time);
}
void CallManager::BGChangeCrossFade(int changeid, int time) {
    Record("BGChangeCrossFade", changeid, time);
    if (UIChatExpression* s = Stage()) s->ChatBGChangeCrossFade(changeid, time);
}
void CallManager::BGScroll(const std::string& inout, float angle, int time) {
    Record("BGScroll", inout, angle, time);
    if (UIChatExpression* s = Stage()) s->ChatBGScroll(inout, angle, time);
}
void CallManager::BGChangeScroll(const std::string& inout, float angle, int changeid, int time) {
    Record("BGChangeScroll", inout, angle, changeid, time);
    if (UIChatExpression* s = Stage()) s->ChatBGChangeScroll(inout, angle, changeid, time);
}
void CallManager::BGChangeScrollLoop(float angle, int changeid, int time) {
    Record("BGChangeScrollLoop", angle, changeid, time);
    if (UIChatExpression* s = Stage()) s->ChatBGChangeScrollLoop(angle, changeid, time);
}
void CallManager::BGChangeCrossScroll(float value, float angle, int changeid, int time) {
    Record("BGChangeCrossScroll", value, angle, changeid, time);
    if (UIChatExpression* s = Stage()) s->ChatBGChangeCrossScroll(value, angle, changeid, time);
}
void CallManager::BGChange(int changeid) {
    Record("BGChange", changeid);
    if (UIChatExpression* s = Stage()) s->ChatBGChange(changeid);
}
// The two states are numbers where exactly 1 means hide; other values pass false. BGHide(1, 0,
// false) hides the background, leaves the faces unhidden and does not open the hub.
void CallManager::BGHide(int hideState, int expState, bool backgroundOpen) {
    Record("BGHide", hideState, expState, backgroundOpen);
    // Does not depend on the presenter: the hub opens even when there is no stage to hide.
    if (backgroundOpen) BackGroundManager::Instance().OpenModule();
    if (UIChatExpression* s = Stage()) {
        s->ChatBGHide(hideState == 1);
        s->HideAllFaceExpressions(expState == 1);
    }
}
void CallManager::BGChangeWormhole(int changeID) {
    Record("BGChangeWormhole", changeID);
    if (UIChatExpression* s = Stage()) s->ChatBGChangeHole(changeID, -1);
}
void CallManager::BGChangeEventListener(int eventID) {
    Record("BGChangeEventListener", eventID);
    if (UIChatExpression* s = Stage()) s->ChatBGEventListener(eventID);
}
// Returns 0 without a presenter, so a caller that waits for this time does not wait at all.
int CallManager::BGChangeEventTime(int eventID) {
    Record("BGChangeEventTime", eventID);
    UIChatExpression* s = Stage();
    return s ? s->ChatBGEventTime(eventID) : 0;
}
// One command both shows and ends a picture. A name sets it and closes the chat's base interface,
// while an empty name is also passed to SetCG and brings the interface back, so a script must send
// the empty name to restore it.
void CallManager::CallBGChatCG(const std::string& cgname) {
    Record("CallBGChatCG", cgname);
    ChatManager& chat = ChatManager::Instance();
    if (UIChatExpression* s = Stage()) s->SetCG(cgname);
    if (UIChat* screen = chat.uichat.Get()) {
        if (cgname.empty())
            screen->OpenUIBase();
        else
            screen->CloseUIBase();
    }
}
void CallManager::FilterChange(int layerID, const std::string& code, const std::string& paramContent) {
    Record("FilterChange", layerID, code, paramContent);
    if (UIChatExpression* s = Stage()) s->SetFilter(layerID, code, paramContent);
}
// The time is converted before it reaches the presenter, unlike in BGFade, which passes its time
// through unchanged.
void CallManager::FilterReset(int layerID, int time) {
    Record("FilterReset", layerID, time);
    if (UIChatExpression* s = Stage()) s->ResetFilter(layerID, IntExternsion::Except(time, 1000, false));
}
// A query and not a command: it is not recorded, and it checks HasInstance first so that asking
// for a time does not go through Instance() when there is no chat manager. Without a manager or
// presenter the answer is 0.
int CallManager::GetFilterTime(const std::string& code, const std::string& paramContent) {
    UIChatExpression* s = ChatManager::HasInstance() ? Stage() : nullptr;
    return s ? s->GetFilterTime(code, paramContent) : 0;
}

// Flags.

void CallManager::FlagSet(int id, int state) {
    Record("FlagSet", id, state);
    FlagStateManager::Instance().FlagStateSet(id, state);
}
void CallManager::FlagAdd(int id, int value) {
    Record("FlagAdd", id, value);
    FlagStateManager::Instance().FlagStateAdd(id, value);
}
void CallManager::FlagSub(int id, int value) {
    Record("FlagSub", id, value);
    // Subtraction is an addition of the negated value: 5 becomes -5. The widening comes before the
    // minus sign because the lowest int, -2147483648, has no positive counterpart in 32 bits, and
    // negating it there would overflow.
    FlagStateManager::Instance().FlagStateAdd(id, -int64_t{value});
}
void CallManager::FlagInverse(int id) {
    Record("FlagInverse", id);
    FlagStateManager::Instance().FlagStateInverse(id);
}

// Compares a flag with aimState and routes the story by the outcome. For a chat the jump waits in
// the skip hook; for the phone the next message id is changed at once. Other module types only get
// the chat lock released.
void CallManager::FlagCheckState(ModuleType moduletype, const std::string& type, int id, int aimState, int skipID) {
    Record("FlagCheckState", moduletype, type, id, aimState, skipID);
    // Released whatever the module type or the outcome, and before the flag is read.
    ChatManager::Instance().lockChat = false;
    // Evaluated now and captured by value below, so a flag changed between this command and the
    // player's advance does not alter the branch.
    const bool held = Compare(FlagStateManager::Instance().CheckFlagState(id), type, aimState);
    if (moduletype == ModuleType::Chat) {
        InstallSkipEvent("FlagCheckState", [this, held, skipID] {
            ChatManager& chat = ChatManager::Instance();
            // Copies the shared pointer instead of taking a reference: starting the next chat line
            // may replace currentchat, and the copy keeps this line alive until the jump is done.
            const std::shared_ptr<data::ChatBase> line = chat.currentchat;
            if (!line || !chat.chatSaveData) {
                engine::Log::Warning("CallManager: flag check with no current chat line; nothing to continue");
                return;
            }
            // A passing check goes on to the line's own next id, a failing one to skipID. With
            // type ">=", aimState 2, nextid 11 and skipID 40, a flag at 3 leads to 11 and a flag
            // at 1 leads to 40.
            CallChat(chat.chatSaveData->chatType, chat.chatSaveData->currentChatdataName,
                     held ? line->nextid() : skipID, nullptr, false);
        });
    } else if (moduletype == ModuleType::Phone) {
        // The opposite sense from the chat: a passing check moves the thread to `skipID`.
        if (held) PhoneManager::Instance().phoneMessageNextid = skipID;
    }
}

// Camera and sound.

void CallManager::CameraMove(const std::string& func, const std::string& param) {
    Record("CameraMove", func, param);
    CameraManager::Instance().CameraMove(func, param);
}
// Ends the movement and then resets, so the camera is not left wherever the move was halted.
// CameraReset performs only the second step.
void CallManager::CameraStopMove() {
    Record("CameraStopMove");
    CameraManager::Instance().CameraStopMove();
    CameraManager::Instance().CameraReset(false);
}
void CallManager::CameraReset() {
    Record("CameraReset");
    CameraManager::Instance().CameraReset(false);
}
// The first switch is the loop setting, as PlaySFX shows by passing isLoop in the same place:
// music always loops, and PlayMenuSFX always plays once.
void CallManager::PlayBGM(int id) {
    Record("PlayBGM", id);
    SoundManager::Instance().PlaySound(SoundType::BGM, id, true, false);
}
void CallManager::StopBGM() {
    Record("StopBGM");
    SoundManager::Instance().ShutBGM();
}
void CallManager::PlaySFX(int id, bool isLoop) {
    Record("PlaySFX", id, isLoop);
    SoundManager::Instance().PlaySound(SoundType::SFX, id, isLoop, false);
}
void CallManager::PlayMenuSFX(int id) {
    Record("PlayMenuSFX", id);
    SoundManager::Instance().PlaySound(SoundType::Menu, id, false, false);
}
void CallManager::ShutSFX(int id) {
    Record("ShutSFX", id);
    SoundManager::Instance().ShutSFX(id);
}

// Saves and the second part.

void CallManager::SecoundPart(const std::string& dataName, int startid) {
    // Recorded even when the setting is off, in which case nothing further happens. Otherwise the
    // start waits for the next advance, with the name copied because the parameter is only a
    // reference.
    Record("SecoundPart", dataName, startid);
    if (!SecoundContent()) return;
    InstallSkipEvent("SecoundPart",
                     [dataName, startid] { SecoundPartManager::Instance().StartSecoundPart(dataName, startid); });
}

// Starts the saving indicator before the save itself. The indicator is optional: if the screen is
// absent, the save to slot "0" still takes place.
void CallManager::CallSaveAuto() {
    Record("CallSaveAuto");
    if (UIGameAutoSaving* saving = DialogManager::Instance().uiAutoSaving.Get()) saving->AutoSaving();
    SaveManager::Instance().Save("0", true);
}

// Writes to its own slot, "98", so it does not overwrite the one used by CallSaveAuto, and it
// shows no indicator.
void CallManager::CallSaveAllOverLobby() {
    Record("CallSaveAllOverLobby");
    SaveManager::Instance().Save("98", true);
}

void CallManager::Achievement() {
    Record("Achievement");
}
void CallManager::Wait() {
    Record("Wait");
}

// Passes false where the two saves above pass true. The name is used as given, so a caller that
// passes "0" or "98" writes to the same slots as those saves.
void CallManager::SaveToSlot(const std::string& name) {
    Record("SaveToSlot", name);
    SaveManager::Instance().Save(name, false);
}

} // namespace game
