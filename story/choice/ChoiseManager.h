#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/modules/ModuleManagerBase.h"
#include "proto/DataRecords.pb.h"
#include "story/choice/ChoiseType.h"
#include "story/choice/UIChoise.h"
#include "story/choice/UIChoiseJudge.h"
#include "story/choice/UIChoiseSanCheck.h"

namespace engine {
class Canvas;
class SceneObject;
} // namespace engine

namespace game {

// Predicates on a script line's kind, for the chat runner.
struct ChatJudge {
    static bool IsNormalChat(const data::ChatBase& line) { return line.chattype() == "Normal"; }
    static bool IsSelectChat(const data::ChatBase& line) { return line.chattype() == "Select"; }
    static bool IsKeySelectChat(const data::ChatBase& line) { return line.chattype() == "KeySelect"; }
    static bool IsLoopSelectChat(const data::ChatBase& line) { return line.chattype() == "LoopSelect"; }
    static bool IsLastOneChat(const data::ChatBase& line) { return IsNormalChat(line) && line.nextid() == -1; }
};

// Every choice of the game, and the skill and sanity checks. Two viewers: 81 "Choise" (plain, forum,
// skill check, sanity check) and 82 "DynamicChoise" (arrow, key, phone, observation), all screens
// closed after Init. Its module record is never restored from a save.
//
// Offering: GetChoise(kind, table, option line ids, indexes already taken, layer).
// - The viewer is the dynamic one for ChatKey, Phone and Observe, the base one otherwise; it goes to
//   `layer`. The requested kind decides, so an arrow choice moves the base viewer's layer.
// - Each option text comes from the script engine (instructions not run). A taken option arrives as
//   "Selected" + text, except while the chat's current line is a "LoopSelect2" line. A missing option
//   line is logged and its row is not offered; the other rows keep their indexes.
// - A ChatNormal option holding ←, ↑, → or ↓ makes the choice an arrow choice (ChatNormal2).
// - ChatNormal / ChatNormal2: skip and auto off, the screen opens and fills. An open plain screen is
//   left as it is; an open arrow screen is filled again.
// - ChatKey: the stage characters not standing at x −510 fade out, the stage darkens ("Mask"), the
//   dialog closes and the film bars come in, the chat box goes away, music blurs (locked), the key
//   panel glides in and the camera moves near bind point 1. Rows take clicks only once the camera
//   has called back.
// - Phone (for the phone app): the phone module pauses, "Choise/PhoneChoise" opens and fills, the
//   message panel moves up to (0, 15). The answer goes back to the phone and sets its module going.
// - BBS (for the forum app): "Choise/BBSChoise" opens and fills without its first row; the answer goes
//   to the chat runner while a thread's chat runs, and otherwise to the thread's reply point (row k + 1
//   is option k).
// - Observe: the observation staging (everyone but the observed character fades, camera move); the
//   observation screen opens and fills when the camera arrives, and its overlay grows its pointer lines.
//   The answer goes to the observation once the camera is back; QutiteObserve leaves without one.
//
// Answering: a row calls ReplyChoise(row index, kind), then BackChoise(kind). ReplyChoise undoes the
// kind's staging and hands the index on (chat runner, phone, observation); BackChoise tidies the rows.
// CloseChoise(kind) closes a kind without an answer (a chat ending under a key choice does this, so the
// music blur is not left locked).
//
// Checks: ChoiseJudge* put the base viewer on layer 120 and run the skill-check screen; SanCheck runs
// the sanity-check screen when the second-content setting is on, and otherwise lets the chat go on.
class ChoiseManager : public ModuleManagerBase<ChoiseManager> {
public:
    static constexpr float kKeyBindX = -510.0f; // the key choice's partner stands here and stays lit
    static constexpr int kCheckLayer = 120;

    Ref<UIChoise> uiChatNormalChoise;
    Ref<UIChoise> uiChatNormalChoise2;
    Ref<UIChoise> uiChatKeyChoise;
    Ref<UIChoise> uiObserveChoise;
    Ref<UIChoise> uiPhoneChoise;
    Ref<UIChoise> uiBBSChoise;
    Ref<UIChoiseSanCheck> uiSancheck;
    Ref<UIChoiseJudge> uichoiseJudge;
    Ref<UIViewer> uidynamicView;
    std::vector<Ref<engine::SceneObject>> activedCharacterExp;
    std::string observeOriExp;
    bool observeOriHilight = false;

    void Init(ModuleType type) override;

    void GetChoise(ChoiseType type, const std::map<int, std::shared_ptr<data::ChatBase>>& chats,
                   const std::vector<int>& selectid, const std::vector<int>& selectedChoises, int layer);
    void ReplyChoise(int i, ChoiseType choiseType);
    void BackChoise(ChoiseType type);
    void CloseChoise(ChoiseType type);
    void BackObserve();
    // Leaves the observation choice without an option: the staging goes, the camera moves back, and then
    // the dialog, the chat and the sound come back. The observation stays open, its badge shown.
    void QutiteObserve();

    void ChoiseJudgeRandom(int characterid, int skillid, int bigSuccessResult, int successResult, int failedResult);
    void ChoiseJudgeSuccess(int characterid, int skillid, bool isbig, int result);
    void ChoiseJudgeFailed(int characterid, int skillid, int result);
    void ChoiseJudgeBigFailed(int characterid, int skillid, int min, int result, const std::string& resultContent);
    void SanCheck(int characterid, int san, bool resultSan, const std::string& xdy1, const std::string& xdy2,
                  int result);

    // Skip and auto off with both mode buttons released: a button under the pointer would otherwise
    // keep showing (and toggling from) a mode that is no longer on.
    static void StopSkipAuto();
    // The screen of a kind, or nullptr.
    UIChoise* Screen(ChoiseType type) const;
    // The display texts of the options, as GetChoise builds them; `type` becomes ChatNormal2 when a
    // ChatNormal option carries an arrow.
    static std::vector<std::string> OptionTexts(ChoiseType& type,
                                                const std::map<int, std::shared_ptr<data::ChatBase>>& chats,
                                                const std::vector<int>& selectid,
                                                const std::vector<int>& selectedChoises);
    // The kind of the choice on screen now (the last one offered and not yet answered or closed), or
    // none: what a play script reads.
    std::optional<ChoiseType> OpenKind() const;
    // Whether the open choice takes input now: its rows take clicks, and the pad answers (the plain and
    // arrow screens listen to it once they have appeared).
    bool RowsReady() const;

private:
    void OfferKey(const std::vector<std::string>& texts);
    void OfferObserve(const std::vector<std::string>& texts);
    // The camera back from the observation; then `then`, the sound and the canvases.
    void LeaveObserve(std::function<void()> then);
    void ReplyKey(int i);
    void ReplyObserve(int i);
    void FadeBackCharacters();
    static void SetRowsUsable(UIChoise& screen, bool usable);
    static void SetChatCanvas(bool on);
    static void StageFilter(const std::string& param);
    static void FilmAndDialog(bool in);
    static void ReleaseBlur();

    bool m_notebookPopupShown = false;
    std::vector<Ref<engine::Canvas>> m_hiddenChatCanvases; // switched off by a key or observation staging
};

} // namespace game
