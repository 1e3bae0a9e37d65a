/*
 * Feeds SDL events through the event queue and checks what the input getters report afterwards.
 * Events come from the Inject helpers or, where a test needs something those can't express, from
 * raw SDL pushes. Queued events have no effect until StepFrames runs, so how events are grouped
 * between two steps decides which frame sees them. The getters are static and hold one frame's
 * edges, so expectations about a frame must come before the next step.
 */
#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

using InputTest = testing::EngineFixture; // a 1920×1080 screen, no window

// Pushes to SDL directly because InjectKey has no parameter for the repeat flag.
void PushKey(int32_t key, bool down, bool repeat) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
}

// Only queues the event: held keys and touches stay as they are until the next stepped frame.
void PushFocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

// Both events are queued before a single step, so one frame has to report down and up while the
// key already reads as released.
TEST_F(InputTest, KeyEdgesCoverTheWholeFrame) {
    Input::InjectKey(SDLK_SPACE, true);
    Input::InjectKey(SDLK_SPACE, false);
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(SDLK_SPACE));
    EXPECT_TRUE(Input::GetKeyUp(SDLK_SPACE));
    EXPECT_FALSE(Input::GetKey(SDLK_SPACE));
    EXPECT_TRUE(Input::anyKeyDown());

    Input::InjectKey(SDLK_RETURN, true);
    StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(SDLK_RETURN));
    EXPECT_FALSE(Input::GetKeyDown(SDLK_SPACE)); // last frame's edges are gone
    // Return is still held from the step before, so this is a second key down with no key up
    // between. It must leave the key held without a new edge, and anyKeyDown must stay false as
    // well.
    PushKey(SDLK_RETURN, true, true);            // key repeat does not press again
    StepFrames(1);
    EXPECT_FALSE(Input::GetKeyDown(SDLK_RETURN));
    EXPECT_TRUE(Input::GetKey(SDLK_RETURN));
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_STREQ(Input::KeyName(SDLK_RETURN), "Return");
}

// Positions carry over from one frame to the next, so the second delta depends on where the first
// move left the mouse.
TEST_F(InputTest, MouseReadsFromTheBottomLeftWithEdgesAndWheel) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 0; // the top row of the window
    SDL_PushEvent(&move);
    StepFrames(1);
    // SDL counts rows from the top, so row 0 of the 1080 high screen becomes 1080 - 1 - 0 = 1079,
    // the highest valid row.
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 1079}));
    EXPECT_TRUE(Input::mousePresent());

    Input::InjectMouseMove({640, 360});
    Input::InjectMouseButton(1, true);
    Input::InjectMouseButton(1, false);
    Input::InjectWheel({0, -1});
    // Wheel events within a frame add up: -1 and -0.5 read as -1.5.
    Input::InjectWheel({0, -0.5f});
    StepFrames(1);
    EXPECT_EQ(Input::mousePosition(), (Vec2{640, 360}));
    // Measured from the previous frame's {100, 1079}: 640 - 100 = 540 and 360 - 1079 = -719.
    EXPECT_EQ(Input::mouseDelta(), (Vec2{540, 360 - 1079}));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, -1.5f);

    StepFrames(1);
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2{});
    EXPECT_EQ(Input::mouseDelta(), Vec2{});
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(-1)); // out of range reads as up
    EXPECT_FALSE(Input::GetMouseButtonDown(99));
}

TEST_F(InputTest, ToReferencePositionScalesToTheUiCanvas) {
    struct Case {
        Vec2 position, screen, expected;
    };
    // Each axis has its own factor: 640 * 1920 / 1280 = 960, while on the 3840 wide screen x
    // halves to 50 and y keeps its 100.
    const Case cases[] = {
        {{960, 540}, {1920, 1080}, {960, 540}},
        {{640, 360}, {1280, 720}, {960, 540}},
        {{100, 100}, {3840, 1080}, {50, 100}},
        {{10, 10}, {0, 0}, {0, 0}}, // no screen: nothing to scale by
    };
    for (const Case& c : cases)
        EXPECT_EQ(Input::ToReferencePosition(c.position, c.screen), c.expected);
}

// The up edge must come exactly once: from the focus loss, and not again when the physical release
// follows.
TEST_F(InputTest, FocusLossReleasesHeldKeysAndButtonsOnce) {
    Input::InjectKey(SDLK_SPACE, true);
    Input::InjectMouseButton(0, true);
    StepFrames(1);
    ASSERT_TRUE(Input::GetKey(SDLK_SPACE));

    PushFocusLost();
    StepFrames(1);
    EXPECT_FALSE(Input::GetKey(SDLK_SPACE));
    EXPECT_TRUE(Input::GetKeyUp(SDLK_SPACE)); // a hold-to-skip key sees its release
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    Input::InjectKey(SDLK_SPACE, false); // the real release arrives later: no second edge
    StepFrames(1);
    EXPECT_FALSE(Input::GetKeyUp(SDLK_SPACE));
}

// List position and index agree here only because no lower index is free; finger ids play no part
// in the order.
TEST_F(InputTest, TouchIndexesAreReusedLowestFirst) {
    Input::InjectFinger(11, Input::TouchPhase::Began, {100, 100});
    Input::InjectFinger(22, Input::TouchPhase::Began, {200, 100});
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0)->index, 0);
    EXPECT_EQ(Input::GetTouch(1)->index, 1);
    EXPECT_EQ(Input::GetTouch(1)->fingerId, 22);

    // Finger 11 keeps index 0 while it is listed as Ended, so finger 22 stays at index 1 instead
    // of moving down.
    Input::InjectFinger(11, Input::TouchPhase::Ended, {100, 100});
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2); // listed for its Ended frame
    EXPECT_EQ(Input::GetTouch(0)->phase, Input::TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1)->phase, Input::TouchPhase::Stationary);

    // Finger 11 has had its Ended frame, so index 0 is free again. Finger 33 takes it and is
    // listed ahead of 22, although 22 has been down longer.
    Input::InjectFinger(33, Input::TouchPhase::Began, {300, 300});
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0)->fingerId, 33);
    EXPECT_EQ(Input::GetTouch(0)->index, 0);
    EXPECT_EQ(Input::GetTouch(0)->phase, Input::TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1)->fingerId, 22);
    EXPECT_EQ(Input::GetTouch(1)->index, 1);
    EXPECT_EQ(Input::GetTouch(2), nullptr);
    EXPECT_EQ(Input::GetTouch(-1), nullptr);
}

TEST_F(InputTest, TouchPhasesPositionsAndAge) {
    Time::timeScale(0); // a paused game still ages touches
    Input::InjectFinger(5, Input::TouchPhase::Began, {100, 200});
    StepFrames(1);
    // Fetched again after each step, since nothing promises that the pointer outlives the frame.
    const Input::Touch* t = Input::GetTouch(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, Input::TouchPhase::Began);
    EXPECT_NEAR(t->position.x, 100, 0.01f);
    EXPECT_NEAR(t->position.y, 200, 0.01f);
    EXPECT_FLOAT_EQ(t->age, 0);

    Input::InjectFinger(5, Input::TouchPhase::Moved, {130, 190});
    StepFrames(1);
    t = Input::GetTouch(0);
    EXPECT_EQ(t->phase, Input::TouchPhase::Moved);
    // The change since the last frame: 130 - 100 = 30 and 190 - 200 = -10. SDL finger events carry
    // positions as fractions of the window, so the comparison leaves room for rounding.
    EXPECT_NEAR(t->deltaPosition.x, 30, 0.01f);
    EXPECT_NEAR(t->deltaPosition.y, -10, 0.01f);
    StepFrames(1);
    t = Input::GetTouch(0);
    EXPECT_EQ(t->phase, Input::TouchPhase::Stationary);
    EXPECT_EQ(t->deltaPosition, Vec2{});
    // Age is 0 in the Began frame, then two more frames add 1/60 s each, even with the time scale
    // at 0.
    EXPECT_NEAR(t->age, 2.0f / 60.0f, 1e-5f);
    // The time scale is global, so it is put back for whatever runs next.
    Time::timeScale(1);
}

TEST_F(InputTest, TapWithinOneFrameBeginsThenEndsNextFrame) {
    Input::InjectFinger(7, Input::TouchPhase::Began, {50, 50});
    Input::InjectFinger(7, Input::TouchPhase::Ended, {52, 50});
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0)->phase, Input::TouchPhase::Began);
    // Nothing new is queued for this step: the Ended phase was held over from the frame before.
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0)->phase, Input::TouchPhase::Ended);
    StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

// The delta needs the same pair in two consecutive frames, so it stays 0 when the second finger
// lands, although the distance jumps from 0 to 100.
TEST_F(InputTest, PinchMeasuresTheFirstTwoFingers) {
    Input::InjectFinger(1, Input::TouchPhase::Began, {100, 500});
    StepFrames(1);
    EXPECT_FLOAT_EQ(Input::pinchDistance(), 0);
    Input::InjectFinger(2, Input::TouchPhase::Began, {200, 500});
    StepFrames(1);
    EXPECT_NEAR(Input::pinchDistance(), 100, 0.05f);
    EXPECT_FLOAT_EQ(Input::pinchDelta(), 0); // the pair is new this frame
    // Only the second finger moves: the distance becomes 250 - 100 = 150, which is 50 more than
    // last frame.
    Input::InjectFinger(2, Input::TouchPhase::Moved, {250, 500});
    StepFrames(1);
    EXPECT_NEAR(Input::pinchDistance(), 150, 0.05f);
    EXPECT_NEAR(Input::pinchDelta(), 50, 0.05f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Input::pinchDelta(), 0);
}

TEST_F(InputTest, FocusLossCancelsTouches) {
    Input::InjectFinger(1, Input::TouchPhase::Began, {10, 10});
    StepFrames(1);
    PushFocusLost();
    StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0)->phase, Input::TouchPhase::Canceled);
    // Finger 1 no longer has a live touch, and a move must not start one. The Canceled touch was
    // listed for its one frame, so the count drops to 0.
    Input::InjectFinger(1, Input::TouchPhase::Moved, {20, 20}); // the rest of the gesture is ignored
    StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

} // namespace
} // namespace engine
