/*
 * Tests how a screen adds items from a template and how its choose and click marks move. The item
 * tests write a template file and compare the made object with it; the mark test builds its own
 * mark objects and then follows their parents through a series of calls.
 */
#include "framework/ui/UIBase.h"

#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "framework/testing/FrameworkFixture.h"
#include "framework/ui/UIComponents.h"
#include "framework/ui/UIItem.h"

namespace game {
namespace {

class UIBaseTest : public testing::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterFrameworkUIComponents();
        // The position and the scale of 2 differ from what AddItem sets, so the test can tell that
        // they were reset.
        WriteFile("UIPrefabs/Items/Row.json", R"({"rect": {"anchoredPosition": [40, 50, 6], "localScale": [2, 2, 2]},
            "components": [{"type": "UIItem", "hoverContent": "提示"}]})");
        screen = &engine::SceneObject::CreateUI("Screen", nullptr).AddComponent<UIBase>();
        list = &engine::SceneObject::CreateUI("List", &screen->owner());
        // Two children are there beforehand, so an appended item lands at index 2.
        for (const char* name : {"A", "B"})
            engine::SceneObject::CreateUI(name, list);
    }
    UIBase* screen = nullptr;
    engine::SceneObject* list = nullptr;
};

TEST_F(UIBaseTest, AddItemPlacesTheItemAtItsOrderAndInitialisesIt) {
    struct Case {
        int order;
        int index;
    };
    // With A and B in the list, −1 appends at 2, 0 goes before A and 1 goes between them.
    for (const Case c : {Case{-1, 2}, Case{0, 0}, Case{1, 1}}) {
        engine::SceneObject* item = screen->AddItem("Row", &list->transform(), c.order);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetSiblingIndex(), c.index) << c.order;
        EXPECT_EQ(item->transform().localPosition(), (engine::Vec3{0, 0, 0}));
        EXPECT_EQ(item->transform().localScale(), (engine::Vec3{1, 1, 1}));
        UIItem* row = item->GetComponent<UIItem>();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->_rect(), item->rectTransform()) << "Init stored the item's rectangle";
        EXPECT_EQ(row->hoverContent, "提示");
        // The item is destroyed and a frame stepped so that the next case starts again with just A
        // and B.
        item->Destroy();
        StepFrames(1);
    }
    engine::SceneObject* onScreen = screen->AddItem("Row", nullptr, -1);
    ASSERT_NE(onScreen, nullptr);
    EXPECT_EQ(onScreen->parent(), &screen->owner());
}

TEST_F(UIBaseTest, AMissingItemTemplateGivesNothing) {
    EXPECT_EQ(screen->GetItem("Nope"), nullptr);
    EXPECT_EQ(screen->AddItem("Nope", nullptr, -1), nullptr);
    // The one child is the list from SetUp; a failed AddItem leaves nothing behind.
    EXPECT_EQ(screen->owner().childCount(), 1u);
}

TEST_F(UIBaseTest, TheChooseMarkNeverJoinsTheItemThatHoldsTheClickMark) {
    engine::SceneObject& marks = engine::SceneObject::CreateUI("Marks", &screen->owner());
    engine::SceneObject& choose = engine::SceneObject::CreateUI("ChooseMark", &marks);
    engine::SceneObject& click = engine::SceneObject::CreateUI("ClickMark", &marks);
    // markRoot must be set before Init, which searches it for children named "ChooseMark" and
    // "ClickMark".
    screen->markRoot = engine::Ref<engine::Transform>(marks.transform());
    screen->Init();
    EXPECT_FALSE(choose.activeSelf());
    UIItem& first = list->GetChild(0)->AddComponent<UIItem>();
    UIItem& second = list->GetChild(1)->AddComponent<UIItem>();
    // A size of its own shows that the choose mark copies it from the item.
    list->GetChild(1)->rectTransform()->sizeDelta({300, 40});

    // The click mark goes first: this makes the first item the clicked one, so the choose mark is
    // refused there and stays under its root.
    screen->DirtyClickMark(&first);
    screen->DirtyChooseMark(&first);
    EXPECT_EQ(choose.parent(), &marks);
    EXPECT_EQ(click.parent(), &first.owner());
    screen->DirtyChooseMark(&second);
    EXPECT_EQ(choose.parent(), &second.owner());
    EXPECT_TRUE(choose.activeSelf());
    EXPECT_EQ(choose.rectTransform()->sizeDelta(), (engine::Vec2{300, 40}));

    screen->ClearClickMark();
    EXPECT_EQ(screen->clickedItem.Get(), nullptr);
    EXPECT_EQ(click.parent(), &marks);
    EXPECT_FALSE(click.activeSelf());
}

} // namespace
} // namespace game
