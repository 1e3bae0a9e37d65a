/*
 * Checks the experiments by calling their methods directly and reading back what they leave in
 * scene objects, lines, meshes and the log. Each test builds just the objects its experiment
 * touches, on top of the engine fixture. Input is never simulated: what the pointer or the arrow
 * keys would trigger is called by hand. The letter spacing tests have their own fixture, which
 * lays out the same label without and then with the effect and compares the two meshes.
 */
#include <gtest/gtest.h>

#include <string>

#include "devtools/experiments/LineExperiments.h"
#include "devtools/experiments/LineRenderer.h"
#include "devtools/experiments/ScreenExperiments.h"
#include "devtools/experiments/TextExperiments.h"
#include "devtools/experiments/TweenExperiments.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

class ExperimentsTest : public engine::testing::EngineFixture {};

// The tween is looked up on the face's transform, because the shake runs on the picture in im and
// not on the Quake object. When "3x" is tried the shake has already been stopped, so the last
// check shows that bad text starts no new shake; it does not show that bad text would stop a
// running one.
TEST_F(ExperimentsTest, AQuakeOfZeroOnlyStopsTheRunningShake) {
    engine::SceneObject& face = engine::SceneObject::CreateUI("Face", nullptr);
    engine::Image& image = face.AddComponent<engine::Image>();
    Test_ShakeQuakeExpression& quake = engine::SceneObject::Create("Quake").AddComponent<Test_ShakeQuakeExpression>();
    quake.im = engine::Ref<engine::Image>(&image);
    quake.param = "30";
    quake.Quake();
    StepFrames(3);
    EXPECT_TRUE(engine::Tweens::IsTweening(face.transform()));
    quake.param = "0";
    quake.Quake();
    EXPECT_FALSE(engine::Tweens::IsTweening(face.transform()));
    quake.param = "3x"; // no number: logged, no shake
    quake.Quake();
    EXPECT_FALSE(engine::Tweens::IsTweening(face.transform()));
}

TEST_F(ExperimentsTest, TheLeftArrowAtTheFirstBackdropKeepsItShownAndHidesTheSecond) {
    engine::SceneObject& bgs = engine::SceneObject::Create("Backdrops");
    engine::SceneObject* children[3];
    for (auto& child : children)
        child = &engine::SceneObject::Create("Bg", &bgs);
    Test_ScreenLocation& location = engine::SceneObject::Create("Where").AddComponent<Test_ScreenLocation>();
    location.bgs = engine::Ref<engine::SceneObject>(&bgs);
    // The index is clamped back to 0 and the child at 0 - (-1) = 1 is hidden, which is why the
    // second backdrop goes dark although it was never shown by a step. The third child is not
    // touched here.
    location.Step(-1);
    EXPECT_EQ(location.index, 0);
    EXPECT_TRUE(children[0]->activeSelf());
    EXPECT_FALSE(children[1]->activeSelf());
    location.Step(+1);
    location.Step(+1);
    // The first two steps move 0 to 1 to 2, hiding 0 and then 1. This one clamps at 2, hides child
    // 1 once more and shows child 2 again.
    location.Step(+1); // past the last: stays there
    EXPECT_EQ(location.index, 2);
    EXPECT_TRUE(children[2]->activeSelf());
    EXPECT_FALSE(children[1]->activeSelf());
    EXPECT_EQ(Test_ScreenLocation::FormatLocation({960, 270}), "0.500 - 0.250");
}

// From the starting res of 1920x1080, a 1280 wide screen of unchanged height gives 1280 / 1920 *
// 1080 = 720. For 1000x1000 both sides differ, so the height holds and the width is 1777.7 cut
// down to 1777.
TEST_F(ExperimentsTest, TheResolutionRuleKeepsSixteenByNineInFloatingPoint) {
    struct Case {
        engine::Vec2 screen;
        int w, h;
    } cases[] = {
        {{1280, 1080}, 1280, 720}, // only the width changed: the width holds
        {{1280, 720}, 1280, 720},  // both: the height holds
        {{1000, 1000}, 1777, 1000},
    };
    for (const Case& c : cases) {
        // A new rule for each case, because sUpdate compares with the res it stored last and an
        // earlier case would change which side holds.
        Test_ScreenResSet rule;
        rule.sUpdate(c.screen);
        EXPECT_EQ(rule.w, c.w) << c.screen.x << "x" << c.screen.y;
        EXPECT_EQ(rule.h, c.h) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(ExperimentsTest, AHalfCircleNeedsAtLeastOneStep) {
    LineRenderer& line = engine::SceneObject::Create("Arc").AddComponent<LineRenderer>();
    // A plain local object is enough here: Split works on line, r and n and never asks for its
    // owner.
    Test_SpliteCircle circle;
    circle.line = engine::Ref<LineRenderer>(&line);
    circle.r = 10;
    circle.n = 0;
    const int64_t warnings = engine::Log::WarningCount();
    EXPECT_FALSE(circle.Split());
    EXPECT_EQ(engine::Log::WarningCount(), warnings + 1);
    // The step check comes before the line is resized, so a refused split leaves the line as it
    // was.
    EXPECT_EQ(line.positionCount(), 0);
    circle.n = 2;
    ASSERT_TRUE(circle.Split());
    // An ASSERT, since GetPosition answers an index outside the line with a default point and the
    // checks below would then fail for a misleading reason.
    ASSERT_EQ(line.positionCount(), 4);
    EXPECT_NEAR(line.GetPosition(1).x, 10, 1e-4);
    EXPECT_NEAR(line.GetPosition(2).y, 10, 1e-4);
    EXPECT_NEAR(line.GetPosition(3).x, -10, 1e-4);
}

TEST_F(ExperimentsTest, AScriptLineSplitsIntoItsInstructionsAndItsText) {
    Test_StringSplit split;
    // Traced: A and B both open with no plain text before them and count 0. C opens after two
    // characters, so it counts 2. The last character follows the final instruction and shows up
    // only in plain.
    split.sample = "%A,1%%B,2%雾港%C,3%站";
    split.Split();
    ASSERT_EQ(split.strs.size(), 3u) << "two instructions with no text between both stay";
    EXPECT_EQ(split.strs[0], (std::pair<float, std::string>{0, "A,1"}));
    EXPECT_EQ(split.strs[1], (std::pair<float, std::string>{0, "B,2"}));
    EXPECT_EQ(split.strs[2], (std::pair<float, std::string>{2, "C,3"}));
    EXPECT_EQ(split.plain, "雾港站");
    Test_StringSplit shipped;
    shipped.Split();
    EXPECT_EQ(shipped.strs.size(), 3u);
}

// For 2000/11/20 the ten months before November add up to 305 days with the leap day, plus 20
// gives 325. For 1999-03-01 it is 31 + 28 + 1 = 60.
TEST_F(ExperimentsTest, DayOfTheYear) {
    EXPECT_EQ(Test_GetTime::DayOfYear("2000/11/20"), 325);
    EXPECT_EQ(Test_GetTime::DayOfYear("1999-03-01"), 60);
    EXPECT_EQ(Test_GetTime::DayOfYear("2000/02/30"), 1) << "no such date: the smallest date";
    EXPECT_EQ(Test_GetTime::DayOfYear("雾"), 1);
}

class TextSpacingTest : public ExperimentsTest {
protected:
    // The x of each letter quad's first vertex after the effect, with `spacing`, for `text`.
    static std::vector<float> Shifts(const std::string& text, float spacing, bool rich = false) {
        engine::SceneObject& canvas = engine::SceneObject::CreateUI("Canvas", nullptr);
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& obj = engine::SceneObject::CreateUI("Text", &canvas);
        obj.rectTransform()->sizeDelta({800, 400});
        engine::Text& label = obj.AddComponent<engine::Text>();
        label.supportRichText(rich);
        label.fontSize(32);
        label.text(text);
        // A copy, not a reference: the same label's mesh is fetched again below with the effect on
        // it, and the old positions must survive that.
        const std::vector<engine::UIVertex> before = label.GetMesh().vertices;
        obj.AddComponent<Test_TextSpacing>().textSpacing = spacing;
        // The mesh has already been built once, so it is marked dirty for the effect to take part
        // in the next GetMesh.
        label.SetVerticesDirty();
        const std::vector<engine::UIVertex>& after = label.GetMesh().vertices;
        std::vector<float> shifts;
        // Steps by four to take one vertex per letter quad, and stops at the shorter mesh so that
        // neither vector is read past its end.
        for (size_t v = 0; v + 3 < after.size() && v < before.size(); v += 4)
            shifts.push_back(after[v].position.x - before[v].position.x);
        // Comes after the shifts are computed, because the reference to the mesh belongs to a
        // label under this canvas. Removing it keeps several calls in one test from piling up
        // canvases.
        canvas.DestroyImmediate();
        return shifts;
    }
};

// The place restarts at 0 after a line break, so two lines of two letters give 0, 5, 0, 5 and not
// 0, 5, 10, 15.
TEST_F(TextSpacingTest, EachLetterMovesByItsPlaceInItsLine) {
    EXPECT_EQ(Shifts("雾港灯", 5), (std::vector<float>{0, 5, 10}));
    EXPECT_EQ(Shifts("雾港\n灯塔", 5), (std::vector<float>{0, 5, 0, 5}));
    EXPECT_EQ(Shifts("雾港灯", 0), (std::vector<float>{0, 0, 0}));
    // Tags make the text longer than the letters drawn: the effect stops at the mesh's last letter.
    EXPECT_EQ(Shifts("<color=#FF0000>雾</color>港", 5, true).size(), 2u);
}

} // namespace
} // namespace game
