/*
 * Exercises the chat log on a live chat fixture: entries go in through AddLog and are read back
 * from two stores, logChats, which keeps what the save needs, and the visible row objects reached
 * through Item. The tests compare the two, because the rows are capped and reused while the list
 * goes on growing. Opening is checked frame by frame through the scrollbar's value, where 0 is the
 * bottom.
 */
#include "stage/chat/UIChatLogView.h"

#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "frontend/save/SaveParts.h"
#include "stage/chat/ChatTestSupport.h"

namespace game::testing {
namespace {

class UIChatLogViewTest : public ChatFixture {
protected:
    static UIChatLogView& Log() { return *Chat().uichatlog.Get(); }
    // Both ends are included, so Fill(1, 100) adds 100 entries. Each number makes a different
    // text, which matters because a text logged shortly before is dropped; the tests pass ranges
    // that do not overlap for the same reason.
    static void Fill(int from, int to) {
        for (int i = from; i <= to; ++i)
            Log().AddLog("周砚", "line " + std::to_string(i));
    }
    static std::string Shown(size_t index) {
        const UIChatLogItem* item = Log().Item(index);
        const engine::Text* text = item ? item->content.Get() : nullptr;
        return text ? text->text() : "<none>";
    }
    static float TextTop(const UIChatLogItem& item) { return item.contentRoot.Get()->anchoredPosition().y; }
};

TEST_F(UIChatLogViewTest, TheHundredAndFirstEntryReusesTheOldestObject) {
    Fill(1, 100);
    const UIChatLogItem* first = Log().Item(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Log().itemsMade(), 100u);

    Fill(101, 101);
    EXPECT_EQ(Log().itemsMade(), 100u) << "no object is made once 100 exist";
    EXPECT_EQ(Log().itemCount(), 100u);
    EXPECT_EQ(Log().Item(99), first) << "the oldest object moved last and shows the newest";
    EXPECT_EQ(Shown(0), "line 2");
    EXPECT_EQ(Shown(99), "line 101");
    EXPECT_EQ(Log().logChats.size(), 101u) << "every entry stays for the save";
    EXPECT_EQ(Log().lastOne.Get(), first);

    Log().ResetAllMsgRect();
    // The height counts the 100 row objects, not the 101 logged entries. The first row sits
    // kLayoutTop below the board's top edge, hence the negative y.
    EXPECT_FLOAT_EQ(Log().height, UIChatLogView::kLayoutTop + 100 * UIChatLogItem::kHeight);
    EXPECT_FLOAT_EQ(Log().Item(0)->owner().rectTransform()->anchoredPosition().y, -UIChatLogView::kLayoutTop);
    EXPECT_FLOAT_EQ(Log().contentBoard.Get()->sizeDelta().y, Log().height);
}

TEST_F(UIChatLogViewTest, RepeatedTextsAndSeparatorsAreLoggedOnce) {
    const std::string separator(60, '-');
    Log().AddLog("周砚", "雾又起来了。");
    Log().AddLog("白露", "雾又起来了。"); // another title, the same text
    Log().AddLog("", separator);
    Log().AddLog("周砚", "灯塔还亮着。");
    Log().AddLog("", separator); // the first is still among the last 101
    Log().AddLog("", "");
    Log().AddLog("", "Next");
    // Seven calls leave three entries: the first line, the first separator and the lighthouse
    // line. The second title with the same text, the second separator, the empty text and "Next"
    // add nothing.
    ASSERT_EQ(Log().logChats.size(), 3u);
    EXPECT_EQ(Log().logChats[0].Title, "周砚");
    EXPECT_EQ(Log().logChats[1].Content, separator);
    // logs runs the other way from logChats: its front is the newest kept text, while logChats[0]
    // is the oldest.
    EXPECT_EQ(Log().logs.front(), "灯塔还亮着。");
}

TEST_F(UIChatLogViewTest, TheOwnersTitlesShowAndSaveAsTheShopkeeper) {
    const struct {
        const char* title;
        const char* shown;
    } cases[] = {{"我", "店主"}, {"店长", "店主"}, {"周砚$1", "周砚"}, {"", ""}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The counter keeps the texts apart; with one shared text the later cases would be dropped
        // as repeats and back() would still show the first.
        Log().AddLog(c.title, "text " + std::to_string(++n));
        EXPECT_EQ(Log().logChats.back().Title, c.shown);
        EXPECT_EQ(Log().lastOne.Get()->titletext.Get()->text(), c.shown);
        EXPECT_EQ(Log().lastOne.Get()->titleBG.Get()->owner().activeSelf(), *c.shown != '\0');
    }
    google::protobuf::RepeatedPtrField<std::string> saved;
    // The title is encoded as logChats holds it, already replaced, so the row reads 店主 although 我
    // was passed in.
    saveparts::EncodeLog({{Log().logChats[0].Title, Log().logChats[0].Content}}, saved);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0], "店主|text 1");
}

TEST_F(UIChatLogViewTest, AReusedUntitledMultiLineEntryStaysInItsBox) {
    // 100 Latin characters break once at 92: two lines.
    Log().AddLog("", std::string(100, 'a'));
    UIChatLogItem* item = Log().Item(0);
    ASSERT_NE(item, nullptr);
    // One lift above home is right after any number of reuses. A lift added to the row's current
    // position would put it two lifts up after the first reuse.
    const float lifted = UIChatLogItem::kTextHome.y + UIChatLogItem::kLineLift;
    EXPECT_FLOAT_EQ(TextTop(*item), lifted);
    for (int reuse = 1; reuse <= 2; ++reuse) {
        Fill(reuse * 100, reuse * 100 + 98); // the 99 other objects take these
        Log().AddLog("", std::string(100, static_cast<char>('a' + reuse)));
        ASSERT_EQ(Log().lastOne.Get(), item) << "the object came round again";
        EXPECT_FLOAT_EQ(TextTop(*item), lifted) << "reuse " << reuse;
    }
    Fill(300, 398);
    Log().AddLog("周砚", std::string(100, 'z')); // titled: rests at home whatever its lines
    ASSERT_EQ(Log().lastOne.Get(), item);
    EXPECT_FLOAT_EQ(TextTop(*item), UIChatLogItem::kTextHome.y);
}

TEST_F(UIChatLogViewTest, OpeningGlidesToTheBottomAndClosingGivesBackTheOrder) {
    WriteTable("T", {{1, "周砚", 2, "雾里传来脚步声。", -1}});
    Chat().StartChat(ChatType::Conversation, "T", 1); // the log opens over a running chat
    Fill(1, 30);
    UIChatLogView& log = Log();
    UIViewer* viewer = log.uiViewer();
    ASSERT_NE(viewer, nullptr);
    // Read before opening, so that the last check can tell whether closing gave the viewer its
    // former layer back.
    const int own = viewer->oriLayer;
    engine::Scrollbar* bar = log.scrollbarV.Get();
    ASSERT_NE(bar, nullptr);

    log.OpenUIBase();
    EXPECT_EQ(viewer->canvas()->sortingOrder(), UIChatLogView::kLogLayer);
    StepFrames(2); // the scroll view takes the new board size
    const float start = bar->value();
    EXPECT_GT(start, 0.5f) << "a fresh board shows its top before the glide";
    StepFrames(5);
    EXPECT_GT(bar->value(), 0.0f) << "still gliding";
    EXPECT_LT(bar->value(), start);
    StepFrames(6);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f) << "at the bottom in about 8 frames";

    // A scroll by the player during the glide ends it where the player put it.
    log.CloseUIBase();
    log.OpenUIBase();
    StepFrames(4);
    bar->value(0.9f);
    // Sixteen frames after opening in all, more than the thirteen after which the undisturbed
    // glide above had reached 0, so a glide that was still running would show here.
    StepFrames(12);
    EXPECT_FLOAT_EQ(bar->value(), 0.9f);

    log.CloseUIBase();
    EXPECT_EQ(viewer->canvas()->sortingOrder(), own);
}

} // namespace
} // namespace game::testing
