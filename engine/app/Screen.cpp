/*
 * Applies a requested drawing size and window mode, either straight to the screen size when no
 * window is used or through SDL and the render size.
 */
#include "engine/app/Screen.h"

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace engine {

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen: refused a drawing size of " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    s_fullScreen = fullScreen && !s_keepWindowed;
    SDL_Window* window = Application::window();
    if (Application::headless() || !window) {
        Application::SetScreenSize(width, height);
        return;
    }
    // The desktop flag contains the plain full-screen bit, so the whole mask is compared; a bare
    // non-zero test would also accept exclusive full screen.
    const bool isFull = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (isFull != s_fullScreen &&
        SDL_SetWindowFullscreen(window, s_fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Screen: cannot change the window mode: ") + SDL_GetError());
    // Read after the mode switch, which can change it.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    if (w > 0 && h > 0) Application::SetScreenSize(w, h);
    Application::SetRenderSize(width, height);
}

} // namespace engine
