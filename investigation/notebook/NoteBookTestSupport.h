/*
 * Gives notebook tests a running module over small tables built in memory, plus shortcuts to its
 * page, list, tokens and boxes. SetUp writes the clue and question records, drops any loaded
 * tables and then initialises the manager, so the module reads the test's records. A test then
 * usually unlocks clues and questions, opens a view and checks texts, flags and recorded sounds.
 * The shortcuts dereference without checking, so they need SetUp to have run and the item they
 * name to exist.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "framework/data/DataManager.h"
#include "framework/data/DataTestSupport.h"
#include "game/GameComponents.h"
#include "investigation/notebook/NoteBookManager.h"
#include "investigation/notebook/UINoteBookClueItem.h"
#include "investigation/notebook/UINoteBookViewerTween.h"
#include "story/script/ScriptTestSupport.h"

namespace game::testing {

// The notebook module on the shipped notebook templates, over clue and question tables of the test's own:
// chapter 1 holds clues 101 … 108 and questions 1, 2, 3; chapter 2 clues 201, 202 and question 21;
// chapter 3 questions 31 and 35; chapter 5 questions 51 (answered by itself) and 54 (its paging exception)
// and the clues of question 54's automatic sets (504, 508, 512, 515, 516, 518, 520).
class NoteBookFixture : public ScriptFixture {
protected:
    // The order matters: the content directory and component registration must be in place before
    // Init builds the notebook from its templates, and both tables must be written before it reads
    // them.
    void SetUp() override {
        ScriptFixture::SetUp();
        engine::Paths::SetInstallDir(MISTLIGHT_CONTENT_DIR);
        engine::Resources::ClearCache();
        RegisterGameComponents();
        std::vector<std::string> clues;
        // The chapter is the id divided by 100, so 108 goes to chapter 1 and 504 to chapter 5; ids
        // outside that pattern would be filed wrongly.
        for (int id : {101, 102, 103, 104, 105, 106, 107, 108, 201, 202, 504, 508, 512, 515, 516, 518, 520})
            clues.push_back(Clue(id, id / 100).SerializeAsString());
        m_data.WriteData("NoteClue", ListBytes(clues));
        std::vector<std::string> questions;
        for (auto [id, chapter] :
             std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {21, 2}, {31, 3}, {35, 3}, {51, 5}, {54, 5}})
            questions.push_back(Question(id, chapter, ExpectedClues(id)).SerializeAsString());
        m_data.WriteData("NoteQuestion", ListBytes(questions));
        // Released after both writes and before Init, because UINoteBookClue::Init fetches the
        // clue dictionary and would otherwise keep one loaded earlier.
        ReleaseTables();
        NoteBookManager::Instance().Init(ModuleType::NoteBook);
        StepFrames(1);
    }
    void TearDown() override {
        ReleaseTables();
        ScriptFixture::TearDown();
    }

    // Question 21 mixes chapters on purpose of its data: two clues from chapter 2 and one from
    // chapter 1. The other questions share the same three clues.
    static std::vector<int> ExpectedClues(int question) {
        if (question == 21) return {201, 202, 101};
        return {101, 102, 103};
    }
    // The chapter is stored 1-based in part; the clue list subtracts 1 to find its root. Texts
    // carry the id, so a check can tell which record is shown.
    static data::NoteClue Clue(int id, int chapter) {
        data::NoteClue clue;
        clue.set_id(id);
        clue.set_part(chapter);
        clue.set_content("线索" + std::to_string(id));
        clue.set_detialcontent("详情" + std::to_string(id));
        return clue;
    }
    static data::NoteQuestion Question(int id, int chapter, const std::vector<int>& expected) {
        data::NoteQuestion question;
        question.set_id(id);
        question.set_part(chapter);
        question.set_content("问题" + std::to_string(id));
        question.set_detialcontent("未解" + std::to_string(id));
        question.set_checkedcontent("已解" + std::to_string(id));
        for (int clue : expected)
            question.add_clues(clue);
        return question;
    }

    static NoteBookManager& Notebook() { return NoteBookManager::Instance(); }
    static UINoteBookQuestion& Page() { return *Notebook().notebookQuestion.Get(); }
    static UINoteBookClue& List() { return *Notebook().notebookClue.Get(); }
    static UINoteBookViewerTween& Slider() { return *Page().viewerTween.Get(); }
    static UINoteBookClueItem& Box(int i) { return *Page().clueBoxs[static_cast<size_t>(i)].Get(); }
    // The list token of an unlocked clue.
    static UINoteBookClueItem& Token(int id) { return *List().FindClue(id)->clueItem.Get(); }
    static NoteClueData& ClueData(int id) { return List().FindClue(id)->clueData; }
    // Takes the chapter counted from 1, while unlockQuestions is indexed from 0: chapter 5 reads
    // entry 4.
    static std::shared_ptr<NoteQuestionItem> Filed(int chapter, int id) {
        return Page().unlockQuestions[static_cast<size_t>(chapter - 1)].GetValue(id);
    }
    // A missing text component reads the same as an empty text.
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text.Get()->text() : ""; }
    static std::string TextOf(const UINoteBookClueItem& token) { return TextOf(token.content); }
    static bool Shown(const engine::Behaviour& b) { return b.owner().activeSelf(); }
    static bool Shown(const engine::SceneObject& o) { return o.activeSelf(); }

    // Unlocks clues and questions the way the script does, then shows a chapter.
    static void Unlock(const std::vector<int>& clues, const std::vector<int>& questions, int chapter = 1) {
        // Adding a clue moves the list's lastPage to that clue's page; the chapter is shown last,
        // after everything has been filed.
        for (int id : clues)
            List().AddClue(id);
        for (int id : questions)
            Page().AddQuestion(id);
        Notebook().UnlockChapterNoteBook(chapter);
    }
    // Opens the notebook on the posting view with question `id` on the page, as a post does.
    void OpenPosting(int id) {
        // The module is opened before the question is put on the page and the panel is moved; the
        // extra frame lets the change run before the test looks.
        Notebook().OpenModule();
        Page().ShowQuestion(id);
        Slider().ShowPage(kPostingView);
        StepFrames(1);
    }
    // Compares the whole recorded call, closing bracket included, so asking for 100 does not count
    // calls for 1007.
    int Sounds(int id) const {
        int n = 0;
        for (const std::string& c : calls)
            if (c == "PlayMenuSFX(" + std::to_string(id) + ")") ++n;
        return n;
    }

    DataFolder m_data;

private:
    // Runs in TearDown as well, so these records do not stay loaded for a later test.
    static void ReleaseTables() {
        DataManager<data::NoteClue>::Release();
        DataManager<data::NoteQuestion>::Release();
    }
};

} // namespace game::testing
