#pragma once
#include <algorithm>
#include <functional>
#include <string>

#include "engine/app/FrameLimiter.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

struct SDL_Window;

namespace engine {

struct AppConfig {
    std::string name;      // the application's name: the window title and the per-user folder's name
    bool headless = false; // offscreen video, dummy audio, fixed step, no vsync, no sleeping
    bool video = true;     // false: no window or GL context at all (logic-only tests)
    // Headless only: the window and GL context are made when something first needs them (a frame drawn
    // for a reader, a render target, a readback) instead of at Init. A run that never draws never loads
    // the driver, which is most of a headless run's memory.
    bool contextOnDemand = false;
    bool audio = true;
    int width = 1920;
    int height = 1080;
    double fixedStep = 1.0 / 60.0; // the step of a headless frame
};

// What a windowed run paces its frames by. Tests inject their own; an empty member uses the real one.
struct FrameClock {
    std::function<double()> now;              // seconds of a steady clock
    std::function<void(double)> sleep;        // sleeps that many seconds
    std::function<void(double)> waitForInput; // returns at the next input event, or after that many seconds
};

// The frame loop. One frame, in this order (RunFrame):
//   pacing → events → input state → pointer dispatch → Start → Update → routines → tweens → LateUpdate
//   → deferred destroys → scene loads → audio → draw → present
// Headless runs step fixedStep, never sleep, and draw only when a reader of the frame listens to
// onFrameDrawn (screenshots and captures draw for themselves); the canvases are laid out either way, so
// the game's logic is the same whether a frame draws or not.
// Windowed runs step by the real clock:
// - Pacing: the frame limiter sleeps to each frame's deadline (targetFrameRate, 60 by default). While
//   nothing needs a frame (the last frame drew nothing, no tween plays, no routine waits for frames or a
//   condition, no key or button is held, no scene loads, nobody called KeepAwake), the loop waits on
//   input instead, until the next routine's timed wait ends or a WakeWithin falls due, and at most
//   kIdleWakeInterval.
// - Unchanged frames: a frame draws and swaps only when Redraw's version moved since the last presented
//   frame, or the window was exposed or resized. A minimised or hidden window draws nothing; its clock,
//   sound and logic go on.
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
    // Whether the run draws: a window, or one to be made on demand.
    static bool hasVideo() { return s_window != nullptr || s_windowDeferred; }
    static SDL_Window* window() { return s_window; }
    static Vec2 screenSize() { return {static_cast<float>(s_width), static_cast<float>(s_height)}; }
    static void SetScreenSize(int width, int height); // window size, or the offscreen size headless
    // Draws at this size, scaled to the window (the mouse maps with it); (0, 0): the window's size.
    static void SetRenderSize(int width, int height);
    static bool hasFocus() { return s_focus; }

    // Frames per second a windowed run aims for (0: the display's vsync alone). Headless runs keep their
    // fixed step and only report it.
    static void SetTargetFrameRate(int fps) { s_limiter.targetFrameRate(fps); }
    static int targetFrameRate() { return s_limiter.targetFrameRate(); }
    // The longest a windowed run waits on input with nothing to do: below Time::kMaximumDelta, so an
    // idle frame's step is never clamped and the game's clock keeps the wall clock's time.
    static constexpr double kIdleWakeInterval = 0.25;
    // The next frame runs without waiting on input (a behaviour animating in Update calls it each frame).
    static void KeepAwake() { s_keepAwake = true; }
    // A frame is wanted again within `seconds` of this one's start, though the next may wait on input
    // until then (an effect that changes a few times a second).
    static void WakeWithin(double seconds) { s_wakeWithin = std::min(s_wakeWithin, std::max(0.0, seconds)); }
    // Frames drawn and presented since Init (unchanged frames are not).
    static int64_t framesPresented() { return s_framesPresented; }
    // Whether the display may dim or sleep while the game runs (off unless allowed).
    static void SetScreenSleep(bool allowed);
    static bool screenSleep() { return s_screenSleep; }
    // Tests: pace by this clock instead of the real one (an empty clock restores the real one).
    static void SetFrameClock(FrameClock clock) { s_clock = std::move(clock); }

    // Notifications.
    static inline Event<> onQuitting;         // once, before shut-down
    static inline Event<bool> onFocusChanged; // true: focus gained
    static inline Event<bool> onPause;        // true: sent to the background; false: back
    static inline Event<> onFrameDrawn;       // after draw, before present (screenshots)

private:
    static void PumpEvents();
    static void HandleWindowEvent(uint8_t event);
    static double PaceFrame();
    static bool NeedsFrame();
    static void PresentFrame();
    static bool WantsDraw();
    static double Now();
    static bool OpenWindow(); // window, GL context and renderer, at the window's size; false (logged)
    static bool OpenWindowOnDemand();
    static void ReleaseWindow();
    static void ReleaseSdl();
    static inline AppConfig s_config;
    static inline SDL_Window* s_window = nullptr;
    static inline void* s_glContext = nullptr;
    static inline bool s_windowDeferred = false; // contextOnDemand, and the window not made yet
    static inline bool s_initialized = false;
    static inline bool s_quitRequested = false;
    static inline bool s_focus = true;
    static inline int s_width = 0;
    static inline int s_height = 0;
    static inline int s_windowWidth = 0; // the drawable, or the offscreen size
    static inline int s_windowHeight = 0;
    static inline int s_renderWidth = 0; // 0: the window's size
    static inline int s_renderHeight = 0;
    static inline FrameLimiter s_limiter;
    static inline FrameClock s_clock;
    static inline double s_frameStart = 0;
    static inline bool s_keepAwake = false;
    static inline double s_wakeWithin = kIdleWakeInterval;
    static inline bool s_drewLastFrame = false;
    static inline bool s_exposed = true; // the first frame always draws
    static inline bool s_hidden = false;
    static inline bool s_screenSleep = false;
    static inline uint64_t s_presentedVersion = 0;
    static inline uint64_t s_laidOutVersion = 0;
    static inline int64_t s_framesPresented = 0;
};

} // namespace engine
