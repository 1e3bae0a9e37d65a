#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Camera;
class RenderTexture;

// Draws every camera and canvas of the frame through GLES 3 (Application calls the hooks).
// A frame, in DrawFrame:
//   1. Root screen-space canvases are laid out for the screen (Canvas::UpdateAllLayouts).
//   2. Each live camera, in ascending depth, clears (per its flags) and draws, into its target texture
//      or the screen: the world-space canvases on layers it sees and the camera-mode canvases it owns,
//      in ascending sorting order.
//   3. Overlay canvases draw on the screen, in ascending sorting order, over everything.
//   With no camera at all the screen is cleared to black first.
// Readback: ReadScreen after DrawFrame (Application::onFrameDrawn) returns the frame just drawn.
// Render size: the screen is drawn at screenSize(). When the window's drawable differs (a lower
// resolution setting), the frame is drawn into an offscreen target of that size and scaled to the
// whole window at its end; ReadScreen returns the frame at the render size.
class Renderer {
public:
    static bool Init(int width, int height);
    static void DrawFrame();
    static void Resize(int width, int height);
    // The window's drawable size, which the frame is scaled to (0: the render size).
    static void SetWindowSize(int width, int height);
    static void Shutdown();

    // Whether a GL context is current and the renderer is initialised.
    static bool ready();
    // Changes each time Init succeeds; GL objects from an older context are stale.
    static uint64_t contextGeneration();
    static Vec2 screenSize();

    // Draws one camera now, into its target (a capture).
    static void RenderCamera(Camera& camera);

    // The screen's pixels as RGBA8, top row first. Empty without a GL context.
    [[nodiscard]] static std::vector<uint8_t> ReadScreen(int& width, int& height);
    // Writes RGBA8 pixels (top row first) to a PNG file. Returns false (logged) on failure.
    [[nodiscard]] static bool SavePNG(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);
    // ReadScreen + SavePNG.
    [[nodiscard]] static bool SaveScreenshot(const std::string& path);

    // Statistics of the last frame.
    struct Stats {
        int drawCalls = 0;
        int batches = 0;
        int vertices = 0;
        int graphics = 0;
    };
    static const Stats& lastFrameStats();
};

} // namespace engine
