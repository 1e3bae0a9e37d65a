/*
 * Drives the forum in a built game scene, with small tables written on the spot, and checks what
 * the player would see: rows, badge, labels, floors, reply options and pad focus. SetUp writes one
 * shared set of posts, TPosts, with a single reply point; the tests add thread lists, usually
 * TDay1 and a later TDay2, and load them through BBSManager. The loading animation and the pad
 * need frames to pass, so the tests step time by hand between an action and its check. Several
 * tests place histories straight into the manager's table to start from a chosen reading state.
 */
#include "apps/forum/BBSManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/forum/ButtonsManagerBBSList.h"
#include "apps/forum/UIBBSItem.h"
#include "apps/hub/BackGroundManager.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Resources.h"
#include "engine/input/VirtualPad.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "framework/data/CustomDataManager.h"
#include "framework/data/DataTestSupport.h"
#include "framework/input/ButtonItem.h"
#include "framework/modules/GameManager.h"
#include "framework/ui/PopupManager.h"
#include "frontend/save/SaveManager.h"
#include "frontend/settings/UIGameSettingPopup.h"
#include "game/testing/GameSceneFixture.h"
#include "stage/chat/ChatManager.h"
#include "story/choice/ChoiseManager.h"
#include "story/choice/UIChoiseItem.h"

namespace game {
namespace {

// One thread of a list table. The defaults give it the shared posts and no chat, so {1, 2, 1} is
// thread 1 at stage count 2 with a reply point.
struct Row {
    int id;
    int stage;
    int needReply;
    const char* posts = "TPosts";
    const char* chat = "";
};

// The game scene over the built content, with small forum tables of the test's own.
class ForumTest : public testing::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        BuildScene();
        // Tests reuse names such as TDay1 with different rows, so the three table managers are
        // released before anything is written.
        CustomDataManager<data::BBSList>::Release();
        CustomDataManager<data::BBSFormData>::Release();
        CustomDataManager<data::ChatBase>::Release();
        // Segment 1: posts 1–2, a reply point (options 3 and 5); option 0 goes on with 3–4, option 1 with 5–6.
        WritePosts("TPosts", {{1, 2, {}, {}, "一楼"},
                              {2, -1, {3, 5}, {3, 5}, "二楼"},
                              {3, 4, {}, {}, "回复甲"},
                              {4, -1, {}, {}, "甲之后"},
                              {5, 6, {}, {}, "回复乙"},
                              {6, -1, {}, {}, "乙之后"}});
    }
    // One post of a thread. A next of -1 ends the run of posts. selects and stages both go in
    // option order: entry 0 belongs to the first option, entry 1 to the second.
    struct PostLine {
        int id, next;
        std::vector<int> selects, stages;
        const char* content;
    };
    void WritePosts(const std::string& name, const std::vector<PostLine>& posts) {
        std::vector<std::string> records;
        for (const PostLine& p : posts) {
            data::BBSFormData record;
            record.set_id(p.id);
            record.set_title("楼主");
            record.set_content(p.content);
            record.set_nextid(p.next);
            for (int s : p.selects)
                record.add_selectids(s);
            for (int s : p.stages)
                record.add_nextstagechatids(s);
            records.push_back(record.SerializeAsString());
        }
        data.WriteData(name, testing::ListBytes(records));
    }
    void WriteList(const std::string& name, const std::vector<Row>& rows) {
        std::vector<std::string> records;
        for (const Row& r : rows) {
            data::BBSList record;
            record.set_id(r.id);
            // The title follows from the id, so thread 1 is 帖子1, the text the label checks expect.
            record.set_title("帖子" + std::to_string(r.id));
            record.set_writer("雾中人");
            record.set_posttime("1998-10-20");
            record.set_bbsdataname(r.posts);
            record.set_chatdataname(r.chat);
            record.set_needreply(r.needReply);
            record.set_showstage(r.stage);
            records.push_back(record.SerializeAsString());
        }
        data.WriteData(name, testing::ListBytes(records));
    }
    void WriteChat(const std::string& name, int lines) {
        std::vector<std::string> records;
        for (int i = 1; i <= lines; ++i) {
            data::ChatBase record;
            record.set_id(i);
            record.set_content("行" + std::to_string(i));
            record.set_speed(1.0f);
            // The lines form a chain that ends with -1: for 3 lines the next ids are 2, 3 and -1.
            record.set_nextid(i == lines ? -1 : i + 1);
            record.set_chattype("Normal");
            records.push_back(record.SerializeAsString());
        }
        data.WriteData(name, testing::ListBytes(records));
    }
    static BBSManager& Forum() { return BBSManager::Instance(); }
    static UIBBSList& List() { return *Forum().uibbs.Get(); }
    static UIBBSDetial& View() { return *Forum().uibbsdetial.Get(); }
    // The fallback of -1 keeps a badge that was never set apart from one that counts 0.
    static int Badge() { return PopupManager::Instance().savePopupsdata()->GetValue(PopupType::bbs, -1); }
    static std::shared_ptr<BBSHistory> History(int id) { return Forum().bbshistoryDic.GetValue(id); }
    static std::vector<UIBBSItem*> Rows() {
        std::vector<UIBBSItem*> rows;
        const engine::SceneObject& root = List().bbslistRoot->owner();
        for (size_t i = 0; i < root.childCount(); ++i)
            if (engine::SceneObject* child = root.GetChild(i); child && !child->IsDestroying())
                rows.push_back(child->GetComponent<UIBBSItem>());
        return rows;
    }
    static bool IsNew(const UIBBSItem* row) { return row->newitem && row->newitem->activeSelf(); }
    static std::string Tag() { return View().tagTitle->text(); }
    // One second is longer than kRefreshSeconds (0.5), so the loading animation has ended
    // afterwards.
    void Finish() { StepSeconds(1.0f); }

    // One frame down and one frame up make a complete press, so two calls in a row count as two
    // presses. The test must have created m_pad first.
    void Press(SDL_GameControllerButton button) {
        m_pad->Button(button, true);
        StepFrames(1);
        m_pad->Button(button, false);
        StepFrames(1);
    }

    testing::DataFolder data;
};

TEST_F(ForumTest, ANewerListGivesUnreadReplyThreadsTheirDefaultReply) {
    // 1 never opened; 2 read at its stage count; 3 read at an earlier count; 4 has no reply point.
    WriteList("TDay1", {{1, 2, 1}, {2, 2, 1}, {3, 2, 1}, {4, 2, 0}});
    // The same four threads one stage later: each count rises from 2 to 3, which makes TDay2 a
    // newer list for them.
    WriteList("TDay2", {{1, 3, 1}, {2, 3, 1}, {3, 3, 1}, {4, 3, 0}});
    Forum().LoadBBSList("TDay1");
    EXPECT_TRUE(Forum().bbshistoryDic.empty()); // the first list replaces nothing
    // Puts a read history straight into the table, as if the thread had been opened at that stage
    // count.
    auto seen = [](int id, int counts) {
        auto h = std::make_shared<BBSHistory>();
        h->id = id;
        h->showedCounts = counts;
        h->isReaded = true;
        BBSManager::Instance().bbshistoryDic.SetValue(id, h);
    };
    seen(2, 2);
    seen(3, 1);
    Forum().LoadBBSList("TDay1"); // the same list again: nothing is replaced
    // Thread 1 has no history yet, and thread 3 is behind at count 1, but loading the same name
    // again must not answer for them.
    EXPECT_FALSE(History(1));
    EXPECT_TRUE(History(3)->choises.empty());

    Forum().LoadBBSList("TDay2");
    struct Expect {
        int id;
        std::vector<int> choises;
        int showedCounts;
        bool isReaded;
        int lastChatCount;
    };
    // Threads 1 and 3 were not read at TDay1's count of 2, so they take option 0, are set to that
    // old count, lose their read mark and will start at post 3, where option 0 leads. Thread 2 was
    // read at 2 and keeps its history untouched.
    const Expect kExpect[] = {{1, {0}, 2, false, 3}, {2, {}, 2, true, 1}, {3, {0}, 2, false, 3}};
    for (const Expect& e : kExpect) {
        SCOPED_TRACE(e.id);
        const std::shared_ptr<BBSHistory> h = History(e.id);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->choises, e.choises);
        EXPECT_EQ(h->showedCounts, e.showedCounts);
        EXPECT_EQ(h->isReaded, e.isReaded);
        EXPECT_EQ(h->lastChatCount, e.lastChatCount);
    }
    // With no reply point there is nothing to answer, so no history is made.
    EXPECT_FALSE(History(4));
    // Every row of the new list is new: nothing was read at stage count 3.
    EXPECT_EQ(Badge(), 4);
}

TEST_F(ForumTest, RowsAreNewUntilReadAtTheirStageCountAndTheBadgeCountsThem) {
    WriteList("TDay1", {{1, 1, 0}, {2, 2, 0}, {3, 1, 0}});
    // Stores a history that counts as read at the given stage count.
    auto read = [](int id, int counts) {
        auto h = std::make_shared<BBSHistory>();
        h->id = id;
        h->showedCounts = counts;
        h->isReaded = true;
        BBSManager::Instance().bbshistoryDic.SetValue(id, h);
    };
    read(1, 1); // read at its count
    read(2, 1); // read at an earlier count
    Forum().LoadBBSList("TDay1");
    const std::vector<UIBBSItem*> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // New rows go to the bottom of the list.
    EXPECT_EQ(rows[0]->listItem->id(), 1);
    EXPECT_FALSE(IsNew(rows[0]));
    // Thread 2 was read at count 1 but its row now stands at 2; thread 3 has no history. Both are
    // therefore new, and the badge shows 2.
    EXPECT_TRUE(IsNew(rows[1]) && IsNew(rows[2]));
    EXPECT_EQ(Badge(), 2);
    read(2, 2);
    // Threads 2 and 3 now match their rows' counts, 2 and 1, so loading again brings the badge
    // from 2 to 0.
    read(3, 1);
    Forum().LoadBBSList("TDay1");
    EXPECT_EQ(Badge(), 0);
}

TEST_F(ForumTest, EachLoadSizesTheListFromTheTemplateSoItDoesNotDrift) {
    WriteList("TDay1", {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}});
    Forum().LoadBBSList("TDay1");
    const engine::Vec2 size = List().bbslistRoot->sizeDelta();
    const engine::Vec2 at = List().bbslistRoot->anchoredPosition();
    // A load that added its rows to the current size instead of starting from the template would
    // make the list grow here.
    Forum().LoadBBSList("TDay1");
    EXPECT_EQ(List().bbslistRoot->sizeDelta(), size);
    EXPECT_EQ(List().bbslistRoot->anchoredPosition(), at);
    // Three rows of kRowHeight have to come to 270, which holds the height at 90 a row.
    EXPECT_EQ(List().contentview->sizeDelta().y - UIBBSList::kRowHeight * 3,
              Forum().uibbs->contentview->sizeDelta().y - 270);
}

TEST_F(ForumTest, AListNameThatIsNoPlainNameShowsAnEmptyList) {
    WriteList("TDay1", {{1, 1, 0}});
    Forum().LoadBBSList("TDay1");
    // The ../ makes this a path, not a plain name. The rows and the badge of the list loaded
    // before must go as well, not stay on screen under the wrong name.
    Forum().LoadBBSList("../TDay1");
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Badge(), 0);
}

TEST_F(ForumTest, OpeningAThreadShowsTheLoadingLabelThenTheThreadAndMarksItRead) {
    WriteList("TDay1", {{1, 1, 0}});
    Forum().LoadBBSList("TDay1");
    Forum().OpenModule();
    EXPECT_TRUE(UIGameSettingPopup::settingLock);
    EXPECT_EQ(BackGroundManager::Instance().moduleState(), ModuleState::Shutdown);
    // The click on the row itself covers the whole way from the item to the thread view.
    Rows()[0]->PointerClick();
    // Both tabs change in the same call, before a frame has passed.
    EXPECT_EQ(Tag(), BBSManager::kLoadingText);
    EXPECT_EQ(List().tagTitle->text(), BBSManager::kLoadingText);
    // Just past the 0.5 s of the animation, when the tab takes the thread's own label.
    StepSeconds(0.6f);
    EXPECT_EQ(Tag(), "KVRZA1：帖子1");
    EXPECT_TRUE(View().isactive);
    EXPECT_FALSE(List().isactive);
    // Posts 1 and 2 are shown; the run stops at 2, whose next is -1.
    EXPECT_EQ(View().floorCount(), 2);
    EXPECT_TRUE(History(1)->isReaded);
    // The history takes over the row's stage count, here 1, which is what later decides whether
    // the row is new.
    EXPECT_EQ(History(1)->showedCounts, 1);
    EXPECT_EQ(Forum().currentDetialID, 1);
    // Closing has to undo what opening did to the settings lock and the hub.
    Forum().CloseModule();
    EXPECT_FALSE(UIGameSettingPopup::settingLock);
    EXPECT_EQ(BackGroundManager::Instance().moduleState(), ModuleState::Start);
}

TEST_F(ForumTest, ASecondThreadOpenedDuringTheAnimationGetsItsOwnLabel) {
    WriteList("TDay1", {{1, 1, 0}, {2, 1, 0}});
    Forum().LoadBBSList("TDay1");
    Forum().OpenModule();
    Forum().ShowBBSDetial(List().bbslistDic->GetValue(1), "甲");
    // At 0.2 s the first animation is still running, so the second opening starts none of its own.
    // The first ends at 0.5 s and the check comes at 0.8 s.
    StepSeconds(0.2f);
    Forum().ShowBBSDetial(List().bbslistDic->GetValue(2), "乙");
    StepSeconds(0.6f);
    EXPECT_EQ(Tag(), "KVRZA1：乙");
}

TEST_F(ForumTest, AReplyPointOffersItsOptionsAndAReplyShowsAtOnce) {
    WriteList("TDay1", {{1, 2, 1}});
    Forum().LoadBBSList("TDay1");
    Forum().OpenModule();
    Forum().ShowBBSDetial(List().bbslistDic->GetValue(1), "帖子1");
    Finish();
    EXPECT_EQ(View().floorCount(), 2);
    ASSERT_TRUE(View().currentSelectForm);
    // The forum's choice screen: its first row hidden, then one row per option.
    UIChoise& choice = *ChoiseManager::Instance().uiBBSChoise.Get();
    ASSERT_TRUE(choice.isactive);
    // Two options need three entries, because entry 0 is the hidden first row.
    ASSERT_GE(choice.uichoises.size(), 3u);
    EXPECT_FALSE(choice.uichoises[0]->owner().activeSelf());
    EXPECT_EQ(choice.uichoises[1]->buttonContent->text(), "回复甲");
    EXPECT_EQ(choice.uichoises[2]->buttonContent->text(), "回复乙");
    // The choice screen counts its hidden first row, so its row 2 is option 1 of the thread.
    ChoiseManager::Instance().ReplyChoise(2, ChoiseType::BBS); // option 1
    EXPECT_FALSE(choice.isactive);
    EXPECT_EQ(History(1)->choises, std::vector<int>{1});
    // Option 1 goes on at post 5, so the next reading starts there.
    EXPECT_EQ(History(1)->lastChatCount, 5);
    // Posts 1 and 2 plus the reply, post 5. Post 6 does not follow until the thread is opened
    // again.
    EXPECT_EQ(View().floorCount(), 3);
    EXPECT_FALSE(View().currentSelectForm);
    View().Reply(0); // no reply point any more: nothing recorded
    EXPECT_EQ(History(1)->choises, std::vector<int>{1});
    // Opened again, the thread shows the chosen branch and no reply point.
    Forum().ShowBBSDetial(List().bbslistDic->GetValue(1), "帖子1");
    Finish();
    // Now the whole branch is there: posts 1, 2, 5 and 6.
    EXPECT_EQ(View().floorCount(), 4);
    EXPECT_FALSE(View().currentSelectForm);
    EXPECT_FALSE(choice.isactive);
}

TEST_F(ForumTest, WithoutTheChoiceScreenThePageOffersItsOwnReplies) {
    WriteList("TDay1", {{1, 2, 1}});
    Forum().LoadBBSList("TDay1");
    Forum().OpenModule();
    // Dropping the reference makes the forum's choice screen look absent, so the thread page has
    // to fall back on its own reply box.
    ChoiseManager::Instance().uiBBSChoise.Reset();
    Forum().ShowBBSDetial(List().bbslistDic->GetValue(1), "帖子1");
    Finish();
    ASSERT_TRUE(View().replyBox->activeSelf());
    EXPECT_EQ(View().replyButtons[0]->buttonContent->text(), "回复甲");
    // The reply point has two options, so the third button stays hidden.
    EXPECT_FALSE(View().replyButtons[2]->owner().activeSelf());
    // The page's buttons have no hidden first row: button 0 is option 0, unlike the rows
    // ReplyChoise counts.
    View().replyButtons[0]->PointerClick();
    EXPECT_EQ(History(1)->choises, std::vector<int>{0});
    EXPECT_FALSE(View().replyBox->activeSelf());
}

TEST_F(ForumTest, TheThreadChatPlaysOnceAndHoldsBackAndCloseMeanwhile) {
    WriteChat("TChat", 3);
    WriteList("TDay1", {{1, 1, 0, "TPosts", "TChat"}});
    GameManager::Instance().isGameEngineStart = true; // play is on: a close request can be refused
    Forum().LoadBBSList("TDay1");
    Forum().OpenModule();
    Forum().ShowBBSDetial(List().bbslistDic->GetValue(1), "帖子1");
    // The chat starts with the opening itself, while the loading animation is still running.
    EXPECT_EQ(ChatManager::Instance().chatSaveData->currentChatdataName, "TChat");
    EXPECT_NE(ChatManager::Instance().moduleState(), ModuleState::Shutdown);
    Finish();
    // Both ways out are tried while the chat runs: back to the list, and closing the forum.
    // Neither may take effect, so the thread stays shown and the module stays started.
    View().BackbbsList();
    Forum().CloseModule();
    EXPECT_TRUE(View().isactive);
    EXPECT_EQ(Forum().moduleState(), ModuleState::Start);
    ChatManager::Instance().EndChat();
    // The chat module gets two frames to shut down after its end.
    StepFrames(2);
    EXPECT_EQ(ChatManager::Instance().moduleState(), ModuleState::Shutdown);
    // Read again: no chat.
    Forum().ShowBBSDetial(List().bbslistDic->GetValue(1), "帖子1");
    EXPECT_EQ(ChatManager::Instance().moduleState(), ModuleState::Shutdown);
    // With no chat running, the same back request now goes through.
    View().BackbbsList();
    EXPECT_TRUE(List().isactive);
}

TEST_F(ForumTest, ASaveKeepsTheHistoryTheThreadShownAndTheListTheNextOneReplaces) {
    // Thread 1 has a reply point and moves from count 2 to 3 between the lists, so it is the one
    // that can take a default reply; thread 2 is the one that gets read.
    WriteList("TDay1", {{1, 2, 1}, {2, 1, 0}});
    WriteList("TDay2", {{1, 3, 1}, {2, 1, 0}});
    Forum().LoadBBSList("TDay1");
    Forum().OpenModule();
    Forum().ShowBBSDetial(List().bbslistDic->GetValue(2), "帖子2");
    Finish();
    ASSERT_TRUE(SaveManager::Instance().Save("5", false));
    const std::shared_ptr<const save::GameSaveData> record = SaveManager::Instance().LoadData("5");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->bbslistname(), "TDay1");
    EXPECT_TRUE(record->isshowingdetial());
    EXPECT_EQ(record->showitemid(), 2);
    // One entry: thread 1 was never opened, and loading a first list makes no histories.
    ASSERT_EQ(record->bbshistorydic_size(), 1);
    EXPECT_EQ(record->bbshistorydic(0).key(), 2);

    // A later game scene restores it before any list is built there; thread 1, never opened, takes
    // its default reply when the next day's list replaces the saved one.
    BuildScene();
    // Load reads the slot named here, so the name has to be set first.
    SaveManager::Instance().currentDataName = "5";
    ASSERT_TRUE(SaveManager::Instance().Load());
    ASSERT_TRUE(History(2));
    EXPECT_TRUE(History(2)->isReaded);
    EXPECT_EQ(History(2)->showedCounts, 1);
    // The name is back although no rows were built in this scene; it is what makes TDay2 count as
    // a replacement.
    EXPECT_EQ(Forum().listName(), "TDay1");
    Forum().LoadBBSList("TDay2");
    ASSERT_TRUE(History(1));
    EXPECT_EQ(History(1)->choises, std::vector<int>{0});
    // The count of 2 belongs to TDay1, so the replaced list was found by its saved name alone.
    EXPECT_EQ(History(1)->showedCounts, 2);

    // A save from before the forum was kept: no history, no name, so the next list is a first one.
    save::GameSaveData old;
    ASSERT_TRUE(SaveManager::Instance().store().Put("6", old));
    BuildScene();
    SaveManager::Instance().currentDataName = "6";
    ASSERT_TRUE(SaveManager::Instance().Load());
    EXPECT_TRUE(Forum().bbshistoryDic.empty());
    Forum().LoadBBSList("TDay2");
    // Had a list name been restored, thread 1 would have taken a default reply here, as it did
    // above.
    EXPECT_TRUE(Forum().bbshistoryDic.empty());
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(ForumTest, ThePadWalksTheRowsInARingScrollsToTheFocusAndStopsDuringAChat) {
    // Five rows without chats, enough for the list to scroll and for the focus to run round the
    // ring.
    WriteList("TDay1", {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}, {5, 1, 0}});
    Forum().LoadBBSList("TDay1");
    Forum().OpenModule();
    ButtonsManagerBBSList& pad = *List().btnsMgrbbslist.Get();
    ASSERT_EQ(pad.canUseButons.size(), 5u);
    m_pad = std::make_unique<engine::VirtualPad>(0x1234, 0x5678);
    ASSERT_TRUE(m_pad->ok());
    StepFrames(2);
    ButtonsManager::lastButtonMgr = engine::Ref<ButtonsManager>(&pad);
    // Gives the id of the focused row, or 0 when nothing is focused; the row ids here start at 1,
    // so 0 is free.
    auto focused = [&] {
        ButtonItem* item = pad.currentBtn.Get();
        auto* row = item ? dynamic_cast<UIBBSItem*>(item->button.Get()) : nullptr;
        return row ? row->listItem->id() : 0;
    };
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN); // the first press focuses row 1
    EXPECT_EQ(focused(), 1);
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(focused(), 3);
    // The scroll takes time to reach the focused row. With 1 as the top, row 3 of 5 leaves the bar
    // at 0.6.
    StepSeconds(0.2f);
    EXPECT_NEAR(List().vscorll->value(), 0.6f, 1e-4);
    EXPECT_TRUE(List().virMouse->owner().activeSelf());
    // From row 3 the three presses go to 4, to 5 and round to 1.
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN); // past the last row: the first
    EXPECT_EQ(focused(), 1);
    // Setting the state directly stands for a running chat without needing a chat table.
    ChatManager::Instance().moduleState(ModuleState::Start); // a chat runs over the forum
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    Press(SDL_CONTROLLER_BUTTON_A);
    // Neither the step down nor the confirm got through: the focus is still on row 1 and no thread
    // has opened.
    EXPECT_EQ(focused(), 1);
    EXPECT_FALSE(View().isactive);
    ChatManager::Instance().moduleState(ModuleState::Shutdown);
    Press(SDL_CONTROLLER_BUTTON_A); // confirm opens the focused thread
    EXPECT_TRUE(View().isactive);
    EXPECT_EQ(Forum().currentDetialID, 1);
}

TEST_F(ForumTest, TheHintFollowsThePad) {
    // The hint belongs to the list screen, so the forum must be open for it to show; no thread
    // list is needed.
    Forum().OpenModule();
    engine::CanvasGroup& hint = *List().teach.Get();
    StepFrames(2);
    EXPECT_EQ(hint.alpha(), 0.0f); // no pad
    m_pad = std::make_unique<engine::VirtualPad>(0x1234, 0x5678);
    // The hint fades in, so the check waits 0.6 s for full alpha.
    StepSeconds(0.6f);
    EXPECT_EQ(hint.alpha(), 1.0f);
    // The virtual pad counts as an Xbox pad here, so that picture shows and the DS4 one stays
    // hidden.
    EXPECT_TRUE(List().xboxteach->activeSelf());
    EXPECT_FALSE(List().ds4teach->activeSelf());
    // Destroying the virtual pad unplugs it. Once faded out, the hint's object must be switched
    // off, not just left transparent.
    m_pad.reset();
    StepSeconds(0.6f);
    EXPECT_FALSE(hint.owner().activeSelf());
}

} // namespace
} // namespace game
