#pragma once

namespace engine {

// Draws every camera and canvas of the frame. FIXME: only clears the screen yet.
class Renderer {
public:
    static bool Init(int width, int height);
    static void DrawFrame();
    static void Resize(int width, int height);
    static void Shutdown();
};

} // namespace engine
