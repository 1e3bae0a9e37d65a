/*
 * Checks play scripts in two halves: how script text parses into steps, and how PlayRunner plays
 * those steps. The parser tests compare the resulting steps, or the line and wording of the
 * errors, with tables of cases. The runner tests build a small canvas, play a script against it
 * and compare the failure message and the number of frames run. Both fixtures share the global
 * condition registry: it has to be filled before a script is parsed, because condition names are
 * checked while parsing. The conditions of the runner tests read the fixture's own flag and a
 * counter component in the scene.
 */
#include "game/PlayScript.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Controllers.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

// Gives every test the game's conditions and nothing else, so that `expect` and `until` lines
// parse.
class PlayScriptTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Clearing before registering keeps the registry free of anything registered earlier in
        // the same process.
        PlayConditions::Clear();
        PlayConditions::RegisterGameConditions();
    }
    void TearDown() override {
        // The registry outlives the test object, and the derived fixture registers lambdas that
        // capture `this`; they have to go before the fixture does.
        PlayConditions::Clear();
        EngineFixture::TearDown();
    }
    // Parses a script of exactly one step. It uses EXPECT, as ASSERT cannot be used in a function
    // that returns a value, and falls back to a default step so that a failed parse does not index
    // an empty vector.
    static PlayStep ParseOne(const std::string& line) {
        PlayScript script;
        std::vector<PlayParseError> errors;
        // The streamed part is evaluated after the check and just on a failure, so `errors` is
        // already filled when its first message is read.
        EXPECT_TRUE(ParsePlayScript(line, script, errors)) << line << ": " << (errors.empty() ? "" : errors[0].message);
        EXPECT_EQ(script.steps.size(), 1u) << line;
        return script.steps.empty() ? PlayStep{} : script.steps[0];
    }
};

TEST_F(PlayScriptTest, GoodLinesParseIntoSteps) {
    using K = PlayStepKind;
    struct Case {
        const char* line;
        K kind;
        const char* text; // path, name, file or log text
        // Also the hold time of key, pad and stick; 0 where the line gives none.
        double seconds;   // wait, until timeout
    };
    // Some cases pin down a choice: two numbers after `click` make a ClickAt, but `12 Panel` stays
    // an object path as its second word is no number. Quotes keep the double space in a path,
    // while the unquoted words of `log` are joined by single spaces.
    const Case cases[] = {
        {"wait 1.5", K::Wait, "", 1.5},
        {"  wait 0   # nothing to wait for", K::Wait, "", 0},
        {"frames 3", K::Frames, "", 0},
        {"click UIVIEWER LAYER:Chat/UIChat/Next", K::Click, "UIVIEWER LAYER:Chat/UIChat/Next", 0},
        {"click \"A  B/C \\\"d\\\"\"", K::Click, "A  B/C \"d\"", 0},
        {"click 960 540", K::ClickAt, "", 0},
        {"click 12 Panel", K::Click, "12 Panel", 0},
        {"key Space", K::Key, "Space", 0},
        {"key return", K::Key, "return", 0},
        {"pad Action1", K::Pad, "Action1", 0},
        {"pad dpadup", K::Pad, "dpadup", 0},
        {"pad RB 0.5", K::Pad, "RB", 0.5},
        {"key Right 2", K::Key, "Right", 2},
        {"stick left -0.7 0.7 0.5", K::Stick, "left", 0.5},
        {"stick right 1 0 3", K::Stick, "right", 3},
        {"save 1", K::Save, "1", 0},
        {"load 96", K::Load, "96", 0},
        {"script \"%-1,F,FlagSet,20,1%\"", K::Script, "%-1,F,FlagSet,20,1%", 0},
        {"until chat.line == 3 5", K::Until, "", 5},
        {"until log.errors == 0", K::Until, "", kDefaultUntilTimeout},
        {"expect chat.text contains \"hello world\"", K::Expect, "", 0},
        {"screenshot \"out dir/shot.png\"", K::Screenshot, "out dir/shot.png", 0},
        {"log the  note is shown", K::Log, "the note is shown", 0},
        {"log", K::Log, "", 0},
    };
    for (const Case& c : cases) {
        const PlayStep step = ParseOne(c.line);
        EXPECT_EQ(step.kind, c.kind) << c.line;
        EXPECT_EQ(step.text, c.text) << c.line;
        EXPECT_DOUBLE_EQ(step.seconds, c.seconds) << c.line;
        EXPECT_EQ(step.line, 1) << c.line;
    }
    // These fields have no column in the table, so they are checked one by one. Key and button
    // names match without regard to case: `return` gives SDLK_RETURN and `dpadup` gives DPadUp.
    EXPECT_EQ(ParseOne("frames 3").frames, 3);
    EXPECT_EQ(ParseOne("click 960 540").point, (engine::Vec2{960, 540}));
    EXPECT_EQ(ParseOne("key Space").key, SDLK_SPACE);
    EXPECT_EQ(ParseOne("key return").key, SDLK_RETURN);
    EXPECT_EQ(ParseOne("key F1").key, SDLK_F1);
    EXPECT_EQ(ParseOne("pad dpadup").button, engine::ControllerButton::DPadUp);
    // The source is trimmed at both ends, since failure messages quote it after the line number.
    EXPECT_EQ(ParseOne("  expect day >= 4   ").source, "expect day >= 4");

    // An unquoted condition name may hold spaces; it runs up to the operator.
    const PlayStep spaced = ParseOne("expect screen.UIVIEWER LAYER:Chat/UIChat.open == true");
    EXPECT_EQ(spaced.condition.name, "screen.UIVIEWER LAYER:Chat/UIChat.open");
    EXPECT_EQ(spaced.condition.op, CompareOp::Equal);
    EXPECT_EQ(spaced.condition.value, "true");
    // A quoted operator is plain text: `contains` is the operator here, `==` its value and 2 the
    // timeout.
    const PlayStep quoted = ParseOne("until chat.text contains \"==\" 2");
    EXPECT_EQ(quoted.condition.op, CompareOp::Contains);
    EXPECT_EQ(quoted.condition.value, "==");
    // Empty quotes count as a value, unlike a line that ends after its operator, which the next
    // test expects to fail.
    EXPECT_EQ(ParseOne("expect chat.text == \"\"").condition.value, "");
}

// Each case is a whole script of one bad line and must yield exactly one error, so a line that
// trips two checks may still be reported just once.
TEST_F(PlayScriptTest, BadLinesAreReportedWithTheirReason) {
    struct Case {
        const char* line;
        const char* reason; // a part of the message
    };
    // The table covers limits as well as syntax: `wait 1e9` is a number and `frames 99999999999` a
    // whole number, yet both are refused as too large. `Wait 1` shows that step names, unlike key
    // names, depend on case.
    const Case cases[] = {
        {"jump 3", "unknown step 'jump'"},
        {"Wait 1", "unknown step"},
        {"wait", "wait takes a number of seconds"},
        {"wait -1", "not '-1'"},
        {"wait soon", "not 'soon'"},
        {"wait 1 2", "wait takes"},
        {"wait 1e9", "not '1e9'"},
        {"frames 1.5", "whole number"},
        {"frames 99999999999", "whole number"},
        {"click", "object path or X Y"},
        {"click 3000 20", "1920x1080"},
        {"key Bogus", "no key named 'Bogus'"},
        {"key", "key takes"},
        {"pad Z", "no pad button named 'Z'"},
        {"pad RB soon", "optional number of seconds"},
        {"stick up 0 1 1", "stick takes left or right"},
        {"stick left 1.5 0 1", "from -1 to 1"},
        {"stick left 0 1", "stick takes"},
        {"save", "save takes a slot number"},
        {"script", "script takes one quoted line"},
        {"load 1000", "load takes a slot number"},
        {"save ../1", "save takes a slot number"},
        {"until chat.line 3", "NAME OP VALUE"},
        {"until == 3", "NAME OP VALUE"},
        {"until day == 4 soon", "timeout"},
        {"until day == 4 5 6", "optional timeout"},
        {"expect chat.line == 3 4", "one value"},
        {"expect chat.line ==", "one value"},
        {"expect nosuch.name == 1", "no condition named 'nosuch.name'"},
        {"expect module.Foo.state == Start", "no module type 'Foo'"},
        {"expect flag.x == 1", "whole-number id"},
        {"log \"not closed", "not closed"},
        {"click \"a\"b", "closing quote"},
        {"screenshot", "file name"},
    };
    for (const Case& c : cases) {
        PlayScript script;
        std::vector<PlayParseError> errors;
        EXPECT_FALSE(ParsePlayScript(c.line, script, errors)) << c.line;
        // An ASSERT, because the next lines read errors[0].
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0].line, 1);
        EXPECT_NE(errors[0].message.find(c.reason), std::string::npos) << c.line << " -> " << errors[0].message;
    }
}

// Comments and blank lines before `start` do not count as steps, and a missing LINE reads as -1.
TEST_F(PlayScriptTest, StartComesFirstAndOnlyOnce) {
    struct Case {
        const char* text;
        int day, stage, line; // the start read; day -1: no start
        const char* error;    // a part of the one error, or nullptr
    };
    const Case cases[] = {
        {"start 5 1\nwait 1", 5, 1, -1, nullptr},
        {"# where\n\nstart 12 4 30", 12, 4, 30, nullptr},
        {"wait 1", -1, 0, 0, nullptr},
        {"start 5", -1, 0, 0, "DAY STAGE [LINE]"},
        {"start 5 one", -1, 0, 0, "whole numbers"},
        {"start 5 9", -1, 0, 0, "stage 0 to 4"},
        {"start 5 1 -2", -1, 0, 0, "line -1 or more"},
        {"wait 1\nstart 5 1", -1, 0, 0, "first step"},
        {"start 5 1\nstart 6 1", 5, 1, -1, "only once"},
    };
    for (const Case& c : cases) {
        PlayScript script;
        std::vector<PlayParseError> errors;
        // The return value has to agree with the error list: true exactly when the case names no
        // error.
        EXPECT_EQ(ParsePlayScript(c.text, script, errors), c.error == nullptr) << c.text;
        if (c.error) {
            ASSERT_EQ(errors.size(), 1u) << c.text;
            EXPECT_NE(errors[0].message.find(c.error), std::string::npos) << c.text << " -> " << errors[0].message;
        }
        // Checked after failed parses too. A refused `start` leaves the field empty, while a
        // second one leaves the first in place: `start 5 1` then `start 6 1` still reads day 5.
        ASSERT_EQ(script.start.has_value(), c.day >= 0) << c.text;
        if (!script.start) continue;
        EXPECT_EQ(script.start->day, c.day) << c.text;
        EXPECT_EQ(script.start->stage, c.stage) << c.text;
        EXPECT_EQ(script.start->line, c.line) << c.text;
    }
}

TEST_F(PlayScriptTest, LaunchComesFirstAloneAndExcludesStart) {
    struct Case {
        const char* text;
        bool launch;       // the launch read
        const char* error; // a part of the one error, or nullptr
    };
    // `args` may stand before `launch`, as it sets options and plays nothing. The other orders
    // fail, and `launch` and `start` exclude each other whichever comes first.
    const Case cases[] = {
        {"launch\nuntil scene == 1 20", true, nullptr},
        {"args --dev\nlaunch", true, nullptr},
        {"wait 1", false, nullptr},
        {"wait 1\nlaunch", false, "first step"},
        {"launch now", false, "no argument"},
        {"launch\nlaunch", true, "first step"},
        {"start 5 1\nlaunch", false, "first step"},
        {"launch\nstart 5 1", true, "first step"},
    };
    for (const Case& c : cases) {
        PlayScript script;
        std::vector<PlayParseError> errors;
        EXPECT_EQ(ParsePlayScript(c.text, script, errors), c.error == nullptr) << c.text;
        if (c.error) {
            ASSERT_EQ(errors.size(), 1u) << c.text;
            EXPECT_NE(errors[0].message.find(c.error), std::string::npos) << c.text << " -> " << errors[0].message;
        }
        // The flag keeps what was read before the error: true for `launch` followed by `start`,
        // false when `launch` itself was refused.
        EXPECT_EQ(script.launch, c.launch) << c.text;
    }
}

TEST_F(PlayScriptTest, EveryBadLineOfAScriptIsReportedByLineNumber) {
    const char* text = "# a comment\n"
                       "\n"
                       "wait 1\r\n"
                       "wiat 1\n"
                       "   # indented comment\n"
                       "expect day = 4\n"
                       "log fine\n";
    PlayScript script;
    std::vector<PlayParseError> errors;
    EXPECT_FALSE(ParsePlayScript(text, script, errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].line, 4);
    EXPECT_EQ(errors[1].line, 6);

    errors.clear();
    EXPECT_TRUE(ParsePlayScript("\xEF\xBB\xBFwait 1\r\n\nlog done", script, errors));
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_EQ(script.steps[0].source, "wait 1");
    EXPECT_EQ(script.steps[1].line, 3);
    // An empty script is valid. The two steps of the parse before must be gone, so a parse
    // replaces what `script` held.
    EXPECT_TRUE(ParsePlayScript("", script, errors));
    EXPECT_TRUE(script.steps.empty());
}

// Counts key and pad presses the way game code polls them.
class PressCounter : public engine::Behaviour {
public:
    int spaceDown = 0;
    // Counts frames, not presses; a value of 1 after a key step shows that the key went up again
    // after a single frame.
    int spaceHeldFrames = 0;
    int mouseDown = 0;
    int action1 = 0;
    // Polled once a frame. The down and pressed queries hold for the frame of the press, so a held
    // button is counted once.
    void Update() override {
        if (engine::Input::GetKeyDown(SDLK_SPACE)) ++spaceDown;
        if (engine::Input::GetKey(SDLK_SPACE)) ++spaceHeldFrames;
        if (engine::Input::GetMouseButtonDown(0)) ++mouseDown;
        if (engine::Controllers::activeDevice().WasPressed(engine::ControllerButton::Action1)) ++action1;
    }
};

// A 960 × 540 screen with one canvas; "Canvas/Panel/Button" sets `clicked` when the event system
// clicks it. The button's centre is at screen pixel (300, 200).
class PlayRunnerTest : public PlayScriptTest {
protected:
    static constexpr engine::Vec2 kButtonAt{300, 200};

    void SetUp() override {
        PlayScriptTest::SetUp();
        // Half the 1920×1080 reference size on both axes, so reference coordinates halve into
        // screen pixels.
        engine::Application::SetScreenSize(960, 540);
        // The lambdas read the fixture when a condition is evaluated, not now. All but
        // test.clicked go through the counter, so a script that evaluates those needs BuildScene
        // first.
        PlayConditions::Register("test.clicked", [this] { return PlayValue::Of(clicked); });
        PlayConditions::Register("test.space", [this] { return PlayValue::Of(counter().spaceDown); });
        PlayConditions::Register("test.mouse", [this] { return PlayValue::Of(counter().mouseDown); });
        PlayConditions::Register("test.action1", [this] { return PlayValue::Of(counter().action1); });
    }

    // Builds a new scene and points `button`, `cover` and the counter at it. A caller that builds
    // twice destroys the first canvas itself, for which the canvas is returned.
    engine::Canvas& BuildScene(engine::RenderMode mode = engine::RenderMode::ScreenSpaceOverlay) {
        engine::SceneObject& root = engine::SceneObject::CreateUI("Canvas", nullptr);
        engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
        // Clicks are resolved by a raycast, so the canvas needs a raycaster and the button an
        // image to be hit.
        root.AddComponent<engine::GraphicRaycaster>();
        m_counter = &root.AddComponent<PressCounter>();
        if (mode == engine::RenderMode::ScreenSpaceCamera) {
            engine::SceneObject& camObj = engine::SceneObject::Create("Camera");
            canvas.worldCamera(&camObj.AddComponent<engine::Camera>());
            canvas.renderMode(mode);
        }
        engine::SceneObject& panel = engine::SceneObject::CreateUI("Panel", &root);
        // The panel fills the canvas, so the two share the centre from which the button's offset
        // is measured.
        panel.rectTransform()->Stretch();
        button = &engine::SceneObject::CreateUI("Button", &panel);
        // Anchored at the canvas centre (480, 270); the offset puts the centre at kButtonAt.
        button->rectTransform()->anchoredPosition(kButtonAt - engine::Vec2{480, 270});
        button->rectTransform()->sizeDelta({80, 40});
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>().onClick += [this] { clicked = true; };
        cover = &engine::SceneObject::CreateUI("Cover", &root); // drawn over the button when active
        cover->rectTransform()->Stretch();
        cover->AddComponent<engine::Image>();
        // Inactive at first, so that clicks reach the button until a test turns the cover on.
        cover->SetActive(false);
        return canvas;
    }

    PressCounter& counter() { return *m_counter; }

    // Parses and runs `text`; returns the failure message ("" when it passed).
    std::string Play(const std::string& text, int64_t maxFrames = -1) {
        PlayScript script;
        std::vector<PlayParseError> errors;
        // The prefix tells a script that does not parse from one that fails while running;
        // `frames` then keeps its earlier value.
        if (!ParsePlayScript(text, script, errors)) return "parse: " + errors[0].message;
        // The runner lives just for this call, so whatever it attached is released when Play
        // returns.
        PlayRunner runner(std::move(script), "test.play");
        const bool ok = runner.Run(maxFrames);
        frames = runner.framesRun();
        return ok ? "" : runner.failure();
    }

    // Play does not reset this; a test that plays several scripts clears it in between.
    bool clicked = false;
    int64_t frames = 0;
    // Null until BuildScene, and valid as long as that scene's canvas lives.
    engine::SceneObject* button = nullptr;
    engine::SceneObject* cover = nullptr;

private:
    PressCounter* m_counter = nullptr;
};

TEST_F(PlayRunnerTest, ClickGoesThroughTheRaycastAtTheObjectsCentre) {
    // The two modes take different ways from the object's rect to the screen, directly or through
    // a camera, and must give the same point.
    for (engine::RenderMode mode : {engine::RenderMode::ScreenSpaceOverlay, engine::RenderMode::ScreenSpaceCamera}) {
        SCOPED_TRACE(static_cast<int>(mode));
        engine::Canvas& canvas = BuildScene(mode);
        StepFrames(1);
        std::string why;
        const std::optional<engine::Vec2> at = PlayRunner::ClickPoint("Canvas/Panel/Button", why);
        ASSERT_TRUE(at) << why;
        EXPECT_NEAR(at->x, kButtonAt.x, 0.5f);
        EXPECT_NEAR(at->y, kButtonAt.y, 0.5f);

        clicked = false;
        // The counter is new with each scene, so one press is expected in the second mode as well.
        EXPECT_EQ(Play("click Canvas/Panel/Button\nexpect test.clicked == true\nexpect test.mouse == 1"), "");
        // One frame for the press and one for the release; `expect` runs none.
        EXPECT_EQ(frames, 2);
        // Reference coordinates scale to the 960 × 540 screen: (600, 400) is the button's centre.
        clicked = false;
        EXPECT_EQ(Play("click 600 400\nexpect test.clicked == true"), "");
        // With the cover over it the same click lands on the cover, as a player's would.
        clicked = false;
        cover->SetActive(true);
        EXPECT_EQ(Play("click Canvas/Panel/Button\nexpect test.clicked == true"),
                  "test.play:2: expect test.clicked == true: expected test.clicked == true, actual false");
        // The old canvas has to be gone before the next mode builds its own, or the path would
        // name two objects.
        canvas.owner().Destroy();
        StepFrames(1);
    }
}

TEST_F(PlayRunnerTest, ClickOnNothingFails) {
    BuildScene();
    StepFrames(1);
    EXPECT_EQ(Play("click Canvas/Panel/Nothing"),
              "test.play:1: click Canvas/Panel/Nothing: no object at 'Canvas/Panel/Nothing'");
    // The target is checked before the pointer is pressed, so no frame has run.
    EXPECT_EQ(frames, 0);
    button->SetActive(false);
    EXPECT_EQ(Play("log before\nclick Canvas/Panel/Button"),
              "test.play:2: click Canvas/Panel/Button: 'Canvas/Panel/Button' is not active");
    button->SetActive(true);
    // The centre moves to x = 480 + 2000 = 2480, beyond the 960 pixel width.
    button->rectTransform()->anchoredPosition({2000, 0});
    EXPECT_NE(Play("click Canvas/Panel/Button").find("off the screen"), std::string::npos);
    EXPECT_FALSE(clicked);
}

TEST_F(PlayRunnerTest, WaitAndUntilCountGameFrames) {
    EXPECT_EQ(Play("wait 0.5"), "");
    // 0.5 s at the fixed step of 1/60 s.
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(Play("frames 7\nwait 0"), "");
    EXPECT_EQ(frames, 7);
    // The frame counter runs on across scripts, so the target is relative to now. Five frames fit
    // well within the timeout of 1 s, which is 60 frames.
    const int64_t start = engine::Time::frameCount();
    EXPECT_EQ(Play("until frame >= " + std::to_string(start + 5) + " 1"), "");
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(Play("until frame >= 0 0"), ""); // already true: no frame runs
    EXPECT_EQ(frames, 0);
}

TEST_F(PlayRunnerTest, UntilThatTimesOutNamesTheLineTheExpectationAndTheValue) {
    BuildScene();
    EXPECT_EQ(Play("# waits for a click that never comes\nuntil test.clicked == true 0.5\nlog never"),
              "test.play:2: until test.clicked == true 0.5: timed out after 0.5 s: expected test.clicked == true, "
              "actual false");
    EXPECT_EQ(frames, 30);
    // With a timeout of 0 the condition is checked without waiting. No calendar exists here, so
    // the message must say that the value is unavailable instead of showing a number.
    EXPECT_EQ(
        Play("until day == 4 0"),
        "test.play:1: until day == 4 0: timed out after 0 s: expected day == 4, actual unavailable (no calendar)");
}

TEST_F(PlayRunnerTest, FrameCapAndScreenshotWithoutVideoFail) {
    // The wait needs 60 frames, so the cap of 10 ends it part-way and the step fails.
    EXPECT_EQ(Play("wait 1", 10), "test.play:1: wait 1: the run reached its limit of 10 frames");
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(Play("screenshot shot.png"),
              "test.play:1: screenshot shot.png: a screenshot needs video (this run has none)");
    // A quit requested before the run starts must fail the first frame step, not end the script as
    // a pass.
    engine::Application::Quit();
    EXPECT_EQ(Play("frames 1"), "test.play:1: frames 1: the game quit before the script ended");
}

TEST_F(PlayRunnerTest, KeysAndPadButtonsArePressedForOneFrame) {
    BuildScene();
    StepFrames(1);
    EXPECT_EQ(Play("key Space\nexpect test.space == 1"), "");
    EXPECT_EQ(counter().spaceHeldFrames, 1); // down for one frame, then up
    EXPECT_FALSE(engine::Input::GetKey(SDLK_SPACE));

    // The second press is counted only if the button was released after the first, as the counter
    // ignores a button that stays down.
    EXPECT_EQ(Play("pad Action1\nexpect test.action1 == 1\npad Action1\nexpect test.action1 == 2"), "");
    EXPECT_EQ(frames, 5); // one frame to attach, two per press
    // The runner is already destroyed; this frame lets the device list take note of it.
    StepFrames(1);
    EXPECT_TRUE(engine::Controllers::devices().empty()); // the pad goes with the run
}

} // namespace
} // namespace game
