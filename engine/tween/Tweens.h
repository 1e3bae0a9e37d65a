#pragma once

namespace engine {

// The tweening library. FIXME: only the frame hook exists yet.
class Tweens {
public:
    static void Tick();
    static void KillAll(bool complete = false);
};

} // namespace engine
