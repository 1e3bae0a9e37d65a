#pragma once

namespace engine {

// Sound on SDL_mixer. FIXME: only the frame hooks exist yet.
class AudioEngine {
public:
    static bool Init();
    static void Update();
    static void Shutdown();
};

} // namespace engine
