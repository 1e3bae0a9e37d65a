#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIButtonChoose.h"
#include "investigation/notebook/NoteBookRecords.h"

namespace engine {
class TemplateFields;
class Text;
class Transform;
} // namespace engine

namespace game {

class UINoteBookClueItem;
class UINoteBookQuestionItem;

// The chat's question screen, on the chat viewer above the chat box: answers a notebook question from
// inside a chat. It lists the unlocked questions of the calendar's chapter in id order, shows one of them
// with the clues posted into its boxes, pages through them, and its post button checks the answer and
// continues the chat at a success line or a failure line.
// - Nothing in the game opens it: the notebook's own question page does this work in play.
// - A running chat waits while the screen is open; a post continues it, a close without one resumes it.
// - The questions are the notebook's own items: the screen reads their posted clues and, on a right
//   answer, marks the question (and its list buttons) solved.
// - Paging goes by the shown question's place among the unlocked ids; from a question that is not
//   among them no page button shows and paging does nothing.
// - A question that is not unlocked, or an item without its record or state, is logged and leaves the
//   page as it was; a posted clue beyond the template's boxes is logged and not shown.
class UIChatQuestion : public UIBase {
public:
    using Questions = engine::OrderedMap<int, std::shared_ptr<NoteQuestionItem>>;
    static constexpr const char* kSolvedText = "已经解决";
    static constexpr const char* kQuestionButton = "NoteBookQuestionItem"; // the notebook's list button
    static constexpr size_t kAnswerClues = 3;

    Questions unlockQuestions; // by id, ascending
    std::shared_ptr<NoteQuestionItem> currentQuestion;
    std::vector<engine::Ref<UINoteBookClueItem>> clueBoxs;
    engine::Ref<engine::Transform> questionRoot;
    engine::Ref<engine::Text> titleContent;
    engine::Ref<engine::Text> detileContent;
    engine::Ref<engine::Text> page;
    engine::Ref<UIButtonChoose> postBTN;
    engine::Ref<UIButtonChoose> pageUP;
    engine::Ref<UIButtonChoose> pageDown;
    int lastOne = 1; // id of the question shown, or to show on opening
    bool state = false;

    void Init() override;
    void OpenUIBase() override;
    void CloseUIBase() override;

    // Opens the screen on question queID and arms the post button to check it. showUnsolved and
    // wrongqueJump are taken and not used.
    void ShowPost(int queID, bool showUnsolved, int successJump, int failJump, int wrongqueJump);
    void ShowQuestion(int id);
    // One question button under questionRoot per unlocked question (the earlier ones go); a click shows
    // that question.
    void AddQuestoinItem();
    // Box i shows the i-th posted clue, for as many clues as are posted; the other boxes stay as they are.
    void SetClueBox(const std::array<std::shared_ptr<data::NoteClue>, NoteQuestionItem::kBoxCount>& clueboxDatas);
    void ShowClueBox(const NoteQuestionItem& item) { SetClueBox(item.clueboxData); }
    void PageUp();
    void PageDown();

    // The question buttons made by the last AddQuestoinItem, by question id.
    const engine::OrderedMap<int, engine::Ref<UINoteBookQuestionItem>>& questionButtons() const { return m_buttons; }

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    // The notebook's unlocked questions of the calendar's chapter, in id order.
    void TakeUnlockedQuestions();
    void Post(int queID, int successJump, int failJump);
    bool Answered(const NoteQuestionItem& item) const;
    void ContinueChat(int num);
    void MarkSolved(NoteQuestionItem& item);
    // The shown question's 0-based place among the unlocked ids, or -1.
    int Position() const;
    void ShowPageState();
    void EmptyBoxes();
    void DestroyQuestionButtons();

    engine::OrderedMap<int, engine::Ref<UINoteBookQuestionItem>> m_buttons;
    bool m_pausedChat = false; // this screen paused the running chat when it opened
};

} // namespace game
