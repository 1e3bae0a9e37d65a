#pragma once

namespace engine {

// Pointer events for the UI. FIXME: raycasting and dispatch are not written yet.
class EventSystem {
public:
    static void ProcessFrame();
};

} // namespace engine
