#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"
#include "engine/routine/Routine.h"
#include "framework/data/ProtoManager.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIButtonChoose.h"
#include "framework/ui/UIViewer.h"
#include "investigation/notebook/NoteBookRecords.h"
#include "stage/chat/ChatType.h"

namespace engine {
class CanvasGroup;
class Image;
class SceneObject;
class Sprite;
class Text;
class Transform;
} // namespace engine

namespace game {

class ButtonsManagerNoteBook;
class UIButtonChooseGroup;
class UINoteBookClueItem;
class UINoteBookPopup;
class UINoteBookPostResult;
class UINoteBookViewerTween;

// A question's list button: its label is the question id; red once the question is solved.
class UINoteBookQuestionItem : public UIButtonChoose {
public:
    void InitItem(const data::NoteQuestion& question, bool isNew, bool isComplete);
    void SetSolved();
};

// The question page, the notebook's left panel: one unlocked question of the shown chapter at a time
// (title, detail, three answer boxes, a solved or failed stamp), page arrows over the chapter's
// questions, the chapter tabs and the post button.
// - The three answer boxes are shared by every question: showing a question redraws them from that
//   question's box map, so moving between questions never moves a clue.
// - unlockQuestions[n - 1] holds chapter n's questions in unlock order; unlockedQuestionList holds every
//   unlocked question's saved state in unlock order, the list a save stores.
// - Opening pauses the phone, or else pauses and locks a running chat; closing undoes what it did.
class UINoteBookQuestion : public UIBase {
public:
    using ChapterQuestions = engine::OrderedMap<int, std::shared_ptr<NoteQuestionItem>>;
    static constexpr const char* kEmptyTitle = "现在并没有什么疑点。";
    static constexpr int kPageSound = 1007;

    std::shared_ptr<DataTable<data::NoteQuestion>> questions;
    std::vector<ChapterQuestions> unlockQuestions;
    std::vector<std::shared_ptr<NoteQuestionData>> unlockedQuestionList;
    int latestQuestionid = 0;
    int currentChapter = 0;
    std::shared_ptr<NoteQuestionItem> currentQuestion;
    int currentPage = 1;
    int lastOne = 1;
    engine::Ref<engine::Transform> questionBox;
    std::array<engine::Ref<UINoteBookClueItem>, NoteQuestionItem::kBoxCount> clueBoxs;
    engine::Ref<engine::Text> titleContent;
    engine::Ref<engine::Text> detileContent;
    engine::Ref<engine::Text> page;
    engine::Ref<engine::Text> quesNum;
    engine::Ref<UIButtonChoose> pageUP;
    engine::Ref<UIButtonChoose> pageDown;
    engine::Ref<UIButtonChoose> postBTN;
    std::vector<std::shared_ptr<engine::Sprite>> post_spris; // [0], [3] ready; [1], [4] not ready
    int postQueID = -1;
    bool isShowingPost = false;
    ChatType orichatType = ChatType::TV;
    bool successNext = false;
    engine::Ref<UINoteBookPostResult> resultViewer;
    engine::Ref<engine::Transform> result; // child 0 the solved stamp, child 1 the failed one
    engine::Ref<UINoteBookPopup> notePopup;
    engine::Ref<UINoteBookViewerTween> viewerTween;
    engine::Ref<engine::Transform> QuestionRoot;
    engine::Ref<UIButtonChooseGroup> chapterNoteBookRoot;
    engine::Ref<engine::SceneObject> storyListMask;
    engine::Ref<engine::SceneObject> inputMask;
    engine::Ref<ButtonsManagerNoteBook> btnMgrNotebook;
    engine::Ref<engine::SceneObject> virMouse;
    engine::Ref<engine::CanvasGroup> teach;
    engine::Ref<engine::SceneObject> xboxteachClue, xboxteachQues, xboxteachPost;
    engine::Ref<engine::SceneObject> ds4teachClue, ds4teachQues, ds4teachPost;

    void Init() override;
    void OpenUIBase() override;
    void CloseUIBase() override;

    void AddQuestion(int id);
    void AddQuestoinItem(std::shared_ptr<NoteQuestionData> data, bool isnew);
    void UpdateQuestionClue(int oldid, int updateid);
    void ShowChapterNoteBook(int chapter);
    void ShowQuestion(int id);
    void ResetQuestion();
    void SetQuestionState(int i);
    void SetClueBox(const NoteQuestionItem& item);
    void ShowClueBox(const NoteQuestionItem& item) { SetClueBox(item); }
    bool QuestionHas3Clue();
    void AddInClueboxData(int num);
    void DeleteInClueboxData(const UINoteBookClueItem& item);
    void PageUp();
    void PageDown();
    // Whether chapter n's map holds question id.
    bool HasQuestion(int chapter, int id) const;
    // The answer box index of a token, or -1.
    int BoxIndex(const UINoteBookClueItem& item) const;

    // The posting line: opens the notebook on the posting view under the chat's text box with the
    // question on the page, and arms the post button with this call's arguments. errorJumps is
    // [e1, e2, e3, wrong]: the hint section for each missing expected clue, then the failure line.
    void ShowPost(int queID, int successJump, int forntWord, const std::vector<int>& errorJumps, int clueID);
    // The end of the post's opening: the chat's layers back, its lock off, the over-mask gone, the notebook
    // under the chat's viewer. The notebook lesson defers it until its chat has ended.
    void FinishShowPost();
    // The answer check, a routine on the hub (the post button's action).
    engine::Routine CheckResult(int queID, int successJump, int forntWord, std::vector<int> errorJumps, int clueID);
    // The sections a wrong answer plays, in expected-clue order: errorJumps[i] for each expected clue i
    // missing from `boxed`. Empty for a right answer, whatever the boxes' order.
    static std::vector<int> FailJumps(const data::NoteQuestion& question, const std::vector<int>& boxed,
                                      const std::vector<int>& errorJumps);
    // Chapter index 4 answers by itself: the expected clues fly into the boxes and the post is made;
    // the right result closes 10 s later without a click.
    engine::Routine IE_AutoAnswer(std::vector<int> rightClues, int queID, int successJump, int forntWord,
                                  std::vector<int> errorJumps, int clueID);
    // Question 54's attempts: a wrong set of clues per attempt, with every input off until the last
    // chance is lost.
    engine::Routine IE_AutoAnswerFailed(std::vector<int> rightClues, int queID, int successJump, int forntWord,
                                        std::vector<int> errorJumps, int clueID);
    // Question 54's set for the chances left (empty: no automatic answer).
    static std::vector<int> AutoAnswerSet(int chances);

    void ReadFields(const engine::TemplateFields& fields) override;
    void OnTemplateReady() override;

private:
    void ShowPageState(int count);
    void SetPostReady(bool ready);
    ChapterQuestions* ShownChapter();
    void EnsureChapters(size_t count);
    std::shared_ptr<data::NoteClue> ClueRecord(int id) const;

    void HideChatOverMask();
    void StartAutoAnswer(const data::NoteQuestion& record, int successJump, int forntWord,
                         const std::vector<int>& errorJumps, int clueID);
    engine::Routine IE_PlayClues(std::vector<int> clues);
    // The list token of an unlocked clue; a clue the answer needs that is not unlocked is filed first.
    UINoteBookClueItem* AnswerToken(int id);
    void CloseNoticeForPost();

    bool m_pausedChat = false; // this page paused and locked the chat when it opened
    std::vector<engine::Ref<UINoteBookClueItem>> m_boxRefs;
};

} // namespace game
