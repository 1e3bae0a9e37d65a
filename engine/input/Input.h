#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

// Keyboard, mouse and touch state for this frame. The application feeds it every SDL event between
// BeginFrame and the frame's Update; tests inject the same events (or call the Inject* helpers).
// Positions are in window pixels with (0, 0) at the bottom-left, as the UI's screen space expects.
// Key codes are SDL keycodes (SDLK_*). Mouse buttons: 0 left, 1 right, 2 middle.
class Input {
public:
    // Frame hooks.
    static void BeginFrame(); // clears this frame's edges (down/up, wheel, touch phases)
    static void HandleEvent(const SDL_Event& e);
    static void Shutdown();

    // Keyboard.
    static bool GetKey(int32_t key);     // held
    static bool GetKeyDown(int32_t key); // went down this frame
    static bool GetKeyUp(int32_t key);   // went up this frame
    static bool anyKeyDown();
    static const char* KeyName(int32_t key); // for logs

    // Mouse.
    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mouseScrollDelta(); // this frame's wheel; y > 0 is away from the user
    static bool mousePresent();

    // Touch.
    enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
    struct Touch {
        int64_t fingerId = 0;
        int index = 0;           // 0 for the first finger down, then 1, 2, ...
        TouchPhase phase = TouchPhase::Began;
        Vec2 position;
        Vec2 deltaPosition;
        float age = 0;           // seconds since it began
    };
    static int touchCount();
    static const Touch* GetTouch(int i); // nullptr when out of range
    // The distance between the first two fingers and its change this frame (0 with fewer than two).
    static float pinchDistance();
    static float pinchDelta();

    // Test helpers: the same path as real events.
    static void InjectKey(int32_t key, bool down);
    static void InjectMouseMove(Vec2 position);
    static void InjectMouseButton(int button, bool down);
    static void InjectWheel(Vec2 delta);
};

} // namespace engine
