/*
 * Sends commands to the stage, steps time forward and compares what is displayed with what each
 * command should give. The character and background timings are tables: every case first resets
 * what the previous one left, then issues its command and runs its checks at rising times. The
 * other tests build one situation step by step. The save tests copy the stage's state, clear the
 * stage and feed the copies back through the setters. Commands take their durations in
 * milliseconds, while the checks count in seconds.
 */
#include "stage/presenter/UIChatExpression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "stage/presenter/ChatBackGroundModule.h"
#include "stage/presenter/CloseupBuilder.h"
#include "stage/presenter/StageTestSupport.h"

namespace game {
namespace {

using engine::Vec3;

// Bind point 2 is the stage centre; a 560 × 880 picture stands (880 − 1080) ÷ 2 + 144 above it.
const Vec3 kCentre{0, 44, 0};
const Vec3 kRight{310, 44, 0}; // bind point 3

// Compared axis by axis, so a point that is off by 0.5 on all three axes still passes.
bool Near(Vec3 a, Vec3 b, float tolerance = 0.5f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

// For colours reached by a fade, where rounding may leave the last digits off. Colours that are
// set outright are compared with == instead.
bool ColorNear(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f &&
           std::fabs(a.a - b.a) < 1e-3f;
}

class StageCharacterTest : public testing::StageFixture {};

// One timing table: a command, then what the stage shows at given times after it.
struct Check {
    // Counted from the command, not from the previous check.
    double at;                   // seconds after the command
    // Called after time has been stepped, so it has to read the stage itself; a value captured
    // while the table is built would be out of date.
    std::function<bool()> holds; // what must hold then
    const char* what;
};
struct TimingCase {
    const char* name;
    // May be null; the command then runs on the cleared stage.
    std::function<void()> before; // stage set-up, run and settled before the command
    std::function<void()> command;
    std::vector<Check> checks; // in ascending time
};

// In the move-in and move-out calls a direction of -1 stays in place and fades, while 90 comes in
// from the right edge. The argument after it in a move-in is the bind point.
TEST_F(StageCharacterTest, EachCommandTakesItsTime) {
    // These helpers return a closure to be run later. It copies the key pointer, which is fine for
    // string literals, since they last as long as the program.
    auto shownAt = [](const char* key, Vec3 where) { return [=] { return Near(Position(key), where); }; };
    auto shows = [](const char* key, const char* expression) {
        return [=] { return Stage().ShownExpression(key) == expression; };
    };
    auto alphaIs = [](const char* key, float a) { return [=] { return std::fabs(Alpha(key) - a) < 0.02f; }; };
    // Common starting point: 2-1 at the centre. The loop then waits 0.6 s, longer than the 0.5 s
    // fade-in, so the command meets a settled character.
    auto moveIn = [] { Stage().CharaExpMoveIn("2-1", -1, 2, 0, 0); };
    // The check times lie just before and after each expected change. A slide given 3000 ms takes
    // a third, 1 s, and is checked at 1.02. A replace given 1000 ms spends 0.5 s at the old point,
    // 0.05 s more after placing the new picture and 1 s fading in: 1.55 s in all, checked at 1.57.
    const TimingCase cases[] = {
        {"move-in in place: placed at once, faded in over 0.5 s",
         nullptr,
         [] { Stage().CharaExpMoveIn("2-1", -1, 2, 0, 3000); },
         {{0.02, shownAt("2", kCentre), "at the point at once"},
          {0.2, [] { return Alpha("2") > 0.05f && Alpha("2") < 0.95f; }, "half faded in"},
          {0.55, alphaIs("2", 1), "opaque after 0.5 s"}}},
        {"move-in from the right edge: slides for a third of the time",
         nullptr,
         [] { Stage().CharaExpMoveIn("2-1", 90, 2, 0, 3000); },
         {{0.5, [] { return Position("2").x > 10; }, "still sliding at 0.5 s"},
          {1.02, shownAt("2", kCentre), "at the point after 1 s"}}},
        {"move-out by key",
         moveIn,
         [] { Stage().CharaExpMoveOut("2", -1, 0, 600); },
         {{0.3, shows("2", "2-1"), "shown while fading"}, {0.65, shows("2", "hidden"), "hidden after 0.6 s"}}},
        {"move-out by id",
         moveIn,
         [] { Stage().CharaExpMoveOut("2-1", 270, 0, 600); },
         {{0.3, shows("2", "2-1"), "shown while moving"}, {0.65, shows("2", "hidden"), "hidden after 0.6 s"}}},
        {"replace: half the time spent, the new picture placed, 0.05 s more, then faded in",
         moveIn,
         [] { Stage().CharaExpReplace("2-3", 3, 0, 1000); },
         {{0.45, shownAt("2", kCentre), "still at the old point"},
          {0.55, shownAt("2", kRight), "at the new point after half the time"},
          {1.2, [] { return Alpha("2") < 0.9f; }, "still fading in"},
          {1.57, alphaIs("2", 1), "opaque after 1.5 d + 0.05 s"}}},
        {"replace at point -1: hidden after half the time",
         moveIn,
         [] { Stage().CharaExpReplace("2-2", -1, 0, 1000); },
         {{0.45, shows("2", "2-2"), "still shown"}, {0.55, shows("2", "hidden"), "hidden"}}},
        {"quake 0: only completes the running move",
         moveIn,
         [] {
             // This move needs 5 s, so standing at kRight after 0.02 s can only come from the
             // quake command having completed it.
             Stage().CharaExpMove("2", 3, "direct", "", 5000);
             Stage().CharaExpMove("2", 3, "quake", "0", 0);
         },
         {{0.02, shownAt("2", kRight), "the move jumped to its end"},
          {0.5, [] { return !engine::Tweens::IsTweening(*Rect("2")); }, "nothing moves on"}}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one stage. Tweens are killed after the clearing, so neither the last
        // case's motion nor anything the clearing starts runs on into this case.
        Stage().ClearChatExpression(false);
        engine::Tweens::KillAll();
        StepFrames(1);
        if (c.before) {
            c.before();
            StepSeconds(0.6);
        }
        c.command();
        double elapsed = 0;
        for (const Check& check : c.checks) {
            // Steps just the time still missing. Checks at 0.45, 0.55, 1.2 and 1.57 give steps of
            // 0.45, 0.1, 0.65 and 0.37, which is why they must be in ascending order.
            StepSeconds(check.at - elapsed);
            elapsed = check.at;
            EXPECT_TRUE(check.holds()) << check.what;
        }
    }
}

// The parameter is divided as a whole number: "25" acts as 2, not 2.5. The upper bound of 2.01 is
// that 2 with a little room for rounding.
TEST_F(StageCharacterTest, ShakeStrengthIsTheParameterOverTen) {
    Stage().CharaExpMoveIn("2-1", -1, 2, 0, 0);
    StepSeconds(0.6);
    // A fixed seed gives the same shake on each run, so the lower bound below does not depend on
    // luck.
    engine::Tweens::SeedRandom(7);
    Stage().CharaExpMove("2-1", 2, "shake", "25", 1000);
    float widest = 0;
    // Looks at every frame and keeps the largest offset on either axis, since a single sample
    // could catch the shake near its centre.
    for (int frame = 0; frame < 50; ++frame) {
        StepFrames(1);
        const Vec3 p = Position("2");
        widest = std::max({widest, std::fabs(p.x - kCentre.x), std::fabs(p.y - kCentre.y)});
    }
    // Without a lower bound a shake that moved nothing would pass as well.
    EXPECT_GT(widest, 0.2f);
    EXPECT_LE(widest, 2.01f);
    StepSeconds(0.3);
    EXPECT_TRUE(Near(Position("2"), kCentre)) << "the shake ends where it started";
}

TEST_F(StageCharacterTest, FlipScaleAndRotateTurnTheCharacter) {
    Stage().CharaExpMoveIn("2-1", -1, 2, 0, 0);
    StepSeconds(0.6);
    Stage().CharaExpFlip("2", "X", 0);
    EXPECT_EQ(Rect("2")->localScale().x, -1);
    Stage().CharaExpFlip("2", "X", 0);
    EXPECT_EQ(Rect("2")->localScale().x, 1) << "X twice restores the first facing";
    // The scale turn reverses the facing each time, whatever its value.
    for (float expected : {-1.0f, 1.0f}) {
        // The value passed is 1 both times, so the sign comes from the present facing: 1 turns to
        // -1, then -1 back to 1. The second argument is the bind point, so the character also
        // travels to point 3.
        Stage().CharaExpScale("2", 3, 1.0f, 500);
        StepSeconds(0.55);
        EXPECT_NEAR(Rect("2")->localScale().x, expected, 1e-3);
        EXPECT_TRUE(Near(Position("2"), kRight));
    }
    Stage().CharaExpRotate("2", 2, 0, 30, 0, 500);
    StepSeconds(0.55);
    EXPECT_NEAR(Rect("2")->eulerAngles().y, 30, 0.1);
    // A bare key is taken as it is: an id with an expression names no character here.
    Stage().CharaExpFlip("2-1", "X", 0);
    // The second scale turn left the facing at 1, so a flip that had found the character would
    // read -1 here.
    EXPECT_NEAR(Rect("2")->localScale().x, 1, 1e-3);
}

TEST_F(StageCharacterTest, HighlightGreysTheOthersAndDrawsTheSpeakerLast) {
    Stage().CharaExpMoveIn("2-1", -1, 2, 0, 0);
    Stage().CharaExpMoveIn("4-1", -1, 3, 0, 0);
    StepSeconds(0.6);
    // Takes the character's number, while Speaker() gives the key as text.
    Stage().SetHighLight(2);
    EXPECT_EQ(Stage().Speaker(), "2");
    EXPECT_EQ(Character("4")->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Character("2")->color(), engine::Color::White());
    // A later sibling is drawn in front. Character 2 entered first, so its higher index comes from
    // the highlight and not from the order of entry.
    EXPECT_GT(Character("2")->owner().GetSiblingIndex(), Character("4")->owner().GetSiblingIndex());
    // A speaker who is not on stage changes nothing: the last one stays lit.
    Stage().SetHighLight(6);
    EXPECT_EQ(Stage().Speaker(), "2");
    EXPECT_EQ(Character("4")->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(StageCharacterTest, BadIdsAndAbsentCharactersChangeNothing) {
    Stage().CharaExpReplace("4-2", 2, 0, 0); // replace never creates a character
    Stage().ChangeExpressionImage("4-2");
    Stage().CharaExpMove("4", 2, "direct", "", 0);
    EXPECT_EQ(Character("4"), nullptr);
    // Emptied here so that the count below covers the four bad move-ins and nothing logged by the
    // calls above.
    warnings.clear();
    // No expression part, an expression that is no number, a character that is no number, and an
    // empty id. Each one logs a single warning and creates nothing.
    for (const char* id : {"2", "2-x", "x-1", ""})
        Stage().CharaExpMoveIn(id, -1, 2, 0, 0);
    EXPECT_EQ(Character("2"), nullptr);
    EXPECT_EQ(warnings.size(), 4u);
    Stage().CharaExpMoveIn("2-1", -1, 2, 0, 0);
    Stage().CharaExpMove("2", 2, "shake", "strong", 500);
    // Asks about the rect, which a move would tween; the command was given 500 ms, so an accepted
    // one would still be running.
    EXPECT_FALSE(engine::Tweens::IsTweening(*Rect("2"))) << "a bad parameter moves nothing";
    // An expression its table lacks: logged as a missing texture, shown as the fallback picture.
    warnings.clear();
    Stage().CharaExpMoveIn("2-9", -1, 2, 0, 0);
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.starts_with("Miss Texture : 2__9"); }));
    // ASSERT ends the test here if there is no sprite, because the next line reads its name.
    ASSERT_TRUE(Character("2")->sprite());
    EXPECT_NE(Character("2")->sprite()->name().find("201-2"), std::string::npos);
}

// An animated expression is a child object with the Image switched off, and a picture is the Image
// switched on with no child. GetCharacterExpression relies on this: with the Image off it takes
// the id from the first child.
TEST_F(StageCharacterTest, APictureAfterAnAnimationShowsThePicture) {
    Stage().CharaExpMoveIn("1-4", -1, 2, 0, 0);
    StepFrames(1);
    ASSERT_EQ(Character("1")->owner().childCount(), 1u);
    EXPECT_FALSE(Character("1")->enabled()) << "the flickering photograph plays in place of a picture";
    Stage().ChangeExpressionImage("1-1");
    StepFrames(1);
    EXPECT_TRUE(Character("1")->enabled());
    EXPECT_EQ(Character("1")->owner().childCount(), 0u);
    EXPECT_EQ(Stage().ShownExpression("1"), "1-1");
}

TEST_F(StageCharacterTest, HidingStopsAnEndlessQuake) {
    Stage().CharaExpMoveIn("4-1", -1, 3, 0, 0);
    StepSeconds(0.6);
    // A quake with time 0 has no end of its own and repeats until something stops it.
    Stage().CharaExpMove("4", 3, "quake", "300", 0);
    StepSeconds(0.5);
    // Makes sure the quake is still going after 0.5 s; otherwise the check after the clearing
    // could pass on a quake that had already ended.
    ASSERT_TRUE(engine::Tweens::IsTweening(*Rect("4")));
    Stage().ClearChatExpression(false);
    StepFrames(1);
    EXPECT_FALSE(engine::Tweens::IsTweening(*Rect("4")));
    EXPECT_EQ(Stage().ShownExpression("4"), "hidden");
    // Cleared with its fade, a character keeps alpha 0 until the next move-in fades it in.
    Stage().CharaExpMoveIn("4-1", -1, 3, 0, 0);
    StepSeconds(0.6);
    Stage().ClearAllFaceExpressions();
    StepSeconds(0.3);
    // Changing the picture leaves the alpha alone, so the character stays invisible although it
    // has a new expression.
    Stage().ChangeExpressionImage("4-2");
    EXPECT_EQ(Alpha("4"), 0);
    Stage().CharaExpMoveIn("4-2", -1, 3, 0, 0);
    StepSeconds(0.55);
    EXPECT_EQ(Alpha("4"), 1);
}

// A quake's rounds follow each other; "quake 0" on the same character ends them where it stood.
TEST_F(StageCharacterTest, QuakeZeroStopsAnEndlessQuakeWhereItBegan) {
    Stage().CharaExpMoveIn("4-1", -1, 1, 0, 0);
    StepSeconds(0.6);
    // Taken from the settled stage, so the test needs no coordinates for bind point 1.
    const Vec3 start = Position("4");
    Stage().CharaExpMove("4", 1, "quake", "300", 0);
    StepSeconds(0.5);
    ASSERT_TRUE(engine::Tweens::IsTweening(*Rect("4")));
    // The time of 0 is the same as in the call that began the quake; the parameter "0" is what
    // makes this one a stop.
    Stage().CharaExpMove("4", 1, "quake", "0", 0);
    StepSeconds(0.5);
    EXPECT_FALSE(engine::Tweens::IsTweening(*Rect("4")));
    EXPECT_TRUE(Near(Position("4"), start));
}

class StageBackgroundTest : public testing::StageFixture {
protected:
    static engine::Image& Effect(const char* name) {
        engine::Image* image = Stage().GetEffectImage(name);
        EXPECT_TRUE(image);
        return *image;
    }
    // Fill of the cover drawn over the backgrounds: 0 is open, 1 is closed. It is separate from
    // the _Fill on a background's own material, which a cross-scroll changes.
    static float ScrollFill() { return Effect("Scroll").material()->GetFloat("_Fill"); }
    // Looked up on each call, because a background change can put another module in the slot.
    static ChatBackGroundModule* Current() { return Stage().bg1Module.Get(); }
};

// The ids in the two background slots are these.
std::function<bool()> bgIs(int current, int incoming) {
    return [=] {
        const UIChatExpression& stage = *ChatManager::Instance().uichatExpression.Get();
        return stage.currentBackground() == current && stage.incomingBackground() == incoming;
    };
}

struct TransitionCase {
    const char* name;
    std::function<void()> command;
    std::vector<Check> checks;
};

TEST_F(StageBackgroundTest, EachTransitionShowsWhatItShould) {
    // The cases hold both colours by reference. That works because they run before this function
    // returns.
    const engine::Color black{0, 0, 0, 1};
    // Neither black nor clear, so a mask that returns to it cannot be mistaken for one that stayed
    // dark or was simply removed.
    const engine::Color earlier{0.2f, 0.1f, 0.1f, 0.4f};
    // Times follow from the durations. A fade loop of 1000 ms darkens for 0.5 s, changes the
    // background and takes 0.5 s to come back. A scroll loop of 1000 ms closes for 0.25 s and
    // opens for 0.25 s, so it is open again by 0.53 s.
    const TransitionCase cases[] = {
        {"a fade change leaves the mask at its colour",
         [&] { Stage().ChatBGChangeFade(black, 12, 500); },
         {{0.3, bgIs(11, -1), "the old one while darkening"},
          {0.55, [&] { return bgIs(12, -1)() && Effect("Mask").color() == black; }, "changed, still dark"},
          {2.0, [&] { return Effect("Mask").color() == black; }, "it stays dark"}}},
        {"a fade loop comes back to the mask's earlier colour",
         [&] {
             Stage().ChatBGFade(earlier, 0, 0);
             Stage().ChatBGChangeFadeLoop(black, 12, 1000);
         },
         {{0.45, bgIs(11, -1), "not changed while darkening"},
          {0.55, bgIs(12, -1), "changed at half time"},
          {1.05, [&] { return ColorNear(Effect("Mask").color(), earlier); }, "the earlier colour again"}}},
        {"a scroll loop closes in a quarter, changes, and opens in a quarter",
         [] { Stage().ChatBGChangeScrollLoop(30, 12, 1000); },
         {{0.22, [] { return bgIs(11, -1)() && ScrollFill() > 0.9f; }, "nearly closed over the old one"},
          {0.3, [] { return bgIs(12, -1)() && ScrollFill() < 1; }, "changed and opening"},
          {0.53, [] { return ScrollFill() == 0; }, "open again"}}},
        {"a change scroll closes the cover even when told 'in'",
         [] { Stage().ChatBGChangeScroll("in", 45, 12, 500); },
         {{0.25, [] { return ScrollFill() > 0.2f && ScrollFill() < 0.9f; }, "closing"},
          {0.55, [] { return bgIs(12, -1)() && ScrollFill() == 1; }, "closed over the new one"}}},
        {"a cross-scroll wipes the current one to its fill and keeps both slots",
         [] { Stage().ChatBGChangeCrossScroll(0.5f, 30, 12, 500); },
         {{0.02, bgIs(11, 12), "both slots"},
          {0.55,
           [] {
               // The module's angle and value must match the wipe on its material, since
               // GetBackgrounds saves those two fields and does not read the material.
               return bgIs(11, 12)() && Current()->mat()->GetFloat("_Fill") == 0.5f && Current()->value == 0.5f &&
                      Current()->angle == 30;
           },
           "half wiped, value and angle kept"}}},
        {"a cross-fade shows the new one below and then makes it current",
         [] { Stage().ChatBGChangeCrossFade(12, 500); },
         {{0.25, bgIs(11, 12), "both while fading"}, {0.55, bgIs(12, -1), "the new one is current"}}},
        {"a cross-fade to the background shown does nothing",
         [] { Stage().ChatBGChangeCrossFade(11, 500); },
         {{0.02, bgIs(11, -1), "nothing loaded"}}},
        {"a change during a cross-fade wins",
         [] {
             // The cross-fade would end at 1 s and make 12 current. The check at 1.1 s shows that
             // its end no longer acts once 13 has been set.
             Stage().ChatBGChangeCrossFade(12, 1000);
             Stage().ChatBGChange(13);
         },
         {{0.02, bgIs(13, -1), "the later change"}, {1.1, bgIs(13, -1), "the fade's end changes nothing"}}},
    };
    for (const TransitionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Killing the tweens comes first, so that an unfinished transition cannot change the
        // background after the reset. The mask is then made clear and 11 made current.
        engine::Tweens::KillAll();
        Stage().ChatBGFade({0, 0, 0, 0}, 0, 0);
        Stage().ChatBGChange(11);
        StepFrames(1);
        // Every case counts on starting from 11, so the test stops here if that fails.
        ASSERT_EQ(Stage().currentBackground(), 11);
        c.command();
        double elapsed = 0;
        for (const Check& check : c.checks) {
            StepSeconds(check.at - elapsed);
            elapsed = check.at;
            EXPECT_TRUE(check.holds()) << check.what;
        }
    }
    // Looked at once after the loop, so an error recorded during any of the cases fails the test.
    EXPECT_TRUE(m_data.errors.empty());
}

TEST_F(StageBackgroundTest, ACrossFadeWithoutACurrentBackgroundStartsFromTheNeutralOne) {
    // -1 means nothing is loaded yet; the cross-fade needs something to fade from and puts
    // background 1 there.
    ASSERT_EQ(Stage().currentBackground(), -1);
    Stage().ChatBGChangeCrossFade(12, 500);
    // Read before any time is stepped: both slots are filled within the call itself.
    EXPECT_EQ(Stage().currentBackground(), 1);
    EXPECT_EQ(Stage().incomingBackground(), 12);
    StepSeconds(0.55);
    EXPECT_EQ(Stage().currentBackground(), 12);
}

TEST_F(StageBackgroundTest, AMissingBackgroundIsLoggedOnceAndTheCurrentOneStays) {
    Stage().ChatBGChange(11);
    warnings.clear();
    // Six attempts through two different commands may log one warning between them, so the missing
    // id has to be remembered across commands.
    for (int i = 0; i < 3; ++i) {
        Stage().ChatBGChange(999);
        Stage().ChatBGChangeCrossFade(999, 100);
    }
    StepFrames(2);
    EXPECT_EQ(Stage().currentBackground(), 11);
    EXPECT_EQ(Stage().incomingBackground(), -1);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(StageBackgroundTest, ArrangingSortsTheLayersAndScalesThemByDepth) {
    Stage().ChatBGChangeCrossFade(10, 1000);
    StepFrames(1);
    ChatBackGroundModule* incoming = Stage().bg2Module.Get();
    ASSERT_TRUE(incoming);
    // Collects the sorting orders in child order and passes over children that have no Canvas.
    auto orders = [](const ChatBackGroundModule& module) {
        std::vector<int> out;
        for (size_t i = 0; i < module.owner().childCount(); ++i)
            if (const auto* canvas = module.owner().GetChild(i)->GetComponent<engine::Canvas>())
                out.push_back(canvas->sortingOrder());
        return out;
    };
    // Each layer gets the base plus its place counted from 1: 35 + 1, 35 + 2, 35 + 3.
    EXPECT_EQ(orders(*incoming), (std::vector<int>{36, 37, 38})) << "below the current one from 35";
    StepSeconds(1.05);
    // The same module moves from one slot to the other; it is not loaded again, only given new
    // orders.
    ASSERT_EQ(Stage().bg1Module.Get(), incoming);
    EXPECT_EQ(orders(*incoming), (std::vector<int>{56, 57, 58})) << "current through a cross-fade from 55";
    Stage().ChatBGChange(10);
    // A plain change uses a base of 50, so this background now starts at 51 instead of the 56 it
    // had after the cross-fade.
    EXPECT_EQ(orders(*Current()), (std::vector<int>{51, 52, 53}));
    // Each picture is scaled by its world depth ÷ 100 × 1.06, so a deeper layer still fills the view.
    for (const engine::Ref<engine::Image>& ref : Current()->images) {
        const engine::Image* image = ref.Get();
        ASSERT_TRUE(image);
        // At a depth of 200 the scale is 200 ÷ 100 × 1.06 = 2.12.
        EXPECT_NEAR(image->transform().localScale().x, image->transform().position().z / 100 * 1.06f, 1e-3);
    }
}

} // namespace
} // namespace game

namespace game {
namespace {

// What a save takes from the stage, handed back in the load's order after the chat's reset.
class StageSaveTest : public testing::StageFixture {
protected:
    // Everything is copied before the clearing, including filtersState, which belongs to the stage
    // and could be emptied by it. The tweens are then killed so that none left from before acts on
    // the restored objects.
    void SaveAndRestore() {
        const engine::OrderedMap<std::string, std::string> filters = Stage().filtersState;
        const engine::OrderedMap<int, std::string> backgrounds = Stage().GetBackgrounds();
        const std::vector<CharacterExpressionData> characters = Stage().GetCharacterExpression();
        const bool bgState = Stage().BGState;
        const bool expressionState = Stage().ExpressionState;
        // Kept so that a test can also look at the records themselves.
        saved = characters;
        ChatManager::Instance().ClearExpression(false);
        Stage().HideAllFaceExpressions(false);
        engine::Tweens::KillAll();
        StepFrames(1);
        Stage().SetFilter(filters);
        Stage().SetBackGrounds(backgrounds);
        Stage().SetCharacterExpression(characters);
        // Both hidden flags go back last, after the backgrounds and characters they cover have
        // been restored.
        Stage().ChatBGHide(bgState);
        Stage().HideAllFaceExpressions(expressionState);
        StepFrames(1);
    }
    std::vector<CharacterExpressionData> saved;
};

TEST_F(StageSaveTest, ACrossScrollComesBackWithBothSlotsAndItsWipe) {
    // One whole angle and one with a fraction, to show that both are written in their shortest
    // form and read back exactly.
    for (float angle : {30.0f, 22.5f}) {
        SCOPED_TRACE(angle);
        Stage().ChatBGChange(11);
        // A time of 0 puts the wipe at its end at once, so the saved value is the full 0.5.
        Stage().ChatBGChangeCrossScroll(0.5f, angle, 12, 0);
        StepFrames(2);
        const std::string expected = "11|" + (angle == 30 ? std::string("30") : std::string("22.5")) + "|0.5";
        EXPECT_EQ(Stage().GetBackgrounds().GetValue(1), expected);
        // The incoming background has no wipe: its value is 1, and the load therefore does not
        // call Scroll for it.
        EXPECT_EQ(Stage().GetBackgrounds().GetValue(2), "12|0|1");
        SaveAndRestore();
        ASSERT_EQ(Stage().currentBackground(), 11);
        EXPECT_EQ(Stage().incomingBackground(), 12);
        EXPECT_EQ(Stage().bg1Module.Get()->mat()->GetFloat("_Fill"), 0.5f);
        EXPECT_EQ(Stage().bg1Module.Get()->angle, angle);
    }
}

// Three characters cover the different states: 2 is lit and mirrored, 4 is grey, turned and half
// faded, and 3 is hidden. The whole character root is hidden as well when the save is taken.
TEST_F(StageSaveTest, CharactersComeBackWithTheirPlacesColoursAndHiding) {
    // The fourth argument, 1, brings the character in mirrored, which is the x scale of -1 checked
    // below.
    Stage().CharaExpMoveIn("2-3", -1, 1, 1, 0);
    Stage().CharaExpMoveIn("4-1", -1, 3, 0, 0);
    Stage().CharaExpMoveIn("3-1", -1, 2, 0, 0);
    StepSeconds(0.6);
    Stage().CharaExpRotate("4", 3, 0, 30, 0, 0);
    Stage().SetHighLight(2);
    Stage().CharaExpMoveOut("3", -1, 0, 0); // a hidden picture character
    StepFrames(1);
    Stage().CharaExpMoveOut("4", -1, 0, 1000);
    StepSeconds(0.3); // 4 is half faded out
    Stage().HideAllFaceExpressions(true);
    SaveAndRestore();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_TRUE(Stage().ExpressionState) << "the root hidden as saved";
    // The root is shown again first, so that the checks below concern each character's own state.
    Stage().HideAllFaceExpressions(false);
    EXPECT_EQ(Stage().ShownExpression("2"), "2-3");
    EXPECT_EQ(Character("2")->color(), engine::Color::White());
    EXPECT_EQ(Rect("2")->localScale().x, -1);
    // The last index is the child count less one. Character 2 is restored first, yet ends up last
    // because SetCharacterExpression moves the speaker after its loop.
    EXPECT_EQ(Character("2")->owner().GetSiblingIndex(),
              static_cast<int>(Character("2")->owner().parent()->childCount()) - 1);
    EXPECT_EQ(Character("4")->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1})) << "grey at alpha 1 though it was fading";
    EXPECT_NEAR(Rect("4")->eulerAngles().y, 30, 0.1);
    EXPECT_EQ(Stage().ShownExpression("3"), "hidden") << "the hidden one is kept, hidden";
    // Records follow the order of entry, 2, 4, 3, so index 2 is character 3. Its own flag is saved
    // as off, apart from the hidden root.
    EXPECT_FALSE(saved[2].active);
    EXPECT_EQ(saved[2].expID, "3-1");
}

TEST_F(StageSaveTest, AnExpressionThatIsNoPlainIdIsSkipped) {
    warnings.clear();
    CharacterExpressionData bad;
    // Marked as shown, so the records are turned down for their ids and not for being hidden.
    bad.active = true;
    std::vector<CharacterExpressionData> records;
    for (const char* id : {"../1-1", "2", "2-x"}) {
        bad.expID = id;
        records.push_back(bad);
    }
    Stage().SetCharacterExpression(records);
    EXPECT_EQ(Stage().CharacterCount(), 0);
    // Counted before the background below, which logs a warning of its own.
    EXPECT_EQ(warnings.size(), 3u);
    Stage().SetBackGrounds([] {
        engine::OrderedMap<int, std::string> m;
        // The angle part is "0,5". Reading stops at the comma, the whole entry is dropped and no
        // background is loaded.
        m.SetValue(1, "11|0,5|1");
        return m;
    }());
    EXPECT_EQ(Stage().currentBackground(), -1) << "a decimal comma does not read";
}

} // namespace
} // namespace game

namespace game {
namespace {

class StageCloseUpTest : public testing::StageFixture {};

// The same id is registered twice on purpose, to show that two close-ups of one expression run
// side by side with their own materials.
TEST_F(StageCloseUpTest, TwoCloseUpsHoldDissolveApartAndGoBackToThePool) {
    Stage().RegisterCharacterCloseUp("4-3", 0, 0);
    Stage().RegisterCharacterCloseUp("4-3", 0, 0);
    EXPECT_EQ(Stage().CloseUpCount(), 2);
    // A close-up lasts about 2 s. At 1.1 s both are still there and dissolving, and the further
    // 1.0 s below takes them past their end.
    StepSeconds(1.1);
    std::vector<const engine::Material*> materials;
    for (size_t i = 0; i < Stage().closeUpRoot.Get()->childCount(); ++i) {
        const engine::SceneObject* layers = Stage().closeUpRoot.Get()->GetChild(i)->GetChild(0);
        const CloseupBuilder* builder = layers ? layers->GetComponent<CloseupBuilder>() : nullptr;
        // The builder sits on the first child of each close-up. ASSERT guards the reads that
        // follow.
        ASSERT_TRUE(builder && builder->mat());
        EXPECT_LT(builder->mat()->GetFloat("_Dissloveamount"), 1.0f);
        // The sprites must use the builder's own material, or changing its dissolve amount would
        // not show on them.
        EXPECT_EQ(builder->spRs.front().Get()->material(), builder->mat());
        materials.push_back(builder->mat().get());
    }
    ASSERT_EQ(materials.size(), 2u);
    // With a shared material the dissolve of one close-up would also change the other.
    EXPECT_NE(materials[0], materials[1]);
    StepSeconds(1.0);
    EXPECT_EQ(Stage().CloseUpCount(), 0) << "gone about 2 s after it showed";
    // Finished close-ups are handed back to the pool under their expression id.
    EXPECT_TRUE(EngineManager::Instance.Get()->closeUpPool->HasSet("4-3"));
}

TEST_F(StageCloseUpTest, NothingShowsWithoutATableARecordOrATemplate) {
    warnings.clear();
    for (const char* id : {"201-1", "4-9", "4", "x-3", "4-1"})
        Stage().RegisterCharacterCloseUp(id, 0, 0);
    StepFrames(2);
    EXPECT_EQ(Stage().CloseUpCount(), 0);
    // A lower bound: at least three of the five refusals must log, and the test does not fix the
    // exact number.
    EXPECT_GE(warnings.size(), 3u);
}

} // namespace
} // namespace game
