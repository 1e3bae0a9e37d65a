#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FrameDamage.h"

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
//
// Partial redraw (windowed, where the swap keeps the back buffer): DrawFrame first builds the frame's
// draws without submitting them and compares them with the last drawn frame's (FrameDamage), then draws
// only the rect that differs, scissored; when nothing differs it draws nothing and returns false. On a
// software rasterizer a typed character then costs its own few pixels instead of the whole screen.
// Draws that an opaque upright picture drawn after them covers over all of that rect (a screen over the
// stage) are not submitted either, nor is the frame's clear.
class Renderer {
public:
    static bool Init(int width, int height);
    // Draws the frame; false when partial redraw found nothing changed (the screen already shows it).
    static bool DrawFrame();
    // Partial redraw on or off (off by default; the screen is drawn whole on the next frame either way).
    static void SetPartialRedraw(bool on);
    static bool partialRedraw();
    // The screen's contents are unknown (exposed, resized): the next frame draws all of it.
    static void InvalidateScreen();
    // Whether `swap` leaves the back buffer holding the frame just presented (tried with two swaps);
    // partial redraw is correct only then.
    static bool SwapKeepsFrame(const std::function<void()>& swap);
    // Waits until the frame's queued drawing is done. A swap that presents does so; an offscreen
    // surface's swap does not, and a software rasterizer then keeps every frame's work queued (and its
    // memory held) until something reads the pixels. A flush alone still lets it grow.
    static void Finish();
    static void Resize(int width, int height);
    // The window's drawable size, which the frame is scaled to (0: the render size).
    static void SetWindowSize(int width, int height);
    static void Shutdown();

    // Whether a GL context is current and the renderer is initialised.
    static bool ready();
    // A run may put off making its window and GL context until something needs them (a headless run
    // that no reader watches never loads the driver). The application installs how to make them; the
    // renderer cannot reach the application's layer itself, so it keeps this function instead. Empty: no
    // context is ever made on demand.
    static void SetContextMaker(std::function<bool()> make);
    // ready(), making the context first through the installed maker when there is none yet.
    static bool EnsureContext();
    // Changes each time Init succeeds; GL objects from an older context are stale.
    static uint64_t contextGeneration();
    static Vec2 screenSize();

    // Draws one camera now, into its target (a capture).
    static void RenderCamera(Camera& camera);

    // The screen's pixels as RGBA8, top row first. Empty without a GL context.
    [[nodiscard]] static std::vector<uint8_t> ReadScreen(int& width, int& height);
    // Writes RGBA8 pixels (top row first) to a PNG file. Returns false (logged) on failure.
    [[nodiscard]] static bool SavePNG(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);
    // The same picture as PNG bytes in memory; nullopt (logged) when it cannot be encoded.
    [[nodiscard]] static std::optional<std::string> EncodePNG(const std::vector<uint8_t>& rgba, int width, int height);
    // ReadScreen + SavePNG.
    [[nodiscard]] static bool SaveScreenshot(const std::string& path);

    // Statistics of the last frame.
    struct Stats {
        int drawCalls = 0;
        int batches = 0;
        int vertices = 0;
        int graphics = 0;
        ScreenRect redrawn; // the screen rect DrawFrame drew (empty when it drew nothing)
    };
    static const Stats& lastFrameStats();
};

} // namespace engine
