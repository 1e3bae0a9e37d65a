/*
 * These tests build small canvases, script a pointer through the fixture and compare what the
 * event system did with an expected hit name or log. Layout tests ask TopAt which object a point
 * hits. Event tests move, press and release the pointer, let frames run and match the handler
 * calls in exact order. Rects are given as centre and size in screen pixels, so each expected name
 * can be worked out from the numbers in the test.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include "engine/testing/PointerTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

class EventSystemTest : public testing::PointerFixture {
protected:
    // Panels write here through a raw pointer. GoogleTest constructs a new fixture for each test,
    // so every test starts with an empty log.
    Log log;
};

// The rects are nested around one centre: LowBack spans 50 to 150, LowFront 75 to 125 and HighTop
// 90 to 110 on both axes. Moving outwards from (100, 100) therefore peels off one candidate at a
// time.
TEST_F(EventSystemTest, RaycastPicksTopByCanvasOrderThenDrawOrder) {
    Canvas& high = MakeCanvas("High", 5); // created first, but sorted above
    Canvas& low = MakeCanvas("Low", 1);
    SceneObject& lowBack = MakeRect("LowBack", RootOf(low), {100, 100}, {100, 100});
    lowBack.AddComponent<testing::Panel>();
    SceneObject& lowFront = MakeRect("LowFront", RootOf(low), {100, 100}, {50, 50});
    lowFront.AddComponent<testing::Panel>();
    SceneObject& highTop = MakeRect("HighTop", RootOf(high), {100, 100}, {20, 20});
    auto& highPanel = highTop.AddComponent<testing::Panel>();

    EXPECT_EQ(TopAt({100, 100}), "HighTop");
    EXPECT_EQ(TopAt({120, 100}), "LowFront"); // later sibling draws over the earlier one
    EXPECT_EQ(TopAt({140, 140}), "LowBack");
    EXPECT_EQ(TopAt({300, 300}), "none");

    // Each of the next steps takes HighTop out by a different switch: the graphic's own flag, its
    // canvas's raycaster, then a CanvasGroup. The switch before is turned back on first, so each
    // result depends on one cause.
    highPanel.raycastTarget(false);
    EXPECT_EQ(TopAt({100, 100}), "LowFront");
    highPanel.raycastTarget(true);
    high.owner().GetComponent<GraphicRaycaster>()->enabled(false);
    EXPECT_EQ(TopAt({100, 100}), "LowFront");
    high.owner().GetComponent<GraphicRaycaster>()->enabled(true);
    highTop.AddComponent<CanvasGroup>().blocksRaycasts(false);
    EXPECT_EQ(TopAt({100, 100}), "LowFront");
    lowFront.SetActive(false);
    EXPECT_EQ(TopAt({100, 100}), "LowBack");
    // Order 9 now beats High's 5. HighTop has to block raycasts again before the check, or
    // LowFront would win even without the new order.
    low.sortingOrder(9);
    lowFront.SetActive(true);
    highTop.GetComponent<CanvasGroup>()->blocksRaycasts(true);
    EXPECT_EQ(TopAt({100, 100}), "LowFront"); // now the higher canvas
}

// The click lands on Label, which has no handlers, so each event climbs to Parent. Label must
// still be hit first, or the test would not show any bubbling.
TEST_F(EventSystemTest, ChildDrawsOverParentAndEventsBubbleToHandler) {
    Canvas& canvas = MakeCanvas("C");
    SceneObject& parent = MakeRect("Parent", RootOf(canvas), {200, 200}, {100, 100});
    parent.AddComponent<testing::RecordingPanel>(&log);
    SceneObject& label = MakeRect("Label", parent, {200, 200}, {40, 40});
    label.AddComponent<testing::Panel>(); // hit first, handles nothing
    EXPECT_EQ(TopAt({200, 200}), "Label");
    Click({200, 200});
    EXPECT_EQ(log, (Log{"Parent.Enter", "Parent.Down:0:0", "Parent.Up:0:0", "Parent.Click:0:0"}));
}

// A rect mask hides its rows from the pointer outside its rect, its own picture aside; a canvas below it
// stops the mask, and what lies there still sorts by draw order with what comes after the mask.
TEST_F(EventSystemTest, RectMaskHidesRowsOutsideItButNotANestedCanvas) {
    // View spans 150 to 250, so ScrolledOut at y 400 lies wholly outside the mask. Popup lies
    // outside too, but it has its own Canvas, where the upward walk in Graphic::Raycast ends
    // before it reaches View's mask.
    Canvas& canvas = MakeCanvas("C");
    SceneObject& view = MakeRect("View", RootOf(canvas), {200, 200}, {100, 100});
    view.AddComponent<testing::Panel>();
    view.AddComponent<RectMask2D>();
    MakeRect("Shown", view, {200, 200}, {40, 40}).AddComponent<testing::Panel>();
    MakeRect("ScrolledOut", view, {200, 400}, {40, 40}).AddComponent<testing::Panel>();
    SceneObject& popup = MakeRect("Popup", view, {400, 200}, {60, 60});
    popup.AddComponent<Canvas>();
    popup.AddComponent<GraphicRaycaster>();
    MakeRect("PopupRow", popup, {400, 200}, {60, 60}).AddComponent<testing::Panel>();
    MakeRect("Cover", RootOf(canvas), {420, 200}, {20, 20}).AddComponent<testing::Panel>();

    EXPECT_EQ(TopAt({200, 200}), "Shown");
    EXPECT_EQ(TopAt({240, 240}), "View");
    EXPECT_EQ(TopAt({200, 400}), "none");
    // x 380 is inside PopupRow (370 to 430) but left of Cover (410 to 430); the next point, x 420,
    // is inside both.
    EXPECT_EQ(TopAt({380, 200}), "PopupRow");
    EXPECT_EQ(TopAt({420, 200}), "Cover"); // drawn after the popup's row
    // With the mask off the same point hits ScrolledOut, which shows that the earlier "none" came
    // from the mask and not from the layout.
    view.GetComponent<RectMask2D>()->enabled(false);
    EXPECT_EQ(TopAt({200, 400}), "ScrolledOut");
}

// Down, Up and Click entries end in the pointer id and the button, so "A.Down:0:1" is pointer 0
// with the right button.
TEST_F(EventSystemTest, PointerSequenceCarriesIdAndButton) {
    Canvas& canvas = MakeCanvas("C");
    MakeRect("A", RootOf(canvas), {100, 100}, {50, 50}).AddComponent<testing::RecordingPanel>(&log);
    MakeRect("B", RootOf(canvas), {300, 100}, {50, 50}).AddComponent<testing::RecordingPanel>(&log);
    MoveTo({100, 100});
    Click({100, 100}, PointerButton::Right);
    MoveTo({300, 100});
    MoveTo({500, 500});
    EXPECT_EQ(log, (Log{"A.Enter", "A.Down:0:1", "A.Up:0:1", "A.Click:0:1", "A.Exit", "B.Enter", "B.Exit"}));

    log.clear();
    Click({300, 100}, PointerButton::Left, 1); // a second finger
    // Hover is kept per pointer: pointer 1 entered B by itself and stays there after its click.
    // Removing it takes effect in the next processed frame, which yields the final B.Exit.
    pointer->Remove(1);
    StepFrames(1);
    EXPECT_EQ(log, (Log{"B.Enter", "B.Down:1:0", "B.Up:1:0", "B.Click:1:0", "B.Exit"}));
}

TEST_F(EventSystemTest, ReleaseElsewhereCancelsClick) {
    Canvas& canvas = MakeCanvas("C");
    MakeRect("A", RootOf(canvas), {100, 100}, {50, 50}).AddComponent<testing::RecordingPanel>(&log);
    MakeRect("B", RootOf(canvas), {300, 100}, {50, 50}).AddComponent<testing::RecordingPanel>(&log);
    // Move and press go into the same frame. Enter still comes before Down, because hover is
    // updated before buttons.
    pointer->Move(0, {100, 100});
    pointer->Press(0);
    StepFrames(1);
    MoveTo({300, 100});
    pointer->Release(0);
    StepFrames(1);
    // A receives the Up although the pointer is over B, since release follows the press. The 200
    // pixel move starts no drag, as nothing here handles one, so A keeps its press until the
    // release.
    EXPECT_EQ(log, (Log{"A.Enter", "A.Down:0:0", "A.Exit", "B.Enter", "A.Up:0:0"}));
}

// A parent that takes drags, around a child that takes clicks.
class DragPanel : public Graphic, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // The log is borrowed and must outlive the panel's last event.
    explicit DragPanel(Log* log) : m_log(log) {}
    void OnBeginDrag(PointerEventData& e) override {
        m_log->push_back("BeginDrag@" + std::to_string(int(e.position.x)));
    }
    void OnDrag(PointerEventData& e) override { m_log->push_back("Drag@" + std::to_string(int(e.position.x))); }
    void OnEndDrag(PointerEventData&) override { m_log->push_back("EndDrag"); }

private:
    Log* m_log;
};

// Item covers List completely, so Item is hit and takes the press while the drag events climb to
// List.
TEST_F(EventSystemTest, DragStartsAfterThresholdAndTakesOverThePress) {
    Canvas& canvas = MakeCanvas("C");
    SceneObject& list = MakeRect("List", RootOf(canvas), {200, 200}, {300, 300});
    list.AddComponent<DragPanel>(&log);
    MakeRect("Item", list, {200, 200}, {300, 300}).AddComponent<testing::RecordingPanel>(&log);
    // After step one the distance is 5, after step two exactly 10, which already counts as
    // crossing. That frame logs BeginDrag, Item's early Up and the first Drag, all at x 210; six
    // more steps lead to 240. Item gets no Click because it lost the press to List.
    Drag({200, 200}, {240, 200}, 8); // 5 px per frame: the threshold of 10 is crossed on the second step
    EXPECT_EQ(log, (Log{"Item.Enter", "Item.Down:0:0", "BeginDrag@210", "Item.Up:0:0", "Drag@210", "Drag@215",
                        "Drag@220", "Drag@225", "Drag@230", "Drag@235", "Drag@240", "EndDrag"}));
}

TEST_F(EventSystemTest, NonInteractableButtonSwallowsClickWithoutRunning) {
    Canvas& canvas = MakeCanvas("C");
    SceneObject& parent = MakeRect("Parent", RootOf(canvas), {200, 200}, {100, 100});
    parent.AddComponent<testing::RecordingPanel>(&log);
    SceneObject& obj = MakeRect("Button", parent, {200, 200}, {50, 50});
    obj.AddComponent<testing::Panel>();
    Button& button = obj.AddComponent<Button>();
    int clicks = 0;
    button.onClick += [&] { ++clicks; };
    Click({200, 200});
    EXPECT_EQ(clicks, 1);
    button.interactable(false);
    Click({200, 200});
    // The button's own flag is turned back on here, so the third click is blocked by the parent's
    // group alone. This is also why the final state is Disabled.
    parent.AddComponent<CanvasGroup>().interactable(false);
    button.interactable(true);
    Click({200, 200});
    EXPECT_EQ(clicks, 1);
    // The count covers all three clicks, so Parent must not see the one that ran either.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Parent.Click:0:0"), 0); // did not bubble past the button
    EXPECT_EQ(button.currentSelectionState(), SelectionState::Disabled);
}

// The object is destroyed from inside its own click, while the event system is still working
// through the release. Afterwards the Ref must read as empty and the selection must not keep the
// destroyed object.
TEST_F(EventSystemTest, ClickHandlerDestroyingItsObjectIsSafe) {
    Canvas& canvas = MakeCanvas("C");
    SceneObject& obj = MakeRect("Close", RootOf(canvas), {200, 200}, {50, 50});
    obj.AddComponent<testing::Panel>();
    Button& button = obj.AddComponent<Button>();
    Ref<SceneObject> ref(obj);
    button.onClick += [&obj] { obj.Destroy(); };
    Click({200, 200});
    StepFrames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, PressSelectsAndPressOnNothingDeselects) {
    Canvas& canvas = MakeCanvas("C");
    SceneObject& obj = MakeRect("B", RootOf(canvas), {200, 200}, {50, 50});
    obj.AddComponent<testing::Panel>();
    Button& button = obj.AddComponent<Button>();
    Click({200, 200});
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), &obj);
    EXPECT_EQ(button.currentSelectionState(), SelectionState::Selected);
    // This point lies outside the button's rect (175 to 225) and hits nothing, so the press clears
    // the selection and the button falls back from Selected to Normal.
    Click({600, 500});
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
    EXPECT_EQ(button.currentSelectionState(), SelectionState::Normal);
}

} // namespace
} // namespace engine
