#pragma once

namespace engine {

// The drawing size and the window mode, as the player's settings ask for them.
// - Headless (or without a window) the size is the offscreen size, and full screen is only kept.
// - In a window the game draws at the asked size, scaled to the whole window or the desktop in full
//   screen (the pointer maps with it); the window keeps its own size.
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
