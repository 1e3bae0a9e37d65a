#pragma once

namespace engine {

// The drawing size and the window mode, as the player's settings ask for them.
// - Headless (or without a window) the size is the offscreen size, and full screen is only kept.
// - In a window, full screen fills the desktop; otherwise the window takes the asked size.
// - keepWindowed (a run started with an explicit size) never goes full screen.
class Screen {
public:
    static void SetResolution(int width, int height, bool fullScreen);
    static bool fullScreen() { return s_fullScreen; }
    static bool keepWindowed() { return s_keepWindowed; }
    static void keepWindowed(bool value) { s_keepWindowed = value; }

private:
    static inline bool s_fullScreen = false;
    static inline bool s_keepWindowed = false;
};

} // namespace engine
