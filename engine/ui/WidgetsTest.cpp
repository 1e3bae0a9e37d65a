// Toggles, sliders and scroll views driven through the event system.
#include <gtest/gtest.h>

#include "engine/testing/PointerTestKit.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {

class WidgetsTest : public testing::PointerFixture {};

TEST_F(WidgetsTest, ToggleGroupKeepsOneOnUnlessSwitchOffAllowed) {
    Canvas& canvas = MakeCanvas("C");
    SceneObject& groupObj = MakeRect("Group", RootOf(canvas), {400, 300}, {800, 600});
    ToggleGroup& group = groupObj.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        // The position is the centre, so the toggles sit at x 100, 300 and 500, and the clicks at
        // {300, 100} below hit the second one.
        SceneObject& t = MakeRect("T" + std::to_string(i), groupObj, {100.0f + 200.0f * i, 100}, {50, 50});
        t.AddComponent<testing::Panel>();
        Toggle& toggle = t.AddComponent<Toggle>();
        toggle.group(&group);
        // The index is captured by value, so each handler keeps counting for its own toggle after
        // the loop moves on.
        toggle.onValueChanged += [&changes, i](bool) { ++changes[i]; };
        toggles.push_back(&toggle);
    }
    StepFrames(1); // the group turns its first toggle on when none is
    EXPECT_TRUE(toggles[0]->isOn());

    Click({300, 100});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    Click({300, 100}); // the only one on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    // The first toggle changed twice, on by the group and off by the click on its neighbour. The
    // second changed once, because the refused click runs no callback.
    EXPECT_EQ(changes, (std::vector<int>{2, 1, 0}));

    group.allowSwitchOff(true);
    Click({300, 100});
    EXPECT_FALSE(group.AnyTogglesOn());
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
    // Switching the second toggle off raised its count to 2, while the silent change left the
    // third at 0.
    EXPECT_EQ(changes, (std::vector<int>{2, 2, 0}));
}

// One row of the table: the range and rounding mode, the value assigned and the value that must be
// read back.
struct SliderCase {
    float min, max;
    bool whole;
    float set, expected;
};

TEST_F(WidgetsTest, SliderClampsAndRoundsValues) {
    // Covers a value inside the range, values beyond either end and rounding to the nearest whole
    // number, where the half in 2.5 goes up to 3. NaN fails every ordered comparison, so a plain
    // clamp can let it through; here it must become the minimum, 0.
    const SliderCase cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2.0f, 1.0f}, {0, 10, true, 3.4f, 3.0f}, {0, 10, true, 3.6f, 4.0f},
        {0, 10, true, -5.0f, 0.0f},  {1, 3, true, 2.5f, 3.0f},  {0, 1, false, NAN, 0.0f},
    };
    SceneObject& obj = SceneObject::CreateUI("S", nullptr);
    Slider& slider = obj.AddComponent<Slider>();
    for (const SliderCase& c : cases) {
        // One slider serves all rows, so range and rounding are set before the value; otherwise
        // the value would be judged by the settings of the previous row.
        slider.minValue(c.min);
        slider.maxValue(c.max);
        slider.wholeNumbers(c.whole);
        slider.value(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(WidgetsTest, SliderFollowsDragAndMovesHandle) {
    Canvas& canvas = MakeCanvas("C");
    SceneObject& root = MakeRect("Slider", RootOf(canvas), {400, 300}, {200, 20});
    root.AddComponent<testing::Panel>();
    SceneObject& area = MakeRect("Area", root, {400, 300}, {200, 20});
    SceneObject& handle = MakeRect("Handle", area, {400, 300}, {10, 20});
    handle.rectTransform()->sizeDelta({10, 0});
    Slider& slider = root.AddComponent<Slider>();
    slider.maxValue(10);
    slider.wholeNumbers(true);
    slider.handleRect(handle.rectTransform());
    std::vector<float> seen;
    slider.onValueChanged += [&seen](float v) { seen.push_back(v); };

    // The track runs from x 300 to 500. The press at 350 gives 50 / 200 of 10, or 2.5; the first
    // of the two steps reaches 405, which gives 5.25; the last reaches 460, which gives 8.
    Drag({350, 300}, {460, 300}, 2);                // press a quarter in, drag to 80 %
    EXPECT_EQ(seen, (std::vector<float>{3, 5, 8})); // 2.5 rounds to 3 at the press; 5.25 to 5 midway
    EXPECT_FLOAT_EQ(handle.rectTransform()->anchorMin().x, 0.8f);
    // The handle's centre lies 80 % along the track: 300 + 0.8 * 200 = 460.
    EXPECT_NEAR(handle.transform().position().x, 460, 1e-3);
}

// A 100 × 100 viewport over a 100 × 300 content column, pinned at the top.
class ScrollRectTest : public testing::PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        Canvas& canvas = MakeCanvas("C");
        SceneObject& view = MakeRect("View", RootOf(canvas), {400, 300}, {100, 100});
        view.AddComponent<testing::Panel>();
        SceneObject& contentObj = SceneObject::CreateUI("Content", &view);
        content = contentObj.rectTransform();
        // Anchors and pivot all sit at the top left corner, so the anchored position is zero when
        // the top of the content meets the top of the viewport, and a change of height extends the
        // content downwards.
        content->anchorMin({0, 1});
        content->anchorMax({0, 1});
        content->pivot({0, 1});
        content->sizeDelta({100, 300});
        contentObj.AddComponent<testing::Panel>();
        scroll = &view.AddComponent<ScrollRect>();
        scroll->content(content);
        scroll->horizontal(false);
    }
    // Runs from 0 at the top of the list to 200 at its end, the 300 of content less the 100 in
    // view. verticalNormalizedPosition runs the other way, from 1 at the top to 0 at the end.
    float y() const { return content->anchoredPosition().y; }
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, ClampedStopsAtTheEnds) {
    scroll->movementType(MovementType::Clamped);
    // Without inertia the content has no glide after the release, so the positions checked come
    // from the drags alone.
    scroll->inertia(false);
    Drag({400, 300}, {400, 600}); // up 300: only 200 are hidden
    EXPECT_FLOAT_EQ(y(), 200);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    Drag({400, 300}, {400, 100}); // back down past the top
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

// Leaves movementType at the ScrollRect default, so this test relies on that default being
// elastic.
TEST_F(ScrollRectTest, ElasticOverscrollSpringsBack) {
    scroll->inertia(false);
    // The last argument keeps the pointer down, so the stretch can be measured while it is held;
    // Release ends the drag later.
    Drag({400, 300}, {400, 200}, 4, false); // pull the top down by 100
    const float stretched = y();
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -100); // resisted
    pointer->Release(0);
    StepFrames(1);
    // One frame after the release the content must still be on its way, which tells a spring from
    // a snap back to 0.
    EXPECT_LT(y(), 0);
    StepSeconds(1.0);
    EXPECT_NEAR(y(), 0, 0.01);
}

TEST_F(ScrollRectTest, InertiaGlidesAndStops) {
    scroll->movementType(MovementType::Clamped);
    // Moves the content by about 50 of the 200 available, which leaves room for it to glide on
    // after the release. Inertia is left at its default here.
    Drag({400, 250}, {400, 300}, 2); // a quick flick upwards
    const float released = y();
    StepFrames(10);
    EXPECT_GT(y(), released);
    StepSeconds(5.0);
    // The speed has to reach zero, not just become small, or the content would keep creeping.
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(y(), 200);
}

TEST_F(ScrollRectTest, WheelAndScrollbarMoveTheContent) {
    SceneObject& barObj = SceneObject::CreateUI("Bar", nullptr);
    SceneObject& handle = SceneObject::CreateUI("Handle", &barObj);
    Scrollbar& bar = barObj.AddComponent<Scrollbar>();
    bar.handleRect(handle.rectTransform());
    bar.direction(SliderDirection::BottomToTop);
    scroll->verticalScrollbar(&bar);
    scroll->movementType(MovementType::Clamped);
    // The scroll view needs a frame to pass its state to the bar. The handle size is the visible
    // share, 100 / 300, and the value is 1 because a bottom-to-top bar has its upper end at the
    // top of the list.
    StepFrames(1);
    EXPECT_NEAR(bar.size(), 1.0f / 3.0f, 1e-4);
    EXPECT_FLOAT_EQ(bar.value(), 1);

    pointer->Move(0, {400, 300});
    pointer->Scroll(0, {0, -2}); // towards the user: down the list
    StepFrames(1);
    // Holds only while two wheel steps fit into the 200 of hidden content, since the clamped
    // movement would cut off anything more.
    EXPECT_FLOAT_EQ(y(), 2 * ScrollRect::kWheelStep);
    bar.value(0);
    // No frame is stepped after setting the bar, so its change must reach the content at once.
    EXPECT_FLOAT_EQ(y(), 200);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, ContentThatGrowsInPlaceResizesTheScrollbar) {
    SceneObject& barObj = SceneObject::CreateUI("Bar", nullptr);
    SceneObject& handle = SceneObject::CreateUI("Handle", &barObj);
    Scrollbar& bar = barObj.AddComponent<Scrollbar>();
    bar.handleRect(handle.rectTransform());
    bar.direction(SliderDirection::BottomToTop);
    scroll->verticalScrollbar(&bar);
    scroll->movementType(MovementType::Clamped);
    StepFrames(1);
    // Only the height changes and the anchored position stays at 0, so watching the position alone
    // would miss it. The visible share falls to 100 / 500 = 0.2, and the hidden part grows to 400,
    // which is where the bar's lower end must now lead.
    content->sizeDelta({100, 500}); // a list that gains rows without moving
    StepFrames(1);
    EXPECT_NEAR(bar.size(), 0.2f, 1e-4);
    EXPECT_FLOAT_EQ(bar.value(), 1);
    bar.value(0);
    EXPECT_FLOAT_EQ(y(), 400);
}

} // namespace
} // namespace engine
