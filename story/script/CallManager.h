#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/modules/ModuleTypes.h"
#include "framework/modules/Singleton.h"
#include "proto/DataRecords.pb.h"
#include "stage/chat/ChatType.h"

namespace engine {
class Canvas;
} // namespace engine

namespace game {

class CharacterBase;
enum class ChoiseType : int32_t;
enum class DialogFixedContentType : int32_t;

// The command façade: one operation per script command, and the calls other modules make through it to
// reach the chat, the dialogs, the masks, the calendar, sound and saves. Not a module: no module type,
// no viewers, no saved state.
// - Most operations forward their arguments unchanged to the module that does the work; an operation
//   whose module or record is missing has no effect.
// - Deferred work goes to ChatManager::skipEvent (the next advance on a finished line) or endCallback
//   (the end of the chat). Each installed action clears its hook when it runs. The hooks hold one action
//   each: installing over another logs a warning and replaces it.
// - Silent skill checks (second content off) jump on the next advance, the big success included: the
//   zero-channel routine of the line triggers that advance once it has ended.
// - onOperation, when set, hears the name and arguments of every operation called (tests, tools).
class CallManager : public Singleton<CallManager> {
public:
    static inline std::function<void(const std::string&)> onOperation;

    // Chat, choices and checks.
    void CallChat(ChatType chattype, const std::string& dataName, int num, std::function<void()> endCallback,
                  bool isend);
    void CallChat(ChatType chattype, const std::string& dataName, const std::vector<int>& nums);
    void CallChoiseViewer(ChoiseType type, const std::map<int, std::shared_ptr<data::ChatBase>>& chats,
                          const std::vector<int>& selectid, const std::vector<int>& selectedChoises, int layer);
    void CallSanCheck(int characterid, int san, bool resultSan, const std::string& xdy1, const std::string& xdy2,
                      int result);
    void CallChoiseJudgeRandom(int characterid, int skillid, int bigSuccessResult, int successResult, int failedResult);
    void CallChoiseJudgeSuccess(int characterid, int skillid, bool isbig, int result);
    void CallChoiseJudgeFailed(int characterid, int skillid, int result);
    void CallChoiseJudgeBigFailed(int characterid, int skillid, int min, int result, const std::string& resultContent);
    void CallChatObserveOpen(int id);
    void CallChatObserveClose();
    void CallChatObserveOver(int id);

    // Chat modes and game over.
    void CallChatFuncSkipAuto(ChatState state, bool keyCtrl);
    void CallChatFuncLog(bool state);
    void CallChatFuncHide(bool state);
    void Next();
    void GameOver(const std::string& overtype);

    // Calendar, days and the hub.
    void CallCalendarEventRegister(int day, int stage);
    void CallCalendarEventCancel(int day, int stage);
    void CallStage(int num);
    void CallNextStage();
    void CallLoadFloorPopup(int num);
    void CallDay(int num);
    void CallCrushingDay(int num);
    void PlayDayChange(int changeID, std::function<void()> action);
    void PlayDayChange(int month, int day, int week, std::function<void()> action);
    void PlayCrushingDayChange(std::function<void()> action);
    void PlayTimeZoom(int startStage, int endStage);
    void CallHideButton(int state, const std::string& btnName);
    // Closes the hub and opens "BBS", "BookShelf" or "Phone".
    void ShowModule(const std::string& name);

    // Dialogs and masks.
    void CallDialogText(const std::string& dataname, int num, std::function<void()> action);
    void CallFixedDialog(DialogFixedContentType type, int id);
    void CallFreeDialogIn(const std::string& content, float x, float y);
    void CallFreeDialogIn2(const std::string& content, float x, float y);
    void CallFreeDialogIn3(const std::string& content, float x, float y);
    void CallFreeDialogSystemIn(const std::string& content, float x, float y);
    void CallFreeDialogOut(const std::string& content);
    void CallCompatibleDialog(const std::string& content, const std::string& a, const std::string& b);
    void CallOverMask(float alpha, float duration);
    void CallOverMaskLoop(std::function<void()> act, float time);
    void CallMaskChat(float alpha, float duration);
    void CallMaskBG(float alpha, float duration);

    // Notebook, relationship map, characters, books.
    void CallOpenNoteBook(const std::string& type);
    void CallUnlockNoteQuestion(int id);
    void CallUnlockNoteClue(int id);
    void CallUpdateNoteClue(int oldid, int updateID);
    void CallPostNoteQuestion(int queID, int successJump, int forntWord, int wrong, int e1, int e2, int e3, int clueID);
    void CallRelationShipUnlockCharacter(int id);
    void CallRelationShipUnlockEvent(int id);
    void CallRelationShipUnlockLinkP2P(int id, const std::string& relationshipState);
    void CallRelationShipUnlockLinkE2P(int id, const std::string& relationshipState);
    void SetCharacterLevel(int charaID, int levelID);
    void CallUnlockBook(int bookid);

    // Phone.
    void CallPhoneMessage(int characterID, const std::string& dataName, int dataID);
    void CallPhoneMessagePopupIn(int characterID, const std::string& dataName, int dataID);

    // Stage: characters, close-ups, backgrounds, filters.
    void CharaExpClear();
    void CharaExpChange(const std::string& updateExpID);
    void CharaExpReplace(const std::string& updateExpID, int posid, int flip, int time);
    void CharaExpMoveIn(const std::string& charaExpid, float angle, int posid, int flip, int time);
    void CharaExpMoveOut(const std::string& charaExpid, float angle, float distance, int time);
    void CharaExpFlip(const std::string& charaExpid, const std::string& axis, int flip);
    void CharaExpMove(const std::string& charaExpid, int posid, const std::string& animFunc, const std::string& parmas,
                      int time);
    void CharaExpScale(const std::string& charaExpid, int posid, float value, int time);
    void CharaExpRotate(const std::string& charaExpid, int posid, float x, float y, float z, int time);
    void CallFaceCloseUpIn(const std::string& charaID, float posX, float posy);
    void CallFaceCloseUpOut(int charaID);
    void BGFade(engine::Color rgba, int time);
    void BGChangeFade(engine::Color rgba, int changeid, int time);
    void BGChangeFadeLoop(engine::Color rgba, int changeid, int time);
    void BGChangeCrossFade(int changeid, int time);
    void BGScroll(const std::string& inout, float angle, int time);
    void BGChangeScroll(const std::string& inout, float angle, int changeid, int time);
    void BGChangeScrollLoop(float angle, int changeid, int time);
    void BGChangeCrossScroll(float value, float angle, int changeid, int time);
    void BGChange(int changeid);
    void BGHide(int hideState, int expState, bool backgroundOpen);
    void BGChangeWormhole(int changeID);
    void BGChangeEventListener(int eventID);
    // The duration of background event `eventID`, in ms.
    int BGChangeEventTime(int eventID);
    void CallBGChatCG(const std::string& cgname);
    void FilterChange(int layerID, const std::string& code, const std::string& paramContent);
    void FilterReset(int layerID, int time);
    // The duration in ms of a filter effect, asked while a line is parsed.
    int GetFilterTime(const std::string& code, const std::string& paramContent);

    // Flags.
    void FlagSet(int id, int state);
    void FlagAdd(int id, int value);
    void FlagSub(int id, int value);
    void FlagInverse(int id);
    void FlagCheckState(ModuleType moduletype, const std::string& type, int id, int aimState, int skipID);

    // Camera and sound.
    void CameraMove(const std::string& func, const std::string& param);
    void CameraStopMove();
    void CameraReset();
    void PlayBGM(int id);
    void StopBGM();
    void PlaySFX(int id, bool isLoop);
    void PlayMenuSFX(int id);
    void ShutSFX(int id);

    // Saves and the rest.
    void SecoundPart(const std::string& dataName, int startid);
    void CallSaveAuto();
    void CallSaveAllOverLobby();
    // A save to a named slot without capture or indicator (the script's "SaveAuto2").
    void SaveToSlot(const std::string& name);
    void Achievement();
    void Wait();

    // The skill roll of silent checks: uniform 0 … 99 unless a test fixes it.
    static inline std::function<int()> rollDice;

private:
    template <typename... A> void Record(std::string_view operation, const A&... args);
    // Installs the deferred action in the chat's skipEvent (or endCallback); logs when it replaces one.
    void InstallSkipEvent(std::string_view by, std::function<void()> action);
    void InstallEndCallback(std::string_view by, std::function<void()> action);
    void JudgeBack(int result);
    std::shared_ptr<CharacterBase> TakeCharacter(int characterID);
    // The chat's hide mode: disables every enabled canvas of the choice and dialog viewers (a free
    // caption has a canvas of its own, drawn even when its viewer's canvas is off) and enables them again.
    void HideChatCanvases(bool hide);
    std::vector<engine::Ref<engine::Canvas>> m_hiddenCanvases;
};

} // namespace game
