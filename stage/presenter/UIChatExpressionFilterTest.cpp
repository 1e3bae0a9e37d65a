/*
 * Drives the stage's filters through SetFilter, ResetFilter and SetBGBlur on a real stage and
 * checks what is shown after given times. The main test walks a table: each case clears the
 * layers, runs an optional preparation, gives its command and then steps the clock from check to
 * check. Other tests cover the wait times, unreadable texts, the end of a chat, the Memory jitter
 * and the observation blur. Results are read from the scene objects, their image colours and
 * material parameters, and from the stage's filtersState and per-layer maps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/Material.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/LogCapture.h"
#include "engine/tween/Tweens.h"
#include "framework/modules/MonoCenter.h"
#include "stage/dialog/DialogManager.h"
#include "stage/presenter/StageTestSupport.h"
#include "stage/presenter/UIChatExpression.h"

namespace game {
namespace {

// The stage with its hover screen (whose first child holds the layer-1 filters).
class StageFilterTest : public testing::StageFixture {
protected:
    // The dialog manager has to be initialised before the filters are looked up, because layer 1
    // hangs under its hover screen. The assertion guards the table below: Shown is false for a
    // missing object too, so a check for a hidden filter would otherwise pass with no filter
    // there.
    void SetUp() override {
        StageFixture::SetUp();
        MonoCenter::CreatMonoCenter();
        DialogManager::Instance().Init(ModuleType::Dialog);
        StepFrames(1);
        ASSERT_TRUE(Filter(1, "Mask") && Filter(2, "Blur") && Filter(3, "Hole"));
    }
    static engine::SceneObject* Filter(int layer, const char* name) { return Stage().FilterObject(layer, name); }
    // Asks for activeInHierarchy, so a filter under a switched-off parent does not count as shown.
    static bool Shown(int layer, const char* name) {
        engine::SceneObject* f = Filter(layer, name);
        return f && f->activeInHierarchy();
    }
    static engine::Image* Picture(int layer, const char* name) {
        engine::SceneObject* f = Filter(layer, name);
        return f ? f->GetComponent<engine::Image>() : nullptr;
    }
    // Gives -1 when there is no image, a value no real alpha takes, so that comparisons with 0 or
    // 1 fail instead of passing by chance.
    static float Alpha(int layer, const char* name) {
        engine::Image* image = Picture(layer, name);
        return image ? image->color().a : -1.0f;
    }
    // Gives -1 as well when the image or its material is missing.
    static float Param(int layer, const char* name, const char* parameter) {
        engine::Image* image = Picture(layer, name);
        return image && image->material() ? image->material()->GetFloat(parameter) : -1.0f;
    }
    // Keys are the layer, a bar and the filter's name, such as "3|Mask".
    static bool InState(const std::string& key) { return Stage().filtersState.Contains(key); }
};

struct Check {
    // Counted from the command, not from the check before it.
    double at; // seconds after the command
    std::function<bool()> holds;
    const char* what;
};
struct FilterCase {
    const char* name;
    // May be null when the case needs no earlier state.
    std::function<void()> before; // run and settled (0.6 s) before the command
    std::function<void()> command;
    std::vector<Check> checks; // in ascending time
};

TEST_F(StageFilterTest, FiltersShowFadeAndForget) {
    // The tolerance leaves room for a tween that is sampled a frame early or late.
    auto near = [](float a, float b) { return std::fabs(a - b) < 0.03f; };
    const FilterCase cases[] = {
        {"the same mask twice does nothing; another time restarts it from transparent",
         [] { Stage().SetFilter(1, "Mask", "000000FF-1000"); },
         [] {
             // The first fade is 0.6 s into its 1 s here. Repeating the same text must leave it
             // running, so the alpha is still between the ends; only the changed time, 500, starts
             // it again from 0.
             Stage().SetFilter(1, "Mask", "000000FF-1000");
             EXPECT_GT(Alpha(1, "Mask"), 0.3f) << "the first fade goes on";
             EXPECT_LT(Alpha(1, "Mask"), 0.99f);
             Stage().SetFilter(1, "Mask", "000000FF-500");
         },
         {{0.0, [&] { return near(Alpha(1, "Mask"), 0); }, "restarted from transparent"},
          {0.25, [&] { return Alpha(1, "Mask") > 0.2f && Alpha(1, "Mask") < 0.95f; }, "half way"},
          {0.55, [&] { return near(Alpha(1, "Mask"), 1); }, "opaque after 0.5 s"}}},
        {"alpha 00 clears a mask at once",
         [] { Stage().SetFilter(3, "Mask", "000000FF-0"); },
         [] { Stage().SetFilter(3, "Mask", "00000000-200"); },
         {{0.02, [&] { return near(Alpha(3, "Mask"), 0); }, "clear"}}},
        {"a reset fades a mask over its time, then hides it",
         [] { Stage().SetFilter(3, "Mask", "000000FF-0"); },
         [] { Stage().ResetFilter(3, 0.2f); },
         {{0.1, [&] { return Alpha(3, "Mask") > 0.05f && Alpha(3, "Mask") < 0.95f; }, "fading"},
          {0.25, [] { return !Shown(3, "Mask") && !InState("3|Mask"); }, "hidden and forgotten"}}},
        {"blur to 8 over 0.5 s",
         nullptr,
         [] { Stage().SetFilter(2, "Blur", "8"); },
         {{0.25, [] { return Param(2, "Blur", "_Size") > 1 && Param(2, "Blur", "_Size") < 7.9f; }, "half way"},
          {0.55, [&] { return near(Param(2, "Blur", "_Size"), 8) && InState("2|Blur"); }, "at 8, kept"}}},
        {"a hole at x 0.25 stands 480 right of centre",
         nullptr,
         [] { Stage().SetFilter(3, "Hole", "0.6-0.25-0.5"); },
         {{0.3,
           [] {
               // (0.25 - 0.5) * -1920 = 480, and y 0.5 gives 0: a smaller x moves the hole to the
               // right.
               const engine::Vec2 p = Filter(3, "Hole")->rectTransform()->anchoredPosition();
               return std::fabs(p.x - 480) < 0.01f && std::fabs(p.y) < 0.01f && Shown(3, "Hole");
           },
           "placed and shown"}}},
        {"a hole closed to amount 0 hides when its tween ends and stays registered",
         [] { Stage().SetFilter(3, "Hole", "0.6-0.5-0.5"); },
         [] { Stage().SetFilter(3, "Hole", "0-0.5-0.5"); },
         {{0.1, [] { return Shown(3, "Hole"); }, "closing"},
          {0.3, [] { return !Shown(3, "Hole") && InState("3|Hole"); }, "hidden, still registered"}}},
        {"a second shield within 2 s hides 2 s after the second",
         [] { Stage().SetFilter(2, "Shield", "0.5-0.5"); },
         [] { Stage().SetFilter(2, "Shield", "1-0"); },
         {{1.5, [] { return Shown(2, "Shield") && !InState("2|Shield"); }, "still shown 2.1 s after the first"},
          {2.05, [] { return !Shown(2, "Shield"); }, "hidden 2 s after the second"}}},
        {"a closing glitch shows its pulse, then hides; it is forgotten at once",
         nullptr,
         [] { Stage().SetFilter(1, "RGBOffset", "400-2-close"); },
         {{0.0, [] { return !InState("1|RGBOffset"); }, "forgotten"},
          {0.2, [] { return Shown(1, "RGBOffset") && Param(1, "RGBOffset", "_Offset") > 1.5f; }, "at its peak"},
          {0.45, [] { return !Shown(1, "RGBOffset"); }, "hidden when back at 0"}}},
        {"duang jolts and hides, never in the state",
         nullptr,
         [] { Stage().SetFilter(3, "Duang", ""); },
         {{0.15, [] { return Shown(3, "Duang") && !InState("3|Duang"); }, "jolting"},
          {0.35, [] { return !Shown(3, "Duang") && Param(3, "Duang", "_Amount") == 0; }, "over"}}},
        {"blink flashes there and back and is forgotten",
         nullptr,
         [] { Stage().SetFilter(1, "Blink", "FFFFFFFF-400"); },
         {{0.2, [&] { return near(Alpha(1, "Blink"), 1) && !InState("1|Blink"); }, "white at the middle"},
          {0.42, [&] { return near(Alpha(1, "Blink"), 0); }, "transparent at the end"}}},
        {"the eyes open from a to b over the unscaled time",
         nullptr,
         [] { Stage().SetFilter(2, "Openeye", "0-1-1000"); },
         {{0.0, [&] { return near(Param(2, "Openeye", "_Amount"), 0); }, "shut"},
          {1.02, [&] { return near(Param(2, "Openeye", "_Amount"), 1); }, "open"}}},
        {"movie 1 rolls, movie 0 stops, hides and forgets",
         [] { Stage().SetFilter(3, "Movie", "1"); },
         [] {
             // The preparation has had 0.6 s for a 0.5 s tween, so the amount has reached its end
             // value before the stop is given.
             EXPECT_NEAR(Param(3, "Movie", "_Amount"), 0.265f, 0.01f);
             Stage().SetFilter(3, "Movie", "0");
         },
         {{0.55, [] { return !Shown(3, "Movie") && !InState("3|Movie"); }, "hidden and forgotten"}}},
        {"resetting layer 2 keeps Illusion, Blood and the other layers' entries",
         [] {
             // Illusion and Blood are the two a layer reset leaves on screen, Inverse is one it
             // hides, and Tint and Noise stand on the other layers to show that they are not
             // touched.
             Stage().SetFilter(2, "Illusion", "");
             Stage().SetFilter(2, "Blood", "");
             Stage().SetFilter(2, "Inverse", "");
             Stage().SetFilter(1, "Tint", "");
             Stage().SetFilter(3, "Noise", "");
         },
         [] { Stage().ResetFilter(2, 0); },
         {{0.05,
           [] {
               // Illusion stays visible although its state entry is gone: being shown and being
               // remembered are separate things.
               return Shown(2, "Illusion") && Shown(2, "Blood") && !Shown(2, "Inverse") && !InState("2|Illusion") &&
                      InState("1|Tint") && InState("3|Noise") && Shown(1, "Tint") && Shown(3, "Noise");
           },
           "only layer 2 is reset"},
          {0.06, [] { return Stage().filter2Dic.empty() && Stage().filter1Dic.size() == 1; }, "layer 2 unregistered"}}},
    };
    // All cases share one stage, so each has to start by undoing what the case before it left
    // behind.
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets before killing the tweens: a reset over no time finishes its own fades, and
        // KillAll then removes whatever else is still running.
        for (int layer = 1; layer <= 3; ++layer)
            Stage().ResetFilter(layer, 0);
        engine::Tweens::KillAll();
        StepFrames(2);
        // A reset reaches only registered filters and spares the overlays. Blink is forgotten as
        // soon as it is applied, and Illusion and Blood are left shown, so these are switched off
        // by hand.
        for (int layer = 1; layer <= 3; ++layer)
            for (const char* name : {"Mask", "Blink", "Illusion", "Blood", "Tint", "Noise"})
                if (engine::SceneObject* f = Filter(layer, name)) f->SetActive(false);
        if (c.before) {
            // 0.6 s outlasts the 0.5 s tweens used in preparations, but not a 1 s mask or the 2 s
            // of a shield, which two cases rely on.
            c.before();
            StepSeconds(0.6);
        }
        c.command();
        double elapsed = 0;
        for (const Check& check : c.checks) {
            // StepSeconds takes a difference: checks at 0.25 and 0.55 step 0.25 and then 0.3. This
            // is why the checks must be in ascending time.
            StepSeconds(check.at - elapsed);
            elapsed = check.at;
            EXPECT_TRUE(check.holds()) << check.what;
        }
    }
}

// Covers the three kinds of answer: the time written in the text, a fixed time for filters whose
// text holds none, and 0 for a timed filter whose text does not read. "8" alone gives Blur its
// default of 500, while "big" gives 0.
TEST_F(StageFilterTest, WaitsReadTheParameterText) {
    struct Wait {
        const char* name;
        const char* text;
        int ms;
    };
    const Wait waits[] = {
        {"Mask", "000000FF-1000", 1000},
        {"Fill", "FFFFFFFF-250", 250},
        {"Blink", "FFFFFFFF-300", 300},
        {"Blur", "8", 500},
        {"Blur", "8-1200", 1200},
        {"Hole", "1-0.5-0.5", 250},
        {"RGBOffset", "600-2-open", 600},
        {"Duang", "", 300},
        {"Openeye", "0-1-1500", 1500},
        {"Memory", "", 10},
        {"Shield", "0.5-0.5", 10},
        {"Movie", "1", 10},
        {"Inverse", "", 10},
        {"", "", 10},
        {"Mask", "000000FF", 0},
        {"Openeye", "0-1", 0},
        {"Blur", "big", 0},
    };
    for (const Wait& w : waits)
        EXPECT_EQ(Stage().GetFilterTime(w.name, w.text), w.ms) << w.name << " " << w.text;
}

// Each text fails in its own way: a part is missing ("1-0.5" has two of Hole's three), a part is
// not a number or colour, or the text is empty. Each must log exactly one warning and leave the
// filter hidden.
TEST_F(StageFilterTest, ATextThatDoesNotReadAppliesNothing) {
    engine::testing::LogCapture log(engine::testing::LogCapture::Warnings);
    const std::pair<const char*, const char*> bad[] = {
        {"Mask", "000000FF"}, {"Fill", "white-100"}, {"Hole", "1-0.5"}, {"Shield", "x-0.5"},
        {"Openeye", "0-1"},   {"RGBOffset", "100"},  {"Blur", ""},
    };
    for (const auto& [name, text] : bad) {
        Stage().SetFilter(3, name, text);
        EXPECT_EQ(log.Count(std::string("filter ") + name + " cannot read '" + text + "'"), 1) << name;
        EXPECT_FALSE(Shown(3, name)) << name;
    }
    // Reading comes before registering, so a refused text leaves neither a state entry nor a
    // registered filter.
    EXPECT_TRUE(Stage().filtersState.empty());
    EXPECT_TRUE(Stage().filter3Dic.empty());
    // A layer or a name without a filter keeps the entry and shows nothing.
    Stage().SetFilter(3, "Nothing", "");
    // Layer 7 has neither a parent nor a map. The entry is written all the same, and since
    // ResetFilter returns early for such a layer, it stays.
    Stage().SetFilter(7, "Mask", "000000FF-0");
    EXPECT_TRUE(InState("3|Nothing") && InState("7|Mask"));
    Stage().ResetFilter(7, 0);
    EXPECT_TRUE(InState("7|Mask")) << "a layer beyond 3 is never reset";
}

// The overlays outlive their layer's reset, but not the end of the chat.
TEST_F(StageFilterTest, TheEndOfAChatHidesEveryFilter) {
    // Two overlays that a layer reset would spare, and two filters that are hidden by the
    // completion of a fade.
    Stage().SetFilter(2, "Blood", "");
    Stage().SetFilter(3, "Illusion", "");
    Stage().SetFilter(1, "Blur", "8");
    Stage().SetFilter(3, "Mask", "000000FF-0");
    StepSeconds(0.6);
    ChatManager::Instance().ClearExpression(false);
    // If hiding still depended on a running fade, killing the tweens here would leave Blur or Mask
    // on screen and the checks below would fail.
    engine::Tweens::KillAll(); // nothing a reset does waits for a tween
    StepFrames(1);
    for (auto [layer, name] : {std::pair{2, "Blood"}, {3, "Illusion"}, {1, "Blur"}, {3, "Mask"}})
        EXPECT_FALSE(Shown(layer, name)) << layer << "|" << name;
    EXPECT_TRUE(Stage().filtersState.empty());
}

// Uses layer 2 because only there are the characters given to the jitter along with the
// backgrounds.
TEST_F(StageFilterTest, MemoryJittersTheStageAndPutsItBackOnReset) {
    engine::RectTransform* backgrounds = Stage().backGround1Root.Get()->rectTransform();
    engine::RectTransform* characters = Stage().expressionsRoot.Get()->rectTransform();
    const engine::Vec2 bgHome = backgrounds->anchoredPosition();
    const engine::Vec2 charHome = characters->anchoredPosition();
    Stage().SetFilter(2, "Memory", "");
    // A single frame may happen to land on the home position, so it is enough that one of the 30
    // frames moved; the limit of 1 unit holds for every frame.
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        StepFrames(1);
        const engine::Vec2 p = backgrounds->anchoredPosition();
        moved = moved || p.x != bgHome.x || p.y != bgHome.y;
        EXPECT_LE(std::fabs(p.x - bgHome.x), 1.0f);
        EXPECT_LE(std::fabs(characters->anchoredPosition().y - charHome.y), 1.0f);
    }
    EXPECT_TRUE(moved);
    Stage().ResetFilter(2, 0);
    // Several frames pass before the comparison, so a jitter that went on after the reset would
    // show.
    StepFrames(12);
    // Compared exactly, without a tolerance: the home position itself must come back, or repeated
    // use would let the stage drift.
    EXPECT_EQ(backgrounds->anchoredPosition().x, bgHome.x);
    EXPECT_EQ(backgrounds->anchoredPosition().y, bgHome.y);
    EXPECT_EQ(characters->anchoredPosition().x, charHome.x);
    EXPECT_FALSE(Shown(2, "Memory"));
}

// Raising and lowering each take 0.5 s. After 0.55 s the size is at its target; on the way down
// the object must still be active at 0.25 s and be switched off by 0.55 s.
TEST_F(StageFilterTest, ObservationBlurComesAndGoes) {
    engine::Image* blur = Stage().blurEffect.Get();
    ASSERT_TRUE(blur && blur->material());
    Stage().SetBGBlur(70);
    StepSeconds(0.55);
    EXPECT_TRUE(blur->owner().activeInHierarchy());
    EXPECT_NEAR(blur->material()->GetFloat("_Size"), 70, 0.5f);
    Stage().SetBGBlur(0);
    StepSeconds(0.25);
    EXPECT_TRUE(blur->owner().activeSelf()) << "still fading";
    StepSeconds(0.3);
    EXPECT_FALSE(blur->owner().activeSelf());
}

} // namespace
} // namespace game
