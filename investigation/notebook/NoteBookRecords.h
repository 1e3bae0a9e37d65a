#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "proto/DataRecords.pb.h"

namespace engine {
class SceneObject;
}

namespace game {

class UINoteBookClueItem;
class UINoteBookQuestionItem;

// Where a clue token stands: in a chapter's clue list, in one of the question page's answer boxes, or
// in a chat's post view.
enum class QuestionClueType : int32_t { inClueBox = 0, inQuestion = 1, inChatPost = 2 };

// The notebook's views, the stops of its sliding panel.
enum NoteBookView : int { kQuestionView = 0, kPostingView = 1, kClueView = 2 };

// The saved state of one unlocked clue. clueID changes when the clue is replaced by another.
struct NoteClueData {
    int clueID = 0;
    bool isNew = true; // the token shows its new mark until the player touches or uses it
    bool used = false; // the clue sits in an answer box
};

// The saved state of one unlocked question.
struct NoteQuestionData {
    int questionID = 0;
    std::vector<int> currentClues; // the clues in the answer boxes, in the order they went in; at most 3
    bool isCompleted = false;      // never set: kept because saves carry it
    int solved = 0;                // 0 open, 1 solved, -1 failed (every chance used)
};

// The notebook part of a save.
// NOTE: unlockCluesList is a list, not a map: a load re-adds the clues in its order, and that order is
// the order of each chapter's clue list. A store that does not keep insertion order would reorder them.
struct NoteBookSaveData {
    std::vector<NoteClueData> unlockCluesList;
    std::vector<std::shared_ptr<NoteQuestionData>> unlockedQuestionList;
    int lastOneQuestion = 1;
    int lastPageClue = 1;
    int lastPageNotebook = kQuestionView;
    bool isPostQuestion = false;
    int chance = 3;
};

// An unlocked clue: its record, its saved state and its list token.
struct NoteClueItem {
    std::shared_ptr<data::NoteClue> clue;
    NoteClueData clueData;
    engine::Ref<UINoteBookClueItem> clueItem;
    engine::Ref<engine::SceneObject> goClueItem;
};

// An unlocked question: its record, its saved state, its list button and what each of the page's
// three answer boxes shows while this question is on the page (box 0, 1, 2; nullptr: empty).
struct NoteQuestionItem {
    static constexpr int kBoxCount = 3;

    std::shared_ptr<data::NoteQuestion> question;
    std::shared_ptr<NoteQuestionData> questionData;
    engine::Ref<UINoteBookQuestionItem> questionItem;
    engine::Ref<engine::SceneObject> goQuestionItem;
    std::array<std::shared_ptr<data::NoteClue>, kBoxCount> clueboxData;

    int id() const { return questionData ? questionData->questionID : 0; }
    int solved() const { return questionData ? questionData->solved : 0; }
};

// Question numbering: chapter 1 starts at 1, chapter n >= 2 at n * 10 + 1.
inline int FirstQuestionOfChapter(int chapter) {
    return chapter <= 1 ? 1 : chapter * 10 + 1;
}

} // namespace game
