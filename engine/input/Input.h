#pragma once
union SDL_Event;

namespace engine {

// Input devices: keyboard, mouse, touch and controllers. The application feeds it every SDL event.
// FIXME: devices are not read yet; only the frame hooks exist.
class Input {
public:
    static void BeginFrame();                   // clears this frame's edges before events arrive
    static void HandleEvent(const SDL_Event& e);
    static void Shutdown();
};

} // namespace engine
