/*
 * Checks the order and contents of CanvasRenderer's draw lists and the canvas lookups that go with
 * them. Tests build small object trees, change them and ask again at once, so a cached list or
 * canvas that misses a change shows up as a stale answer. DrawOrder turns the units into strings,
 * which lets one vector comparison cover sorting, nesting and masking. Two tests leave the lists
 * aside and ask rootCanvas and canvas directly.
 */
#include "engine/ui/CanvasRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

namespace engine {
namespace {

class CanvasRendererTest : public testing::EngineFixture {
protected:
    // A null parent gives a root canvas. For a nested one the order is stored but has no effect
    // until overrideSorting is set.
    static Canvas& MakeCanvas(const std::string& name, int order, SceneObject* parent = nullptr) {
        SceneObject& obj = SceneObject::CreateUI(name, parent);
        Canvas& canvas = obj.AddComponent<Canvas>();
        canvas.sortingOrder(order);
        return canvas;
    }
    static Image& MakeImage(const std::string& name, SceneObject& parent) {
        return SceneObject::CreateUI(name, &parent).AddComponent<Image>();
    }
    // Every unit as "canvas: entry entry ...", in drawing order; masks show as "[name" and "name]".
    static std::vector<std::string> DrawOrder() {
        std::vector<std::string> out;
        for (const CanvasRenderer::Unit& unit : CanvasRenderer::Units()) {
            std::string line = unit.canvas->owner().name() + ":";
            for (const CanvasRenderer::Entry& e : unit.entries) {
                // An entry whose graphic is gone prints as "?", so the comparison fails with a
                // readable line instead of a null access.
                const std::string name = e.graphic ? e.graphic->owner().name() : "?";
                switch (e.kind) {
                case CanvasRenderer::EntryKind::Graphic:
                    line += " " + name;
                    break;
                case CanvasRenderer::EntryKind::MaskPush:
                    line += " [" + name;
                    break;
                case CanvasRenderer::EntryKind::MaskPop:
                    line += " " + name + "]";
                    break;
                }
            }
            out.push_back(line);
        }
        return out;
    }
};

using Order = std::vector<std::string>;

// The root canvas is kept between frames; each change that can move it is seen at once.
TEST_F(CanvasRendererTest, TheRootCanvasFollowsEveryChangeThatMovesIt) {
    Canvas& outer = MakeCanvas("Outer", 0);
    SceneObject& middle = SceneObject::CreateUI("Middle", &outer.owner());
    Canvas& inner = MakeCanvas("Inner", 0, &middle);
    Canvas& other = MakeCanvas("Other", 0);
    EXPECT_EQ(inner.rootCanvas(), &outer);
    // Only an enabled flag changes here, not the hierarchy, so the kept root has to follow that
    // flag as well.
    outer.enabled(false);
    EXPECT_EQ(inner.rootCanvas(), &inner) << "a switched-off canvas is no one's root";
    outer.enabled(true);
    EXPECT_EQ(inner.rootCanvas(), &outer);
    middle.SetParent(&other.owner(), false);
    EXPECT_EQ(inner.rootCanvas(), &other) << "moved under another canvas";
    EXPECT_FALSE(inner.isRootCanvas());
    other.owner().SetActive(false);
    // Middle leaves Other and has no canvas above it any more, so Inner becomes a root.
    middle.SetParent(nullptr, false);
    EXPECT_TRUE(inner.isRootCanvas());
    Canvas& wrapper = MakeCanvas("Wrapper", 0);
    middle.SetParent(&wrapper.owner(), false);
    EXPECT_EQ(inner.rootCanvas(), &wrapper);
}

TEST_F(CanvasRendererTest, CanvasesDrawBySortingOrderAndChildrenBySiblingOrder) {
    Canvas& front = MakeCanvas("Front", 10);
    Canvas& back = MakeCanvas("Back", -5);
    MakeCanvas("Middle", 0);
    MakeImage("A", back.owner());
    Image& b = MakeImage("B", back.owner());
    MakeImage("B1", b.owner());
    MakeImage("C", back.owner());
    MakeImage("F", front.owner());
    // Orders -5, 0 and 10 give Back, Middle, Front, whatever the creation order. Middle has no
    // graphics but is still listed as a unit. B1 comes right after its parent B, before the
    // sibling C.
    EXPECT_EQ(DrawOrder(), (Order{"Back: A B B1 C", "Middle:", "Front: F"}));

    b.owner().SetAsLastSibling();
    front.sortingOrder(-10);
    // The orders are now -10, -5 and 0, and B has taken its child B1 along to the end.
    EXPECT_EQ(DrawOrder(), (Order{"Front: F", "Back: A C B B1", "Middle:"}));
}

TEST_F(CanvasRendererTest, InactiveObjectsAndDisabledGraphicsAreSkipped) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    Image& hidden = MakeImage("Hidden", canvas.owner());
    MakeImage("UnderHidden", hidden.owner());
    Image& disabled = MakeImage("Disabled", canvas.owner());
    MakeImage("UnderDisabled", disabled.owner());
    hidden.owner().SetActive(false);
    disabled.enabled(false);
    // Switching an object off removes its whole subtree, while disabling a graphic removes just
    // that graphic: its child still draws.
    EXPECT_EQ(DrawOrder(), (Order{"Canvas: UnderDisabled"}));
    disabled.enabled(true);
    EXPECT_EQ(DrawOrder(), (Order{"Canvas: Disabled UnderDisabled"}));
    canvas.enabled(false);
    // A disabled root canvas leaves no unit at all, not an empty one.
    EXPECT_EQ(DrawOrder(), Order{});
}

TEST_F(CanvasRendererTest, NestedCanvasDrawsInlineUnlessItOverridesSorting) {
    Canvas& root = MakeCanvas("Root", 0);
    MakeImage("R1", root.owner());
    Canvas& nested = MakeCanvas("Nested", 50, &root.owner());
    MakeImage("N1", nested.owner());
    MakeImage("R2", root.owner());
    MakeCanvas("Other", 10);
    EXPECT_EQ(nested.sortingOrder(), 0); // a plain nested canvas takes its root's order
    EXPECT_EQ(DrawOrder(), (Order{"Root: R1 N1 R2", "Other:"}));

    // Nested now forms a unit of its own: N1 leaves Root's list, and the stored 50 places it after
    // Other's 10.
    nested.overrideSorting(true);
    EXPECT_EQ(nested.sortingOrder(), 50);
    EXPECT_EQ(DrawOrder(), (Order{"Root: R1 R2", "Other:", "Nested: N1"}));
}

TEST_F(CanvasRendererTest, MaskWrapsItsSubtree) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    Image& frame = MakeImage("Frame", canvas.owner());
    frame.owner().AddComponent<Mask>();
    MakeImage("Inside", frame.owner());
    MakeImage("After", canvas.owner());
    EXPECT_EQ(DrawOrder(), (Order{"Canvas: [Frame Inside Frame] After"}));
    const auto& entries = CanvasRenderer::Units().front().entries;
    // The entries are push Frame, Inside, pop Frame, After, so index 1 lies within one mask and
    // index 3 outside it.
    EXPECT_EQ(entries[1].maskDepth, 1);
    EXPECT_EQ(entries[3].maskDepth, 0);
}

TEST_F(CanvasRendererTest, ListsAreRebuiltOnlyWhenSomethingChanges) {
    Canvas& canvas = MakeCanvas("Canvas", 0);
    MakeImage("A", canvas.owner());
    const CanvasRenderer::Entry* first = &CanvasRenderer::Units().front().entries.front();
    StepFrames(2);
    EXPECT_EQ(first, &CanvasRenderer::Units().front().entries.front()); // same storage: no rebuild
    MakeImage("B", canvas.owner());
    EXPECT_EQ(DrawOrder(), (Order{"Canvas: A B"}));
}

TEST_F(CanvasRendererTest, AGraphicFindsTheCanvasAboveItAfterEachChange) {
    Canvas& a = MakeCanvas("A", 0);
    Canvas& b = MakeCanvas("B", 0);
    Canvas& inner = MakeCanvas("Inner", 0, &a.owner());
    Image& image = MakeImage("Image", inner.owner());
    EXPECT_EQ(image.canvas(), &inner);
    EXPECT_EQ(image.canvas(), &inner); // asked again: the same
    inner.enabled(false);
    EXPECT_EQ(image.canvas(), &a);
    // The lookup goes by the canvas's enabled flag: with its object inactive, Inner is still found
    // once enabled, and passed by again once disabled.
    inner.owner().SetActive(false);
    inner.enabled(true); // switched on while its object is off
    EXPECT_EQ(image.canvas(), &inner);
    inner.enabled(false);
    EXPECT_EQ(image.canvas(), &a);
    image.owner().SetParent(&b.owner());
    EXPECT_EQ(image.canvas(), &b);
    // No enabled canvas is left above the image, so the answer has to be null and not the B found
    // before.
    b.enabled(false);
    EXPECT_EQ(image.canvas(), nullptr);
}

} // namespace
} // namespace engine
