/*
 * Turns RGBA pixels into an SDL colour cursor and keeps the pointer's image, visibility and lock
 * mode in one shared state. A new image is checked, wrapped in a surface, built and shown, and
 * only then replaces the old one, so a failure on the way leaves the pointer as it was. Visibility
 * and lock requests are recorded first and passed to SDL only while its video subsystem is up.
 */
#include "engine/input/Cursor.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct FreeCursor {
    void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
};
struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

struct CursorState {
    std::unique_ptr<SDL_Cursor, FreeCursor> image; // SDL draws the current cursor: keep it alive while shown
    bool visible = true;
    CursorLockMode lock = CursorLockMode::None;
    bool unavailableLogged = false;
    bool lockFailureLogged = false;
};

CursorState& State() {
    static CursorState state;
    return state;
}

bool VideoUp() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

// Missing video and a refused cursor share one flag, so the first reason logged silences the other
// until Shutdown clears the state.
void LogUnavailableOnce(const std::string& why) {
    CursorState& s = State();
    if (s.unavailableLogged) return;
    s.unavailableLogged = true;
    Log::Warning("Cursor: no hardware cursor (" + why + "); the default pointer stays");
}

bool ValidImage(std::span<const uint8_t> rgba, int width, int height, int pitch) {
    // The size limits are tested before the pitch, so width * 4 is at most 2048 there and cannot
    // overflow.
    if (width <= 0 || height <= 0 || width > Cursor::kMaxSize || height > Cursor::kMaxSize || pitch < width * 4) {
        Log::Warning("Cursor: bad image size " + std::to_string(width) + "x" + std::to_string(height) + ", pitch " +
                     std::to_string(pitch) + "; cursor unchanged");
        return false;
    }
    // The last row needs only its own pixels, not a full pitch: a 16x16 region with pitch 128
    // needs 128 * 15 + 64 = 1984 bytes, not 2048.
    const size_t needed = static_cast<size_t>(pitch) * static_cast<size_t>(height - 1) + static_cast<size_t>(width) * 4;
    if (rgba.size() < needed) {
        Log::Warning("Cursor: " + std::to_string(rgba.size()) + " bytes of pixels, " + std::to_string(needed) +
                     " needed; cursor unchanged");
        return false;
    }
    return true;
}

void ApplyLock() {
    CursorState& s = State();
    if (!VideoUp()) return;
    const bool relative = s.lock == CursorLockMode::Locked;
    // Failing to leave relative mode does not count as a failure; only a refused Locked does.
    bool ok = SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE) == 0 || !relative;
    // Confined needs a window to grab, so without one it counts as a failure. The other modes
    // release the grab.
    if (SDL_Window* window = Application::window())
        SDL_SetWindowGrab(window, s.lock == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    else
        ok = ok && s.lock != CursorLockMode::Confined;
    if (!ok && !s.lockFailureLogged) {
        s.lockFailureLogged = true;
        Log::Warning(std::string("Cursor: lock mode not available: ") + SDL_GetError());
    }
}

} // namespace

bool Cursor::SetImage(std::span<const uint8_t> rgba, int width, int height, int pitch, int hotspotX, int hotspotY) {
    if (!ValidImage(rgba, width, height, pitch)) return false;
    if (!VideoUp()) {
        LogUnavailableOnce("no video");
        return false;
    }
    // SDL only reads the pixels while it builds the cursor, so the surface may borrow them.
    std::unique_ptr<SDL_Surface, FreeSurface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), width, height, 32, pitch, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Warning(std::string("Cursor: no surface for the image: ") + SDL_GetError());
        return false;
    }
    // A hotspot outside the image moves to the nearest edge pixel: 40 in an image 16 pixels wide
    // becomes 15.
    const int hotX = std::clamp(hotspotX, 0, width - 1);
    const int hotY = std::clamp(hotspotY, 0, height - 1);
    std::unique_ptr<SDL_Cursor, FreeCursor> cursor(SDL_CreateColorCursor(surface.get(), hotX, hotY));
    if (!cursor) {
        LogUnavailableOnce(SDL_GetError());
        return false;
    }
    SDL_SetCursor(cursor.get());
    State().image = std::move(cursor); // the old image goes only once the new one is shown
    return true;
}

void Cursor::SetDefault() {
    CursorState& s = State();
    if (!s.image) return;
    // The default pointer is set before the image is freed, so the cursor being freed is no longer
    // the current one.
    if (VideoUp()) SDL_SetCursor(SDL_GetDefaultCursor());
    s.image.reset();
}

bool Cursor::isDefault() {
    return !State().image;
}

bool Cursor::visible() {
    return State().visible;
}

void Cursor::visible(bool value) {
    CursorState& s = State();
    if (value == s.visible) return;
    s.visible = value;
    if (VideoUp()) SDL_ShowCursor(value ? SDL_ENABLE : SDL_DISABLE);
}

CursorLockMode Cursor::lockState() {
    return State().lock;
}

void Cursor::lockState(CursorLockMode value) {
    CursorState& s = State();
    if (value == s.lock) return;
    s.lock = value;
    ApplyLock();
}

void Cursor::Shutdown() {
    CursorState& s = State();
    if (s.image && VideoUp()) SDL_SetCursor(SDL_GetDefaultCursor());
    // The assignment frees the image and restores the defaults, including both logged flags, so
    // later problems are logged again.
    s = CursorState{};
}

} // namespace engine
