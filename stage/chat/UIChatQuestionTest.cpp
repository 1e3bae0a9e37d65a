/*
 * Tests the question page together with real chat and notebook managers, fed from small tables
 * written for each test. A typical test unlocks a chapter's questions with clues already posted,
 * starts the asking chat, opens the page and calls button actions directly, then reads the chat
 * line, the shared question items and the page's own widgets. Unlock has to come before the page
 * is opened, because opening copies the list of unlocked questions. Removed buttons leave at the
 * end of a frame, so tests that count them run a frame first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/DataManager.h"
#include "investigation/notebook/UINoteBookClueItem.h"
#include "stage/chat/ChatTestSupport.h"
#include "stage/chat/UIChatQuestion.h"

namespace game::testing {
namespace {

constexpr int kAsk = 1;     // the line that asks
constexpr int kRight = 10;  // the success line
constexpr int kWrong = 20;  // the failure line
constexpr int kUnused = 30; // the wrong-question line, never taken

// The chat question screen on the shipped chat and notebook templates. Chapter 1 has questions 1, 2, 3
// and chapter 2 questions 21, 22, 24; every question expects its chapter's clues x01, x02, x03, and
// x04 is a clue that answers nothing. The chat table "Ask" asks at line 1 and goes on at 10 or 20.
class UIChatQuestionTest : public ScriptFixture {
protected:
    // The install folder is set and the resource cache cleared before the managers are
    // initialised, so their templates come from this fixture's folder and not from one an earlier
    // test used.
    void SetUp() override {
        ScriptFixture::SetUp();
        engine::Paths::SetInstallDir(InstallDir());
        engine::Resources::ClearCache();
        RegisterGameComponents();
        // Loaded tables are held statically per record type and outlive a test. Dropping them here
        // makes the managers read the bytes written next, and TearDown drops them again for
        // whichever test follows.
        ReleaseTables();
        WriteNotebookTables();
        WriteChat();
        GameManager::Instance().gameState = true;
        ChoiseManager::Instance().Init(ModuleType::Choise);
        ChatManager::Instance().Init(ModuleType::Chat);
        NoteBookManager::Instance().Init(ModuleType::NoteBook);
        StepFrames(1);
    }
    void TearDown() override {
        ReleaseTables();
        ScriptFixture::TearDown();
    }
    // Virtual so that the screenshot fixture can point at another folder. SetUp calls it, not a
    // constructor, so the override takes effect.
    virtual std::string InstallDir() const { return MISTLIGHT_CONTENT_DIR; }

    static UIChatQuestion& Screen() { return *ChatManager::Instance().uichatQuestion.Get(); }
    static UINoteBookQuestion& Notebook() { return *NoteBookManager::Instance().notebookQuestion.Get(); }
    // A missing text reads the same as an empty one, so expecting "" does not prove that the
    // widget exists.
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text.Get()->text() : ""; }
    static bool Shown(const engine::Ref<UIButtonChoose>& button) { return button.Get()->owner().activeSelf(); }
    // 0 means no question is shown; the ids in the tables start at 1.
    static int ShownId() { return Screen().currentQuestion ? Screen().currentQuestion->id() : 0; }
    // Counts scene children and not the page's button map, so buttons that are being destroyed
    // still count until the frame ends.
    static size_t ButtonCount() { return Screen().questionRoot.Get()->owner().childCount(); }
    static std::string BoxText(size_t i) { return TextOf(Screen().clueBoxs[i].Get()->content); }
    static int ChatLine() {
        return ChatManager::Instance().currentchat ? ChatManager::Instance().currentchat->id() : -1;
    }

    // Unlocks the questions of one chapter with clues posted into some of them, as the notebook does,
    // and makes that chapter the calendar's.
    static void Unlock(int chapter, const std::vector<int>& questions,
                       const std::vector<std::pair<int, std::vector<int>>>& posted = {}) {
        for (int id : questions)
            Notebook().AddQuestion(id);
        CalendarManager::Instance().currentChapter = chapter;
        NoteBookManager::Instance().UnlockChapterNoteBook(chapter);
        // Clues are posted after unlocking because they are written onto the items fetched from
        // the unlocked list. These are the same objects the page later reads.
        for (const auto& [id, clues] : posted) {
            std::shared_ptr<NoteQuestionItem> item =
                Notebook().unlockQuestions[static_cast<size_t>(chapter - 1)].GetValue(id);
            // Each clue goes both into the item's box, which the page reads for showing and
            // checking, and into the question state's id list, so the two agree. Clues beyond the
            // item's boxes are ignored.
            for (size_t i = 0; i < clues.size() && i < item->clueboxData.size(); ++i) {
                item->clueboxData[i] = DataManager<data::NoteClue>::GetData(clues[i]);
                item->questionData->currentClues.push_back(clues[i]);
            }
        }
    }
    static void Ask(ChatType type = ChatType::Conversation) { ChatManager::Instance().StartChat(type, "Ask", kAsk); }
    static void OpenOn(int id) { Screen().ShowPost(id, true, kRight, kWrong, kUnused); }
    void Post() {
        Screen().postBTN.Get()->action();
        StepFrames(1);
    }

    DataFolder m_data;

private:
    void WriteNotebookTables() {
        std::vector<std::string> clues;
        // The hundreds digit is the chapter: 104 belongs to part 1 and 201 to part 2. The id is
        // part of the content, so a box's text tells which clue it shows.
        for (int id : {101, 102, 103, 104, 201, 202, 203, 204}) {
            data::NoteClue clue;
            clue.set_id(id);
            clue.set_part(id / 100);
            clue.set_content(id / 100 == 1 ? "门把手上的泥" + std::to_string(id) : "码头的脚印" + std::to_string(id));
            clue.set_detialcontent("详情" + std::to_string(id));
            clues.push_back(clue.SerializeAsString());
        }
        m_data.WriteData("NoteClue", ListBytes(clues));
        std::vector<std::string> questions;
        // 23 is left out on purpose of the paging and lookup tests: going from 22 to 24 works by
        // place but not by adding one to the id, and 23 serves as an id that is never unlocked.
        for (int id : {1, 2, 3, 21, 22, 24}) {
            data::NoteQuestion question;
            question.set_id(id);
            question.set_part(id < 10 ? 1 : 2);
            question.set_content("灯塔为什么在第" + std::to_string(id) + "个晚上亮了？");
            // Question 2 expects 101 to 103 and question 22 expects 201 to 203, so 104 and 204 are
            // never part of an answer.
            const int first = (id < 10 ? 100 : 200) + 1;
            for (int clue = first; clue < first + 3; ++clue)
                question.add_clues(clue);
            questions.push_back(question.SerializeAsString());
        }
        m_data.WriteData("NoteQuestion", ListBytes(questions));
    }
    void WriteChat() {
        std::vector<std::string> records;
        for (auto [id, content] : std::vector<std::pair<int, std::string>>{{kAsk, "你说，那盏灯是谁点的？"},
                                                                           {kRight, "对，就是他。"},
                                                                           {kWrong, "不对，再想想。"},
                                                                           {kUnused, "问错了。"}}) {
            data::ChatBase line;
            line.set_id(id);
            line.set_title("周砚");
            line.set_talker(2);
            line.set_content(content);
            line.set_speed(1.0f);
            // No line names a following one, so the chat can reach 10, 20 or 30 only through a
            // jump made by the post.
            line.set_nextid(-1);
            line.set_chattype("Normal");
            records.push_back(line.SerializeAsString());
        }
        m_data.WriteData("Ask", ListBytes(records));
    }
    static void ReleaseTables() {
        CustomDataManager<data::ChatBase>::Release();
        DataManager<data::NoteClue>::Release();
        DataManager<data::NoteQuestion>::Release();
    }
};

TEST_F(UIChatQuestionTest, IsOnTheChatViewerAndClosedAtStart) {
    ASSERT_NE(ChatManager::Instance().uichatQuestion.Get(), nullptr);
    EXPECT_EQ(Screen().uiViewer(), ChatManager::Instance().uiviewerBase.Get());
    EXPECT_FALSE(Screen().owner().activeSelf());
    EXPECT_FALSE(Screen().state);
    EXPECT_EQ(Screen().clueBoxs.size(), 3u);
}

// One set of clues posted to question 2 and the chat line the post should lead to; what is a
// description for the reader.
struct PostCase {
    const char* what;
    std::vector<int> posted;
    int expectedLine;
};
class UIChatQuestionPostTest : public UIChatQuestionTest, public ::testing::WithParamInterface<PostCase> {};

TEST_P(UIChatQuestionPostTest, ContinuesTheChatAtTheSuccessOrTheFailureLine) {
    const PostCase& c = GetParam();
    Unlock(1, {1, 2, 3}, {{2, c.posted}});
    Ask(ChatType::Conversation);
    OpenOn(2);
    ASSERT_TRUE(Screen().state);
    Post();
    EXPECT_EQ(ChatLine(), c.expectedLine);
    EXPECT_EQ(ChatManager::Instance().chatSaveData->currentChatdataName, "Ask");
    EXPECT_EQ(ChatManager::Instance().chatSaveData->chatType, ChatType::Conversation);
    EXPECT_FALSE(Screen().state);
    EXPECT_FALSE(Screen().owner().activeSelf());
    const bool right = c.expectedLine == kRight;
    // Read from the notebook's list, not from the page, to show that the solved mark reaches the
    // shared item.
    const std::shared_ptr<NoteQuestionItem> question = Notebook().unlockQuestions[0].GetValue(2);
    EXPECT_EQ(question->solved(), right ? 1 : 0);
    const engine::Color listColor = question->questionItem.Get()->owner().GetComponent<engine::Image>()->color();
    // Compared with right rather than just expected to be red, so the failing cases also check
    // that the button was not coloured.
    EXPECT_EQ(listColor == engine::Color(1, 0, 0, 1), right) << "the notebook's list button";
}

// The first case fails on the count alone, the second shows that order is ignored, and the third
// has the right count but lacks 103. Tests are named by index because the descriptions hold spaces
// and commas, which test names may not contain.
INSTANTIATE_TEST_SUITE_P(Answers, UIChatQuestionPostTest,
                         ::testing::Values(PostCase{"two clues", {101, 102}, kWrong},
                                           PostCase{"every expected clue, in another order", {103, 101, 102}, kRight},
                                           PostCase{"three clues missing an expected one", {101, 102, 104}, kWrong}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(UIChatQuestionTest, ARightAnswerTurnsTheScreensOwnButtonRed) {
    Unlock(1, {1, 2, 3}, {{1, {101, 102, 103}}});
    Ask();
    OpenOn(1);
    // The action is called directly below instead of through Post, which runs a frame and would
    // leave this pointer to a destroyed button.
    UINoteBookQuestionItem* button = Screen().questionButtons().GetValue(1).Get();
    ASSERT_NE(button, nullptr);
    Screen().postBTN.Get()->action(); // the button is checked before the close destroys it at the frame's end
    EXPECT_EQ(button->owner().GetComponent<engine::Image>()->color(), engine::Color(1, 0, 0, 1));
}

TEST_F(UIChatQuestionTest, PostingAnotherQuestionThanTheOneAskedDoesNothing) {
    Unlock(1, {1, 2, 3}, {{1, {101, 102, 103}}});
    Ask();
    OpenOn(1);
    // The post button is still armed for question 1, whose clues are all correct. A post that
    // ignored which question is on the page would therefore succeed and be noticed.
    Screen().ShowQuestion(2);
    // Drops the calls recorded while the chat was started, so that only a CallChat caused by the
    // post could be found below.
    calls.clear();
    Post();
    EXPECT_EQ(ChatLine(), kAsk);
    EXPECT_TRUE(Screen().state);
    EXPECT_EQ(Notebook().unlockQuestions[0].GetValue(1)->solved(), 0);
    EXPECT_TRUE(
        std::none_of(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("CallChat", 0) == 0; }));
}

TEST_F(UIChatQuestionTest, TheChatWaitsWhileTheScreenIsOpen) {
    Unlock(1, {1, 2, 3});
    Ask();
    StepSeconds(2); // the asking line has typed out: a click would pass it
    OpenOn(1);
    EXPECT_EQ(ChatManager::Instance().moduleState(), ModuleState::Pause);
    ChatManager::Instance().SkipChat(); // the general left click of a click on the page
    EXPECT_EQ(ChatLine(), kAsk);
    // Closing without a post hands the chat back: it runs again and is still on the asking line.
    Screen().CloseUIBase();
    EXPECT_EQ(ChatManager::Instance().moduleState(), ModuleState::Start);
    EXPECT_EQ(ChatLine(), kAsk);
}

TEST_F(UIChatQuestionTest, PostingWithoutARunningChatLogsAndCloses) {
    // The posted clues are the right ones and no chat was started, so the error checked below
    // comes from the missing chat and not from the answer.
    Unlock(1, {1, 2, 3}, {{1, {101, 102, 103}}});
    OpenOn(1);
    m_data.errors.clear();
    Post();
    EXPECT_FALSE(Screen().state);
    EXPECT_EQ(ChatLine(), -1);
    EXPECT_FALSE(m_data.errors.empty()) << "the chat runner says why it cannot go on";
}

struct PagingCase {
    int chapter;
    std::vector<int> unlocked; // in unlock order
};
class UIChatQuestionPagingTest : public UIChatQuestionTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(UIChatQuestionPagingTest, GoesByPlaceAmongTheUnlockedIds) {
    struct Step {
        // Steps call the paging methods directly, since the buttons are hidden at the ends and the
        // methods must hold there by themselves.
        void (UIChatQuestion::*move)();
        size_t shown; // index into the ids in order
        bool up, down;
        const char* page;
    };
    const PagingCase& c = GetParam();
    Unlock(c.chapter, c.unlocked);
    std::vector<int> ids = c.unlocked;
    // OpenOn needs the lowest id, and shown in each step is an index into this sorted list, so the
    // same steps serve both chapters.
    std::sort(ids.begin(), ids.end()); // the screen lists them by id
    OpenOn(ids[0]);
    EXPECT_EQ(ShownId(), ids[0]);
    EXPECT_FALSE(Shown(Screen().pageUP));
    EXPECT_TRUE(Shown(Screen().pageDown));
    EXPECT_EQ(TextOf(Screen().page), "1");
    // From place 0 the steps go to 1, to 2, stay at 2, then back to 1, to 0 and stay at 0. In
    // chapter 2 those places are questions 21, 22 and 24.
    const Step steps[] = {
        {&UIChatQuestion::PageDown, 1, true, true, "2"},  {&UIChatQuestion::PageDown, 2, true, false, "3"},
        {&UIChatQuestion::PageDown, 2, true, false, "3"}, {&UIChatQuestion::PageUp, 1, true, true, "2"},
        {&UIChatQuestion::PageUp, 0, false, true, "1"},   {&UIChatQuestion::PageUp, 0, false, true, "1"},
    };
    for (const Step& s : steps) {
        (Screen().*s.move)();
        SCOPED_TRACE("at question " + std::to_string(ids[s.shown]));
        EXPECT_EQ(ShownId(), ids[s.shown]);
        EXPECT_EQ(Screen().lastOne, ids[s.shown]);
        EXPECT_EQ(Shown(Screen().pageUP), s.up);
        EXPECT_EQ(Shown(Screen().pageDown), s.down);
        EXPECT_EQ(TextOf(Screen().page), s.page);
    }
}

// Both lists are unlocked out of order, so a page that kept the unlock order would fail at its
// first question.
INSTANTIATE_TEST_SUITE_P(Chapters, UIChatQuestionPagingTest,
                         ::testing::Values(PagingCase{1, {3, 1, 2}}, PagingCase{2, {24, 21, 22}}),
                         [](const auto& info) { return "chapter" + std::to_string(info.param.chapter); });

TEST_F(UIChatQuestionTest, AQuestionThatIsNotUnlockedLeavesThePageAndPagesNowhere) {
    Unlock(2, {21, 22, 24}, {{22, {201, 202}}});
    // ShowPost has already set lastOne to 23 when the lookup fails, so the page has no place in
    // the list: both buttons hide and the two paging calls below do nothing.
    OpenOn(23);
    EXPECT_EQ(Screen().currentQuestion, nullptr);
    EXPECT_FALSE(Shown(Screen().pageUP));
    EXPECT_FALSE(Shown(Screen().pageDown));
    Screen().PageDown();
    Screen().PageUp();
    EXPECT_EQ(Screen().currentQuestion, nullptr);

    Screen().ShowQuestion(22);
    warnings.clear();
    // Question 3 is in the table but belongs to chapter 1, so it is not in the page's list.
    // Question 22 and its two clues must stay, with exactly one warning.
    Screen().ShowQuestion(3); // a question of another chapter
    EXPECT_EQ(ShownId(), 22);
    EXPECT_EQ(BoxText(0), "码头的脚印201");
    EXPECT_EQ(BoxText(1), "码头的脚印202");
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(UIChatQuestionTest, BoxesShowTheShownQuestionsCluesOnly) {
    // Question 1 fills all three boxes and question 2 only the first, so moving from 1 to 2 shows
    // whether boxes 1 and 2 are emptied.
    Unlock(1, {1, 2, 3}, {{1, {101, 102, 103}}, {2, {104}}});
    OpenOn(1);
    EXPECT_EQ(BoxText(2), "门把手上的泥103");
    Screen().ShowQuestion(2);
    EXPECT_EQ(BoxText(0), "门把手上的泥104");
    EXPECT_EQ(BoxText(1), UINoteBookClueItem::kEmptyBoxText);
    EXPECT_EQ(BoxText(2), UINoteBookClueItem::kEmptyBoxText);
    EXPECT_EQ(TextOf(Screen().titleContent), "灯塔为什么在第2个晚上亮了？");
    EXPECT_EQ(TextOf(Screen().detileContent), "");
    // Set straight on the shared item after the page was opened; ShowQuestion reads the flag each
    // time it shows a question, so no reopening is needed.
    Notebook().unlockQuestions[0].GetValue(3)->questionData->solved = 1;
    Screen().ShowQuestion(3);
    EXPECT_EQ(TextOf(Screen().detileContent), UIChatQuestion::kSolvedText);
}

TEST_F(UIChatQuestionTest, PostedCluesBeyondTheBoxesAreLoggedAndSkipped) {
    Unlock(1, {1, 2, 3}, {{1, {101, 102, 103}}});
    // With two boxes left, 101 and 102 take places 0 and 1, and 103 finds no box at place 2, which
    // gives the single warning.
    Screen().clueBoxs.pop_back(); // a template with two boxes
    warnings.clear();
    OpenOn(1);
    EXPECT_EQ(BoxText(0), "门把手上的泥101");
    EXPECT_EQ(BoxText(1), "门把手上的泥102");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("clue 103"), std::string::npos);
}

TEST_F(UIChatQuestionTest, OpeningBindsThePageButtonsAndClosingTakesTheQuestionButtons) {
    Unlock(1, {1, 2, 3});
    EXPECT_FALSE(Screen().pageUP.Get()->action);
    OpenOn(1);
    StepFrames(1);
    EXPECT_TRUE(Screen().pageUP.Get()->action);
    EXPECT_TRUE(Screen().pageDown.Get()->action);
    EXPECT_TRUE(Screen().postBTN.Get()->action);
    ASSERT_EQ(ButtonCount(), 3u);
    // Goes through the list button of question 3, which proves that each button's action carries
    // its own id; the up button then leads to its neighbour, 2.
    Screen().questionButtons().GetValue(3).Get()->action();
    EXPECT_EQ(ShownId(), 3);
    Screen().pageUP.Get()->action();
    EXPECT_EQ(ShownId(), 2);

    OpenOn(2); // opened again while open: the buttons are made afresh, not doubled
    // The three old buttons leave only when the frame ends, so a count taken before this would
    // include them beside the new ones.
    StepFrames(1);
    EXPECT_EQ(ButtonCount(), 3u);

    Screen().CloseUIBase();
    StepFrames(1);
    EXPECT_EQ(ButtonCount(), 0u);
    EXPECT_FALSE(Screen().postBTN.Get()->action);
    EXPECT_FALSE(Screen().state);
    EXPECT_FALSE(Screen().isactive);
}

// The screen as a player would see it, over a running chat, at 1920 × 1080 with the built art.
class UIChatQuestionShot : public UIChatQuestionTest {
protected:
    // gtest constructs the fixture before it calls SetUp, so the video settings are in place by
    // the time the base fixture's SetUp runs.
    UIChatQuestionShot() {
        appConfig.video = true;
        appConfig.width = 1920;
        appConfig.height = 1080;
    }
    std::string InstallDir() const override { return MISTLIGHT_INSTALL_DATA_DIR; }
};

TEST_F(UIChatQuestionShot, WritesAScreenshotOfTheQuestionPage) {
    // A machine without a renderer skips the test instead of failing it.
    if (!engine::Renderer::ready()) GTEST_SKIP() << "no video";
    ASSERT_NE(NoteBookManager::Instance().notebookQuestion.Get(), nullptr)
        << "no built data folder at " << InstallDir();
    ASSERT_NE(ChatManager::Instance().uichatQuestion.Get(), nullptr);
    // Question 1 is marked solved and question 2 has two clues, so the picture includes a solved
    // list button and a page with one box still empty.
    Unlock(1, {1, 2, 3}, {{1, {101, 102, 103}}, {2, {101, 104}}});
    Notebook().unlockQuestions[0].GetValue(1)->questionData->solved = 1;
    Ask();
    StepSeconds(2);
    OpenOn(2);
    StepFrames(2);
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    // The pixels are read from inside the frame-drawn event. The callback holds references to
    // locals, so it is unsubscribed right after the frame, before the assertions that could leave
    // the function early.
    const auto token =
        engine::Application::onFrameDrawn.Subscribe([&] { pixels = engine::Renderer::ReadScreen(w, h); });
    engine::Application::RunFrame();
    engine::Application::onFrameDrawn.Unsubscribe(token);
    ASSERT_EQ(w, 1920);
    ASSERT_EQ(h, 1080);
    EXPECT_TRUE(engine::Renderer::SavePNG("UIChatQuestion.png", pixels, w, h));
    std::set<uint32_t> colours;
    // Pixels are four bytes each and every 997th is sampled, about 2080 of the 2,073,600 in the
    // frame. 997 does not divide the width of 1920, so the samples move across the columns instead
    // of staying in a few.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 997)
        colours.insert(pixels[i] | pixels[i + 1] << 8 | pixels[i + 2] << 16);
    EXPECT_GT(colours.size(), 4u) << "the frame is nearly one colour";
}

} // namespace
} // namespace game::testing
