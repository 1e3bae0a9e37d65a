/*
 * Covers the floating tooltip and the fixed panel of the hover screen. Timed tests hand an item to
 * ShowHoverContent, step past the 0.2 s wait and read which panel is active; nullptr stands for
 * the pointer leaving. Placement is tested through UIHover's static functions, which need no item
 * or pointer: one proposes a position, KeepOnScreen then limits it.
 */
#include "stage/dialog/UIHover.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "stage/dialog/DialogTestSupport.h"

namespace game {
namespace {

class UIHoverTest : public testing::DialogFixture {
protected:
    // Builds an item under the dialog's own object. The rectangle is filled in for both kinds, and
    // `fixed` alone decides which panel a test expects.
    UIItem& MakeItem(const std::string& hover, bool fixed = false) {
        engine::SceneObject& obj = engine::SceneObject::CreateUI("Item", &Dialog().owner());
        UIItem& item = obj.AddComponent<UIItem>();
        item.hoverContent = hover;
        item.hoverFixed = fixed;
        item.hoverFixedRect = {300, -200, 500, 160};
        return item;
    }
    static UIHover& Hover() { return *DialogManager::Instance().uihover.Get(); }
};

TEST_F(UIHoverTest, TheTooltipWaitsAFifthOfASecondAndHidesAtOnce) {
    UIItem& item = MakeItem("一把【生锈】的钥匙");
    Hover().ShowHoverContent(&item);
    StepSeconds(0.15);
    EXPECT_FALSE(Hover().hoverItem->activeSelf());
    StepSeconds(0.1);
    EXPECT_TRUE(Hover().hoverItem->activeSelf());
    // The 【】 brackets are markup: they disappear and what they enclose turns red.
    EXPECT_EQ(Hover().hoverText->text(), "一把<color=#ff0000ff>生锈</color>的钥匙");
    EXPECT_FALSE(Hover().hoverImage->owner().activeSelf()); // no picture asked for
    Hover().ShowHoverContent(nullptr);
    EXPECT_FALSE(Hover().hoverItem->activeSelf());
    EXPECT_FALSE(Hover().hoverTarget);
}

TEST_F(UIHoverTest, TheFloatingTooltipFollowsThePointerAndStaysOnTheScreen) {
    struct Case {
        engine::Vec2 pointer, expected;
    };
    const engine::Vec2 size{400, 120};
    const engine::Vec2 canvas{1920, 1080};
    // The position behaves as the middle of the tooltip's top edge: x keeps half the width (200)
    // from either side, y the full height (120) from the bottom. Pointer (1900, 500) gives (2010,
    // 420), limited to 1920 - 200 = 1720.
    const Case cases[] = {
        {{100, 500}, {210, 420}},   // pointer + (110, -80)
        {{1900, 500}, {1720, 420}}, // kept in at the right edge, never further right than the offset
        {{500, 50}, {610, 120}},    // kept above the bottom edge
        {{0, 1080}, {200, 1000}},   // kept in at the left edge
    };
    for (const Case& c : cases) {
        const engine::Vec2 at = UIHover::PointerTooltipPosition(c.pointer, canvas);
        EXPECT_EQ(UIHover::KeepOnScreen(at, size, canvas), c.expected) << c.pointer.x << ", " << c.pointer.y;
    }
    // Pointer pixels are scaled to the 1920-wide canvas.
    EXPECT_EQ(UIHover::PointerTooltipPosition({480, 270}, {960, 540}), (engine::Vec2{1070, 460}));
}

TEST_F(UIHoverTest, OverAShelfTheTooltipStaysNearTheCentre) {
    EXPECT_EQ(UIHover::ShelfTooltipPosition({0.5f, 0.5f}), (engine::Vec2{0, 0}));
    // The corner is (960, -540) from the centre, limited to 680 and -250.
    EXPECT_EQ(UIHover::ShelfTooltipPosition({1.0f, 0.0f}), (engine::Vec2{680, -250}));
    // Inside the limits the offset from the centre is only scaled: -0.05 × 1920 = -96 and 0.1 ×
    // 1080 = 108. Neither fraction is exact in binary, hence the tolerance.
    const engine::Vec2 inside = UIHover::ShelfTooltipPosition({0.45f, 0.6f});
    EXPECT_NEAR(inside.x, -96.0f, 1e-3f);
    EXPECT_NEAR(inside.y, 108.0f, 1e-3f);
}

TEST_F(UIHoverTest, TheFixedPanelFadesInAtTheItemsRectangle) {
    UIItem& item = MakeItem("固定说明", true);
    Hover().ShowHoverContent(&item);
    StepSeconds(0.25);
    engine::SceneObject& panel = *Hover().hoverFixedItem.Get();
    ASSERT_TRUE(panel.activeSelf());
    EXPECT_EQ(Hover().hoverFixedText->text(), "固定说明");
    EXPECT_EQ(Hover().hoverFixedItemRect->anchoredPosition(), (engine::Vec2{300, -200}));
    EXPECT_EQ(Hover().hoverFixedItemRect->sizeDelta(), (engine::Vec2{500, 160}));
    // The panel is active at 0.25 s but may still be fading; its alpha is checked only at 0.4 s.
    StepSeconds(0.15);
    EXPECT_NEAR(Hover().hoverFixedItemCanvasGroup->alpha(), 1.0f, 1e-4f);
    EXPECT_FALSE(Hover().hoverItem->activeSelf());
    Hover().ShowHoverContent(nullptr);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(Hover().hoverFixedItemCanvasGroup->alpha(), 0.0f);
}

TEST_F(UIHoverTest, AnItemHiddenUnderThePointerTakesItsTooltipAlong) {
    // A hub button clicked: its screen closes for the chat, and no exit ever reaches the button.
    for (const bool fixed : {false, true}) {
        UIItem& item = MakeItem("对话", fixed);
        Hover().ShowHoverContent(&item);
        StepSeconds(0.25);
        engine::SceneObject& shown = fixed ? *Hover().hoverFixedItem.Get() : *Hover().hoverItem.Get();
        ASSERT_TRUE(shown.activeSelf());
        // No ShowHoverContent(nullptr) follows, so the hover screen has to notice the inactive
        // item by itself within 0.05 s.
        item.owner().SetActive(false);
        StepSeconds(0.05);
        EXPECT_FALSE(shown.activeSelf()) << fixed;
        EXPECT_FALSE(Hover().hoverTarget) << fixed;
    }
}

TEST_F(UIHoverTest, AnItemWithoutTextShowsNothing) {
    UIItem& item = MakeItem("");
    Hover().ShowHoverContent(&item);
    // Well past the 0.2 s wait, so a tooltip that was merely late would be caught.
    StepSeconds(0.5);
    EXPECT_FALSE(Hover().hoverItem->activeSelf());
}

} // namespace
} // namespace game
