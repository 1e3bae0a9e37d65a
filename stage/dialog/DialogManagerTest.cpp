/*
 * Checks the start state of the dialog module, then the two things its dialog screen shows: corner
 * notices and free items, which are pictures or captions. The tests call the screen directly, step
 * time and read positions, texts and flags back from the scene. Many checks sit just before or
 * just after a moment set by the notice's life of 2.5 s, the swap wait of 0.3 s or the length of a
 * tween, so a change to one of those times means going through the steps here again.
 */
#include "stage/dialog/DialogManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/input/InputCenter.h"
#include "framework/ui/UIViewer.h"
#include "stage/dialog/DialogTestSupport.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

using DialogManagerTest = testing::DialogFixture;

TEST_F(DialogManagerTest, InitOpensTheMaskAndTheDialogAndSubscribesTwoUpdates) {
    DialogManager& dm = DialogManager::Instance();
    ASSERT_TRUE(dm.uidialog && dm.uihover && dm.uimask && dm.uiFileMask && dm.uiAutoSaving);
    EXPECT_TRUE(dm.uimask->isactive);
    EXPECT_TRUE(dm.uidialog->isactive);
    EXPECT_FALSE(dm.uiFileMask->isactive);
    EXPECT_FALSE(dm.uiAutoSaving->isactive);
    // This counts the whole hub, so a further subscriber in the fixture or the module would change
    // the number.
    EXPECT_EQ(MonoCenter::Instance.Get()->UpdateEvents.size(), 2u);
    EXPECT_FALSE(Notice().IsShown());
}

TEST_F(DialogManagerTest, ANoticeWithinTheSwapTimeComesInAfterTheFirstLeaves) {
    Dialog().ShowFixedDialog(DialogFixedContentType::Clue, 7);
    EXPECT_TRUE(Dialog().isactivefixedDialog);
    EXPECT_EQ(Notice().content->text(), "门把手上的泥");
    StepSeconds(0.1);
    Dialog().ShowFixedDialog(DialogFixedContentType::Question, 3);
    EXPECT_FALSE(Dialog().isactivefixedDialog); // the first one is leaving
    StepSeconds(0.25);
    EXPECT_FALSE(Dialog().isactivefixedDialog);
    StepSeconds(0.1); // 0.35 s after the second request
    EXPECT_TRUE(Dialog().isactivefixedDialog);
    EXPECT_EQ(Dialog().lastFixedDialogType, DialogFixedContentType::Question);
    EXPECT_EQ(Notice().content->text(), "谁在撒谎？");
    // The clock stands at 2.55 s after this step. The first notice's own close was due at 2.5 s,
    // so the check below also shows that this close was stopped. The second one closes at 0.4 +
    // 2.5 = 2.9 s, just before the next check at 2.95 s.
    StepSeconds(2.1); // 2.15 s after it arrived at 0.4 s
    EXPECT_TRUE(Dialog().isactivefixedDialog);
    StepSeconds(0.4); // 2.55 s after
    EXPECT_FALSE(Dialog().isactivefixedDialog);
    StepSeconds(0.3);
    EXPECT_FALSE(Notice().IsShown());
}

TEST_F(DialogManagerTest, ASecondGrowingNoticeIsNotHiddenByTheFirstOnesLeave) {
    // The leave of a clue notice takes 0.4 s, longer than the 0.3 s swap: the new notice must survive it,
    // and must not be closed by the first one's countdown either.
    Dialog().ShowFixedDialog(DialogFixedContentType::Clue, 7);
    StepSeconds(1.0);
    // An Update takes its text from the question records, so it uses id 3. It comes in at 1.3 s,
    // while the first notice's leave would run until 1.4 s.
    Dialog().ShowFixedDialog(DialogFixedContentType::Update, 3);
    StepSeconds(0.8);
    EXPECT_TRUE(Notice().IsShown());
    StepSeconds(1.2); // 3.0 s: past the first notice's 2.5 s, 1.7 s into the second's
    EXPECT_TRUE(Dialog().isactivefixedDialog);
    EXPECT_TRUE(Notice().IsShown());
}

TEST_F(DialogManagerTest, NoticesSlideOrGrowIntoTheirCorner) {
    struct Case {
        DialogFixedContentType type;
        int id;
        engine::Vec3 start, end;
        float startScale;
        double seconds;
    };
    const Case cases[] = {
        {DialogFixedContentType::Question, 3, {-1210, 310, 0}, {-742, 310, 0}, 1.0f, 0.2},
        {DialogFixedContentType::Clue, 7, {-850, 520, 0}, {-680, 310, 0}, 0.0f, 0.4},
    };
    for (const Case& c : cases) {
        // The 0.5 s outlast the longest leave, 0.4 s. With no notice active the next one comes in
        // without the swap wait, so its start position can be read before a frame is stepped.
        Dialog().CloseFixedDialog();
        StepSeconds(0.5);
        Dialog().ShowFixedDialog(c.type, c.id);
        EXPECT_NEAR(NoticePosition().x, c.start.x, 0.01f);
        EXPECT_NEAR(NoticePosition().y, c.start.y, 0.01f);
        EXPECT_NEAR(Notice().owner().transform().localScale().x, c.startScale, 0.01f);
        StepSeconds(c.seconds);
        EXPECT_NEAR(NoticePosition().x, c.end.x, 0.01f);
        EXPECT_NEAR(NoticePosition().y, c.end.y, 0.01f);
        EXPECT_NEAR(Notice().owner().transform().localScale().x, 1.0f, 0.01f);
    }
}

TEST_F(DialogManagerTest, TheCountdownEmptiesOverTheNoticesLife) {
    Dialog().ShowFixedDialog(DialogFixedContentType::Clue, 7);
    StepSeconds(1.25);
    // Half of the 2.5 s is gone, so the bar stands at 1.25 / 2.5 = 0.5. The tolerance covers about
    // one frame.
    EXPECT_NEAR(Notice().timeFill->fillAmount(), 0.5f, 0.02f);
    EXPECT_NEAR(Dialog().fixedDialogTime, 1.25f, 0.02f);
}

TEST_F(DialogManagerTest, AnUnknownKindOrAMissingRecordShowsNoNotice) {
    // Kind 5 lies past Update, the last known kind, and no record has id 99. The wait that follows
    // is longer than the swap time, so a notice that was merely delayed would show up.
    Dialog().ShowFixedDialog(static_cast<DialogFixedContentType>(5), 7);
    Dialog().ShowFixedDialog(DialogFixedContentType::Clue, 99);
    Dialog().ShowFixedDialog(DialogFixedContentType::Question, 99);
    StepSeconds(0.5);
    EXPECT_FALSE(Dialog().isactivefixedDialog);
    EXPECT_FALSE(Notice().IsShown());
}

TEST_F(DialogManagerTest, TheNoticeIsClickedThroughTheInputCentre) {
    Dialog().ShowFixedDialog(DialogFixedContentType::Clue, 7);
    StepSeconds(0.5);
    // Entering the notice puts its click into the input centre and leaving takes it out again, so
    // btnClick is empty unless the pointer is over something clickable.
    Notice().PointerEnter();
    ASSERT_TRUE(InputCenter::Instance().btnClick);
    InputCenter::Instance().btnClick();
    EXPECT_FALSE(Dialog().isactivefixedDialog);
    Notice().PointerExit();
    EXPECT_FALSE(InputCenter::Instance().btnClick);
}

TEST_F(DialogManagerTest, APictureIsOneItemPerIdMovedWhenShownAgain) {
    Dialog().ShowFreeDialog("DialogFreeItem", "12", 0.25f, 0.75f);
    engine::SceneObject* obj = FreeRoot().FindChild("12");
    ASSERT_NE(obj, nullptr);
    UIDialogFreeItem* item = obj->GetComponent<UIDialogFreeItem>();
    EXPECT_EQ(FreeItem("12"), item);
    // Places are fractions of a 1920 by 1080 canvas measured from its centre: (0.25 - 0.5) * 1920
    // = -480 and (0.75 - 0.5) * 1080 = 270.
    EXPECT_EQ(Anchored(*item), (engine::Vec2{-480, 270}));
    EXPECT_EQ(item->texture->rectTransform()->sizeDelta(), (engine::Vec2{40, 30})); // native size
    EXPECT_FALSE(item->content->owner().activeSelf());

    // The wanted position is stored at once, but the picture moves when its fade-out ends.
    // Fade-out and fade-in together must fit into the 0.35 s stepped below.
    Dialog().ShowFreeDialog("DialogFreeItem", "12", 0.5f, 0.5f);
    EXPECT_EQ(FreeRoot().FindChild("12"), obj);
    EXPECT_EQ(item->position, (engine::Vec2{0.5f, 0.5f}));
    StepSeconds(0.1); // still fading out where it was
    EXPECT_EQ(Anchored(*item), (engine::Vec2{-480, 270}));
    StepSeconds(0.25);
    EXPECT_EQ(Anchored(*item), (engine::Vec2{0, 0}));
    EXPECT_NEAR(item->texture->color().a, 1.0f, 1e-4f);

    // Closing a picture drops its entry but keeps the object, switched off. Showing the id again
    // finds that object by name, which is why the same item comes back.
    Dialog().CloseFreeDialog("12");
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_TRUE(Dialog().uidialogFreeItems.empty());
    Dialog().ShowFreeDialog("DialogFreeItem", "12", 0.5f, 0.5f);
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_EQ(FreeItem("12"), item);
}

TEST_F(DialogManagerTest, CaptionsAreNewEachTimeAndOnlyMinusOneHidesThemAll) {
    Dialog().ShowFreeDialog("DialogFreeItem", "他说【不是我】", 0.5f, 0.2f);
    UIDialogFreeItem* first = FreeItem("他说【不是我】");
    // The list is keyed by the caption's raw text, so the second caption takes over the entry of
    // the first. Two objects are now in the scene, but the list has one entry.
    Dialog().ShowFreeDialog("DialogFreeItem", "他说【不是我】", 0.5f, 0.3f);
    UIDialogFreeItem* second = FreeItem("他说【不是我】");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(Dialog().uidialogFreeItems.size(), 1u);
    EXPECT_EQ(second->content->text(), "他说<color=#ff0000ff>不是我</color>");
    EXPECT_FALSE(second->texture->enabled());
    const engine::Canvas* canvas = second->owner().GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 100);
    EXPECT_NEAR(Anchored(*second).y, -216.0f, 1e-3f);

    Dialog().CloseFreeDialog("不在表里");
    EXPECT_EQ(Dialog().uidialogFreeItems.size(), 1u);
    engine::Ref<UIDialogFreeItem> a(first), b(second);
    // The first caption is no longer in the list, so this must find it through the scene. Both
    // references turn empty once the objects are gone.
    Dialog().CloseFreeDialog("-1");
    StepFrames(1);
    EXPECT_TRUE(Dialog().uidialogFreeItems.empty());
    EXPECT_FALSE(a || b); // captions are never found again, so closing them frees them
}

TEST_F(DialogManagerTest, TheChatsHideModeHidesFreeCaptionsAndShowsThemAgain) {
    Dialog().ShowFreeDialog("DialogFreeItem", "门开着", 0.5f, 0.2f);
    UIDialogFreeItem* caption = FreeItem("门开着");
    ASSERT_NE(caption, nullptr);
    // A caption's own canvas is switched apart from the viewer's canvas, so the test follows both
    // through hiding and showing.
    const engine::Canvas* canvas = caption->owner().GetComponent<engine::Canvas>();
    ASSERT_TRUE(canvas && canvas->isActiveAndEnabled());
    CallManager::Instance().CallChatFuncHide(true);
    EXPECT_FALSE(canvas->isActiveAndEnabled()) << "a caption draws on its own canvas";
    EXPECT_FALSE(DialogManager::Instance().uiviewerDialog->canvas()->isActiveAndEnabled());
    CallManager::Instance().CallChatFuncHide(false);
    EXPECT_TRUE(canvas->isActiveAndEnabled());
    EXPECT_TRUE(DialogManager::Instance().uiviewerDialog->canvas()->isActiveAndEnabled());
}

TEST_F(DialogManagerTest, CaptionKindsShapeTheirText) {
    struct Case {
        const char* kind;
        std::string content, shown;
    };
    // In the first row a Chinese character takes two columns, so 14 of the 16 fill the 28 columns
    // and the last two wrap. The other kinds are not wrapped and gain a space at each end.
    const Case cases[] = {
        {"DialogFreeItem", "一二三四五六七八九十一二三四五六", "一二三四五六七八九十一二三四\n五六"},
        {"DialogFreeItem2", "客厅 》 书房", " 客厅→书房 "},
        {"DialogFreeSystemItem", "【注意】", " <color=#ff0000ff>注意</color> "},
    };
    for (const Case& c : cases) {
        Dialog().ShowFreeDialog(c.kind, c.content, 0.5f, 0.5f);
        // The item is looked up by the text as passed in, not by the text as shown.
        UIDialogFreeItem* item = FreeItem(c.content);
        ASSERT_NE(item, nullptr) << c.kind;
        EXPECT_EQ(item->content->text(), c.shown) << c.kind;
        EXPECT_EQ(item->itemType, c.kind);
    }
}

// The first call fails for want of a record, the second for want of an item template. Neither may
// leave a child or a list entry behind.
TEST_F(DialogManagerTest, AMissingPictureIdShowsNothing) {
    Dialog().ShowFreeDialog("DialogFreeItem", "99", 0.5f, 0.5f);
    Dialog().ShowFreeDialog("NoSuchItem", "你好", 0.5f, 0.5f);
    EXPECT_EQ(FreeRoot().FindChild("99"), nullptr);
    EXPECT_TRUE(Dialog().uidialogFreeItems.empty());
    EXPECT_EQ(FreeRoot().childCount(), 0u);
}

} // namespace
} // namespace game
