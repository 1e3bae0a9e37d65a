/*
 * Drives virtual pads through SDL and checks what Controllers and ControllerDevice report. A test
 * changes a button or an axis on a VirtualPad, steps a frame so the engine takes the change in,
 * then reads the active device. The fixture owns the pads and a log of notifications, which the
 * tests about the active pad compare as one ordered list. The last test needs no pad or fixture,
 * as it checks the button mapping alone.
 */
#include "engine/input/Controllers.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/DirectionFilter.h"
#include "engine/input/VirtualPad.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

class ControllersTest : public testing::EngineFixture {
protected:
    void TearDown() override {
        m_pads.clear(); // before SDL goes
        EngineFixture::TearDown();
    }

    // Steps one frame so that the new pad is known to Controllers before the test goes on. The
    // returned reference stays good when more pads are added, since the vector holds pointers.
    // EXPECT is used because gtest's ASSERT macros need a function that returns void.
    VirtualPad& Attach(uint16_t vendor, uint16_t product, const std::string& name = "Virtual pad") {
        m_pads.push_back(std::make_unique<VirtualPad>(vendor, product, name));
        EXPECT_TRUE(m_pads.back()->ok()) << SDL_GetError();
        StepFrames(1);
        return *m_pads.back();
    }
    VirtualPad& AttachGeneric(const std::string& name = "Generic pad") { return Attach(0x1234, 0x5678, name); }

    // Records every notification as "attached:<name>", "detached:<name>", "active:<name or none>".
    void Record() {
        // A device that is not attached is written as "none", which is how the null device appears
        // in the log.
        auto label = [](const ControllerDevice& d) { return d.attached() ? d.name() : std::string("none"); };
        Controllers::onAttached +=
            [this, label](const ControllerDevice& d) { m_log.push_back("attached:" + label(d)); };
        // Uses the name directly: the device already reads as detached here, so `label` would turn
        // it into "none". The suffix makes the log comparison fail if the flag were still set.
        Controllers::onDetached += [this](const ControllerDevice& d) {
            m_log.push_back("detached:" + d.name() + (d.attached() ? " (still attached!)" : ""));
        };
        Controllers::onActiveDeviceChanged +=
            [this, label](const ControllerDevice& d) { m_log.push_back("active:" + label(d)); };
    }

    std::vector<std::unique_ptr<VirtualPad>> m_pads;
    std::vector<std::string> m_log;
};

// One pad identity and the style its device must report.
struct StyleCase {
    uint16_t vendor, product;
    ControllerStyle expected;
};

TEST_F(ControllersTest, SonyPadsReadAsPlayStationStyleAndOthersNot) {
    const StyleCase cases[] = {
        {VirtualPad::kSony, VirtualPad::kDualShock4, ControllerStyle::PlayStation4},
        {VirtualPad::kSony, VirtualPad::kDualShock4Slim, ControllerStyle::PlayStation4},
        {VirtualPad::kSony, VirtualPad::kDualSense, ControllerStyle::PlayStation4},
        {0x1234, 0x5678, ControllerStyle::Other},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.product));
        VirtualPad& pad = Attach(c.vendor, c.product);
        const ControllerDevice& device = Controllers::activeDevice();
        // Stops the test on a mismatch, because the checks after it would be describing some other
        // pad.
        ASSERT_EQ(device.id(), pad.id());
        EXPECT_TRUE(device.attached());
        EXPECT_EQ(device.style(), c.expected);
        // Each pad is removed before the next one is attached. Otherwise the first would stay
        // active, as attaching does not take over from an active pad, and the next round would
        // read the wrong device.
        pad.Detach();
        StepFrames(1);
        EXPECT_FALSE(Controllers::activeDevice().attached());
    }
}

// Walks each button through three frames: pressed, still held, released. The press edge must show
// in the first frame only and the release edge in the last, while the held state spans the first
// two.
TEST_F(ControllersTest, ButtonsAreReadByPositionWithFrameEdges) {
    struct Case {
        SDL_GameControllerButton sdl;
        ControllerButton button;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, ControllerButton::Action1},
        {SDL_CONTROLLER_BUTTON_B, ControllerButton::Action2},
        {SDL_CONTROLLER_BUTTON_X, ControllerButton::Action3},
        {SDL_CONTROLLER_BUTTON_Y, ControllerButton::Action4},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, ControllerButton::LB},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, ControllerButton::RB},
        {SDL_CONTROLLER_BUTTON_START, ControllerButton::Menu},
        {SDL_CONTROLLER_BUTTON_BACK, ControllerButton::View},
    };
    VirtualPad& pad = Attach(VirtualPad::kSony, VirtualPad::kDualShock4);
    for (const Case& c : cases) {
        SCOPED_TRACE(ControllerButtonName(c.button));
        pad.Button(c.sdl, true);
        StepFrames(1);
        const ControllerDevice& d = Controllers::activeDevice();
        EXPECT_TRUE(d.WasPressed(c.button));
        EXPECT_TRUE(d.IsHeld(c.button));
        EXPECT_TRUE(d.AnyButtonWasPressed());
        StepFrames(1);
        // The device is asked for again after each step, since a reference is only good for the
        // current frame.
        EXPECT_FALSE(Controllers::activeDevice().WasPressed(c.button)); // one press per hold
        EXPECT_TRUE(Controllers::activeDevice().IsHeld(c.button));
        pad.Button(c.sdl, false);
        StepFrames(1);
        EXPECT_TRUE(Controllers::activeDevice().WasReleased(c.button));
        EXPECT_FALSE(Controllers::activeDevice().IsHeld(c.button));
    }
}

// No frame is stepped between the press and the release, so both land in the same one. Each sets
// its own edge, and the held state ends as the later event left it.
TEST_F(ControllersTest, PressAndReleaseWithinOneFrameReportsBoth) {
    VirtualPad& pad = AttachGeneric();
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    VirtualPad::Sync();
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    StepFrames(1);
    const ControllerDevice& d = Controllers::activeDevice();
    EXPECT_TRUE(d.WasPressed(ControllerButton::Action1));
    EXPECT_TRUE(d.WasReleased(ControllerButton::Action1));
    EXPECT_FALSE(d.IsHeld(ControllerButton::Action1));
}

TEST_F(ControllersTest, TriggersReadAsButtonsPastTheThreshold) {
    VirtualPad& pad = AttachGeneric();
    struct Step {
        float pull;
        bool pressed, held, released;
    };
    // The steps build on each other, so their order matters. 0.3 is under the 0.5 press threshold,
    // 0.6 presses, 0.45 lies between the thresholds and stays held, 0.2 is under 0.4 and releases,
    // and 1.0 presses afresh.
    const Step steps[] = {
        {0.3f, false, false, false}, {0.6f, true, true, false}, {0.45f, false, true, false}, // holds above release
        {0.2f, false, false, true},  {1.0f, true, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.pull));
        pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, s.pull);
        StepFrames(1);
        const ControllerDevice& d = Controllers::activeDevice();
        EXPECT_EQ(d.WasPressed(ControllerButton::RT), s.pressed);
        EXPECT_EQ(d.IsHeld(ControllerButton::RT), s.held);
        EXPECT_EQ(d.WasReleased(ControllerButton::RT), s.released);
        // Pulling the right trigger must leave the left one alone.
        EXPECT_FALSE(d.IsHeld(ControllerButton::LT));
        // The pull passes through SDL's 16-bit axis value, so it is compared with a tolerance.
        EXPECT_NEAR(d.rightTrigger(), s.pull, 0.01f);
    }
}

TEST_F(ControllersTest, DirectionMergesStickAndPadWithADeadZone) {
    VirtualPad& pad = AttachGeneric();
    struct Case {
        float stickX, stickY; // SDL's: y down
        SDL_GameControllerButton dpad;
        Vec2 expected;
    };
    // Marks a case that presses no d-pad button.
    const auto none = SDL_CONTROLLER_BUTTON_INVALID;
    // The first stick has length 0.18, just under the dead zone of 0.2. 0.6 gives (0.6 - 0.2) /
    // 0.8 = 0.5. In the fifth case the stick points down and the d-pad up, so the sign of y shows
    // which of the two was used.
    const Case cases[] = {
        {0.15f, -0.1f, none, {0, 0}},                  // inside the dead zone
        {1, 0, none, {1, 0}},                          // full right
        {0, -1, none, {0, 1}},                         // stick up reads y up
        {0.6f, 0, none, {0.5f, 0}},                    // rescaled past the dead zone
        {0, 1, SDL_CONTROLLER_BUTTON_DPAD_UP, {0, 1}}, // the d-pad wins over the stick
        {0, 0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stickX) + ", " + std::to_string(c.stickY));
        // Both axes are written in every case, so no deflection is left over from the one before.
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, c.stickX);
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, c.stickY);
        if (c.dpad != none) pad.Button(c.dpad, true);
        StepFrames(1);
        const Vec2 dir = Controllers::activeDevice().direction();
        EXPECT_NEAR(dir.x, c.expected.x, 0.01f);
        EXPECT_NEAR(dir.y, c.expected.y, 0.01f);
        // This release is taken in with the next case's frame. By then the button is neither held
        // nor newly pressed, so it adds nothing to that case's direction.
        if (c.dpad != none) pad.Button(c.dpad, false);
    }
}

// The tap is over before the frame is read, so only the press edge can give direction() its
// downward value. One frame later the edge is gone, the direction is zero again, and the filter
// reports the release.
TEST_F(ControllersTest, PadTapShorterThanAFrameStillMovesTheFilter) {
    VirtualPad& pad = AttachGeneric();
    DirectionFilter filter;
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    VirtualPad::Sync();
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    StepFrames(1);
    filter.Update(Controllers::activeDevice().direction(), Time::deltaTime());
    EXPECT_TRUE(filter.WasPressed(Direction::Down));
    StepFrames(1);
    filter.Update(Controllers::activeDevice().direction(), Time::deltaTime());
    EXPECT_TRUE(filter.WasReleased(Direction::Down));
}

// Recording starts before any pad is attached, so the log covers the whole sequence of
// notifications.
TEST_F(ControllersTest, ActiveDeviceFollowsTheLastUsedPad) {
    Record();
    VirtualPad& first = AttachGeneric("First");
    VirtualPad& second = Attach(VirtualPad::kSony, VirtualPad::kDualShock4, "Second");
    EXPECT_EQ(Controllers::activeDevice().id(), first.id()); // the first attached until another is used
    EXPECT_EQ(Controllers::devices().size(), 2u);

    second.Button(SDL_CONTROLLER_BUTTON_B, true);
    StepFrames(1);
    EXPECT_EQ(Controllers::activeDevice().id(), second.id());
    // The press that switches the active pad can be read from it in the same frame.
    EXPECT_TRUE(Controllers::activeDevice().WasPressed(ControllerButton::Action2));

    // 0.1 is inside the dead zone of 0.2, so SetAxis does not count it as use; 0.9 below does.
    first.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f); // stick noise is not use
    StepFrames(1);
    EXPECT_EQ(Controllers::activeDevice().id(), second.id());
    first.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.9f);
    StepFrames(1);
    EXPECT_EQ(Controllers::activeDevice().id(), first.id());

    // No "active" entry directly follows "attached:Second": the second pad takes over only with
    // its button press. The noise on the first pad leaves no entry either.
    EXPECT_EQ(m_log, (std::vector<std::string>{"attached:First", "active:First", "attached:Second", "active:Second",
                                               "active:First"}));
}

TEST_F(ControllersTest, DetachingTheActivePadHandsOverAndThenFallsBackToNone) {
    VirtualPad& first = AttachGeneric("First");
    VirtualPad& second = AttachGeneric("Second");
    second.Button(SDL_CONTROLLER_BUTTON_A, true);
    StepFrames(1);
    ASSERT_EQ(Controllers::activeDevice().id(), second.id());
    // Called after the set-up, so the log holds only what the two detachments cause.
    Record();

    // Starts true so that the check below also fails if the handler never runs.
    bool sawHeldButtonOnDetach = true;
    Controllers::onDetached += [&](const ControllerDevice& d) {
        sawHeldButtonOnDetach = d.IsHeld(ControllerButton::Action1);
        // While onDetached runs, the pad has been dropped as active and no successor is chosen
        // yet, so the active device is the null one with id -1.
        EXPECT_NE(Controllers::activeDevice().id(), d.id());
    };
    // Kept from before the detach, so the lookup below does not depend on what the pad reports
    // afterwards.
    const int32_t secondId = second.id();
    second.Detach();
    StepFrames(1);
    EXPECT_FALSE(sawHeldButtonOnDetach); // a pad pulled out with a button down releases it
    EXPECT_EQ(Controllers::activeDevice().id(), first.id());
    EXPECT_EQ(Controllers::Find(secondId), nullptr);

    first.Detach();
    StepFrames(1);
    // The null device has to answer queries like any other: nothing pressed and no direction.
    const ControllerDevice& none = Controllers::activeDevice();
    EXPECT_FALSE(none.attached());
    EXPECT_FALSE(none.WasPressed(ControllerButton::Action1));
    EXPECT_EQ(none.direction(), Vec2{});
    EXPECT_TRUE(Controllers::devices().empty());
    // Each "detached" comes before its "active" entry, and losing the last pad is reported as a
    // change too, to "none".
    EXPECT_EQ(m_log, (std::vector<std::string>{"detached:Second", "active:First", "detached:First", "active:none"}));
}

// Attaching and detaching a pad would fire all three notifications, so an empty log shows that
// each list of handlers was cleared.
TEST_F(ControllersTest, ResetBindActionDropsEveryHandler) {
    Record();
    Controllers::ResetBindAction();
    VirtualPad& pad = AttachGeneric();
    pad.Detach();
    StepFrames(1);
    EXPECT_TRUE(m_log.empty());
}

TEST(ControllerButtonsTest, TheSdlMappingGoesBothWaysForEveryButtonSdlHas) {
    // Runs over the enum's whole range up to Count, so a button added without an SDL pair fails
    // here.
    for (int i = 0; i < static_cast<int>(ControllerButton::Count); ++i) {
        const auto button = static_cast<ControllerButton>(i);
        const int sdl = SdlButtonOf(button);
        // Starts as Count, which no pair maps to, so a lookup that wrote nothing could not pass
        // for a match.
        ControllerButton back = ControllerButton::Count;
        if (button == ControllerButton::LT || button == ControllerButton::RT) {
            EXPECT_EQ(sdl, SDL_CONTROLLER_BUTTON_INVALID) << ControllerButtonName(button);
            continue;
        }
        ASSERT_TRUE(ControllerButtonOfSdl(sdl, back)) << ControllerButtonName(button);
        EXPECT_EQ(back, button);
    }
    // The guide button is not in the table, so the lookup must refuse it.
    ControllerButton unused = ControllerButton::Count;
    EXPECT_FALSE(ControllerButtonOfSdl(SDL_CONTROLLER_BUTTON_GUIDE, unused));
    // Pins one real pair: the round trip alone would also pass if two buttons were swapped in the
    // table.
    EXPECT_EQ(SdlButtonOf(ControllerButton::Action1), SDL_CONTROLLER_BUTTON_A);
}

} // namespace
} // namespace engine
