/*
 * Checks the layout through whole frames: each test builds a small UI tree, steps one frame so
 * that LateUpdate runs the pass, and reads back the resulting rects. The first test covers
 * sharing, alignment, padding and spacing in a single row. The second covers a fitted column with
 * nested rows, where sizes must come up from the cells before positions go down.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

class LayoutGroupTest : public testing::EngineFixture {};

// One row setup with its expected result. `control` is applied to both axes, while `expand` only
// affects the width.
struct RowCase {
    const char* name;
    bool control, expand;
    TextAnchor alignment;
    RectOffset padding;
    float spacing;
    // Per child: left edge and width inside the 300 × 100 group.
    std::vector<std::pair<float, float>> expected;
    float firstChildTop; // distance of child 0's top edge below the group's top
};

// Children prefer widths 40, 60 and 50 and height 20 (child 1 is flexible 1), or are 30 × 10 when the
// group does not control their size. Leftover width goes to the flexible child.
TEST_F(LayoutGroupTest, HorizontalRowPlacesChildren) {
    // The preferred widths sum to 150, leaving 150 of 300. Child 1 alone takes it all (60 + 150 =
    // 210), or force expand gives each child 50. Fixed sizes need 3 × 30 + 2 × 10 = 110, so
    // centring starts at (300 - 110) / 2 = 95. With padding and spacing 120 is left, so child 1
    // gets 180; its row sits at the bottom, 100 - 5 - 20 = 75 down.
    const RowCase cases[] = {
        {"preferred sizes, left", true, false, TextAnchor::UpperLeft, {}, 0, {{0, 40}, {40, 210}, {250, 50}}, 0},
        {"force expand shares the rest", true, true, TextAnchor::UpperLeft, {}, 0, {{0, 90}, {90, 110}, {200, 100}}, 0},
        {"fixed sizes, centred", false, false, TextAnchor::MiddleCenter, {}, 10, {{95, 30}, {135, 30}, {175, 30}}, 45},
        {"padding and spacing",
         true,
         false,
         TextAnchor::LowerLeft,
         {10, 10, 5, 5},
         5,
         {{10, 40}, {55, 180}, {240, 50}},
         75},
    };
    for (const RowCase& c : cases) {
        SceneObject& row = SceneObject::CreateUI(c.name, nullptr);
        row.rectTransform()->sizeDelta({300, 100});
        const float widths[] = {40, 60, 50};
        for (int i = 0; i < 3; ++i) {
            SceneObject& child = SceneObject::CreateUI("c" + std::to_string(i), &row);
            // Only the case without size control keeps this size; the others overwrite it from the
            // LayoutElement.
            child.rectTransform()->sizeDelta({30, 10});
            LayoutElement& e = child.AddComponent<LayoutElement>();
            e.preferredWidth = widths[i];
            e.preferredHeight = 20;
            if (i == 1) e.flexibleWidth = 1;
        }
        auto& group = row.AddComponent<HorizontalLayoutGroup>();
        group.childControlWidth(c.control);
        group.childControlHeight(c.control);
        group.childForceExpandWidth(c.expand);
        // With expansion on, a controlled child would fill the padded height and the vertical
        // alignment would no longer show in firstChildTop.
        group.childForceExpandHeight(false);
        group.childAlignment(c.alignment);
        group.padding(c.padding);
        group.spacing(c.spacing);
        StepFrames(1);
        const Rect groupRect = row.rectTransform()->rect();
        for (int i = 0; i < 3; ++i) {
            RectTransform& rt = *row.GetChild(i)->rectTransform();
            // localPosition is the child's pivot relative to the group's pivot, so the rect edges
            // on both sides are needed to get a distance between left edges.
            const float left = rt.localPosition().x + rt.rect().xMin() - groupRect.xMin();
            EXPECT_NEAR(left, c.expected[i].first, 1e-3) << c.name << " child " << i;
            EXPECT_NEAR(rt.rect().width, c.expected[i].second, 1e-3) << c.name << " child " << i;
        }
        RectTransform& first = *row.GetChild(0)->rectTransform();
        EXPECT_NEAR(groupRect.yMax() - (first.localPosition().y + first.rect().yMax()), c.firstChildTop, 1e-3)
            << c.name;
        // Removes the row before the next case; the extra frame lets the destruction take effect.
        row.Destroy();
        StepFrames(1);
    }
}

TEST_F(LayoutGroupTest, FitterGrowsColumnToNestedRows) {
    // A column that fits its content, holding two rows that each hold two 50 × 30 cells.
    SceneObject& column = SceneObject::CreateUI("Column", nullptr);
    column.rectTransform()->pivot({0.5f, 1});
    auto& v = column.AddComponent<VerticalLayoutGroup>();
    v.spacing(4);
    v.padding({2, 2, 2, 2});
    v.childForceExpandHeight(false);
    v.childForceExpandWidth(false);
    auto& fit = column.AddComponent<ContentSizeFitter>();
    fit.horizontalFit(FitMode::PreferredSize);
    fit.verticalFit(FitMode::PreferredSize);
    for (int r = 0; r < 2; ++r) {
        SceneObject& row = SceneObject::CreateUI("Row" + std::to_string(r), &column);
        // The rows keep childForceExpandHeight on and so count as flexible in the column. That
        // changes nothing here, because the fitted column has no surplus height to share.
        auto& h = row.AddComponent<HorizontalLayoutGroup>();
        h.spacing(10);
        h.childForceExpandWidth(false);
        for (int i = 0; i < 2; ++i) {
            LayoutElement& e = SceneObject::CreateUI("Cell", &row).AddComponent<LayoutElement>();
            e.preferredWidth = 50;
            e.preferredHeight = 30;
        }
    }
    StepFrames(1); // one pass settles every level
    // Each row prefers 50 + 10 + 50 = 110 by 30, which makes the column 114 × 68 with its padding
    // and spacing.
    EXPECT_EQ(column.rectTransform()->rect().size(), (Vec2{2 + 110 + 2, 2 + 30 + 4 + 30 + 2}));
    RectTransform& secondRow = *column.GetChild(1)->rectTransform();
    EXPECT_EQ(secondRow.rect().size(), (Vec2{110, 30}));
    // The top of the second row lies 36 below the column's top, and its pivot another half height
    // of 15 below that.
    EXPECT_NEAR(secondRow.anchoredPosition().y, -(2 + 30 + 4) - 15, 1e-3);
}

} // namespace
} // namespace engine
