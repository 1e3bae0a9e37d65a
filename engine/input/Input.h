#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

// Keyboard, mouse and touch state for this frame. The application feeds it every SDL event between
// BeginFrame and the frame's Update; tests inject the same events (or call the Inject* helpers).
// - Positions are in window pixels with (0, 0) at the bottom-left, as the UI's screen space expects
//   (drawable pixels: on a high-density screen the mouse is scaled to match).
// - Key codes are SDL keycodes (SDLK_*). Mouse buttons: 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
// - Edges cover the whole frame: a key pressed and released between two frames reports both GetKeyDown and
//   GetKeyUp, and GetKey false. Key repeat does not press again.
// - Losing the window focus releases every held key and mouse button (with their up edges, so a
//   hold-to-act key ends) and cancels every touch.
// - Touches keep their index (0 for the first finger down, then the lowest free one) until they end.
//   A finger that goes down and up within one frame reads Began that frame and Ended the next, so a quick
//   tap is never lost. An ended touch is listed for its Ended frame, then removed.
// - Touch age counts frame time (unscaled), never the wall clock.
// - The controller layer (Controllers.h) is fed through the same hooks.
class Input {
public:
    // Frame hooks.
    static void BeginFrame(); // clears this frame's edges (down/up, wheel, touch phases)
    static void HandleEvent(const SDL_Event& e);
    static void Shutdown();
    static void ReleaseAll(); // what a focus loss does: every held key and button goes up, touches cancel

    // Keyboard.
    static bool GetKey(int32_t key);         // held
    static bool GetKeyDown(int32_t key);     // went down this frame
    static bool GetKeyUp(int32_t key);       // went up this frame
    static bool anyKeyDown();                // any key or mouse button went down this frame
    static bool anyHeld();                   // any key, mouse button or finger is down
    static const char* KeyName(int32_t key); // for logs; the text is good until the next call

    // Mouse.
    static constexpr int kMouseButtonCount = 5;
    static Vec2 mousePosition();
    static Vec2 mouseDelta(); // movement this frame
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mouseScrollDelta(); // this frame's wheel; y > 0 is away from the user
    // True once a real mouse (not a touch posing as one) has been seen, or on a desktop without touch devices.
    static bool mousePresent();
    // A screen position in the 1920×1080 reference space of the UI, scaled per axis. {0, 0} for an empty screen.
    static Vec2 ToReferencePosition(Vec2 screenPosition, Vec2 screenSize);

    // Touch.
    enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
    struct Touch {
        int64_t fingerId = 0;
        int index = 0; // 0 for the first finger down, then 1, 2, ...
        TouchPhase phase = TouchPhase::Began;
        Vec2 position;
        Vec2 deltaPosition;
        float age = 0; // seconds since it began
    };
    static constexpr int kMaxTouches = 20; // further fingers are ignored (logged once)
    static int touchCount();
    static const Touch* GetTouch(int i); // by list position, ordered by index; nullptr when out of range
    // The distance between the first two fingers and its change this frame (0 with fewer than two, and
    // 0 in the frame the pair changes).
    static float pinchDistance();
    static float pinchDelta();

    // Test helpers: the events are queued and handled at the start of the next frame, like real ones.
    static void InjectKey(int32_t key, bool down);
    static void InjectMouseMove(Vec2 position);
    static void InjectMouseButton(int button, bool down);
    static void InjectWheel(Vec2 delta);
    static void InjectFinger(int64_t fingerId, TouchPhase phase, Vec2 position); // Began, Moved or Ended
};

} // namespace engine
