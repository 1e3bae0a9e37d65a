#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

struct SDL_Window;

namespace engine {

struct AppConfig {
    std::string name;      // the application's name: the window title and the per-user folder's name
    bool headless = false; // offscreen video, dummy audio, fixed step, no vsync, no sleeping
    bool video = true;     // false: no window or GL context at all (logic-only tests)
    bool audio = true;
    int width = 1920;
    int height = 1080;
    double fixedStep = 1.0 / 60.0; // the step of a headless frame
};

// The frame loop. One frame, in this order (RunFrame):
//   events → input state → pointer dispatch → Start → Update → routines → tweens → LateUpdate
//   → deferred destroys → scene loads → audio → draw → present
// Windowed runs step by the real clock and wait for vsync; headless runs step fixedStep and never sleep.
class Application {
public:
    [[nodiscard]] static bool Init(const AppConfig& config); // false (logged) if a window or GL context fails
    static void Shutdown();
    static bool initialized();

    // Runs frames until Quit() or until `maxFrames` frames have run (negative: no limit).
    static void Run(int64_t maxFrames = -1);
    static void RunFrame();
    static void Quit() { s_quitRequested = true; }
    static bool quitRequested() { return s_quitRequested; }

    static const AppConfig& config() { return s_config; }
    static bool headless() { return s_config.headless; }
    static bool hasVideo() { return s_window != nullptr; }
    static SDL_Window* window() { return s_window; }
    static Vec2 screenSize() { return {static_cast<float>(s_width), static_cast<float>(s_height)}; }
    static void SetScreenSize(int width, int height); // window size, or the offscreen size headless
    static bool hasFocus() { return s_focus; }

    // Frames per second a windowed run aims for (0: the display's vsync alone). Headless runs keep their
    // fixed step and only report it.
    static void SetTargetFrameRate(int fps) { s_targetFrameRate = fps < 0 ? 0 : fps; }
    static int targetFrameRate() { return s_targetFrameRate; }

    // Notifications.
    static inline Event<> onQuitting;         // once, before shut-down
    static inline Event<bool> onFocusChanged; // true: focus gained
    static inline Event<bool> onPause;        // true: sent to the background; false: back
    static inline Event<> onFrameDrawn;       // after draw, before present (screenshots)

private:
    static void PumpEvents();
    static inline AppConfig s_config;
    static inline SDL_Window* s_window = nullptr;
    static inline void* s_glContext = nullptr;
    static inline bool s_initialized = false;
    static inline bool s_quitRequested = false;
    static inline bool s_focus = true;
    static inline int s_width = 0;
    static inline int s_height = 0;
    static inline uint64_t s_lastCounter = 0;
    static inline int s_targetFrameRate = 60;
};

} // namespace engine
