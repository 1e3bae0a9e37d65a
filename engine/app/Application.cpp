#include "engine/app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/app/FixedStep.h"
#include "engine/app/Time.h"
#include "engine/assets/EngineComponents.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/input/Controllers.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/BehaviourRunner.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool Application::initialized() {
    return s_initialized;
}

namespace {

// Offscreen video and dummy audio; a hidden offscreen window never has focus, so pads (virtual ones in
// tests and play scripts) must reach the game in the background.
void SetHeadlessHints() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint("SDL_AUDIODRIVER", "dummy");
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

bool StartSdl(bool video) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without a GPU the frames are drawn by the software rasterizer, whose every thread costs CPU on every
    // frame drawn, however small the redrawn rect: with one thread per core a skip through a 300-line
    // scene took three times the CPU of none, two threads a third more, one thread 3 % more. None (the
    // rasterizer on the game's own thread) costs least, and loses no frame rate: the swap waits for the
    // finished frame either way. The player's own setting wins; a GPU driver ignores it.
    setenv("LP_NUM_THREADS", "0", 0);
    Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER;
    if (video) flags |= SDL_INIT_VIDEO;
    if (SDL_Init(flags) == 0) return true;
    Log::Error(std::string("Application: SDL could not start: ") + SDL_GetError());
    return false;
}

void SetGlAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

} // namespace

bool Application::Init(const AppConfig& config) {
    s_config = config;
    s_quitRequested = false;
    s_width = s_windowWidth = config.width;
    s_height = s_windowHeight = config.height;
    s_renderWidth = s_renderHeight = 0;
    s_keepAwake = s_drewLastFrame = s_hidden = false;
    s_wakeWithin = kIdleWakeInterval;
    s_exposed = true;
    s_presentedVersion = s_laidOutVersion = 0;
    s_framesPresented = 0;
    Time::Reset();
    FixedStep::Reset();
    if (config.headless) SetHeadlessHints();
    RegisterEngineComponents(); // templates can name every engine widget from the start
    if (!StartSdl(config.video)) return false;
    s_windowDeferred = config.video && config.headless && config.contextOnDemand;
    Renderer::SetContextMaker(s_windowDeferred ? OpenWindowOnDemand : nullptr);
    if (config.video && !s_windowDeferred && !OpenWindow()) {
        ReleaseSdl();
        return false;
    }
    if (config.audio) AudioEngine::Init(); // runs mute (with a warning) when no device opens
    s_frameStart = Now();
    s_initialized = true;
    return true;
}

bool Application::OpenWindow() {
    const AppConfig& config = s_config;
    SetGlAttributes();
    Uint32 windowFlags = SDL_WINDOW_OPENGL | (config.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    s_window = SDL_CreateWindow(config.name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s_windowWidth,
                                s_windowHeight, windowFlags);
    if (!s_window) {
        Log::Error(std::string("Application: no window: ") + SDL_GetError());
        return false;
    }
    s_glContext = SDL_GL_CreateContext(s_window);
    if (!s_glContext) {
        Log::Error(std::string("Application: no OpenGL ES 3 context: ") + SDL_GetError());
        return false;
    }
    // Vsync where the driver honours it; the frame limiter paces where it does not.
    SDL_GL_SetSwapInterval(config.headless ? 0 : 1);
    if (s_screenSleep) SDL_EnableScreenSaver();
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(s_window, &drawableWidth, &drawableHeight);
    if (!Renderer::Init(s_width, s_height)) return false;
    // The screen takes the drawable's size (a render size set before the window existed still holds).
    SetScreenSize(drawableWidth, drawableHeight);
    // A window whose swap keeps the back buffer redraws only what changed; elsewhere frames draw whole.
    // Headless frames are drawn whole (for a reader), whatever an earlier window in this process found.
    Renderer::SetPartialRedraw(false);
    if (!config.headless) {
        Renderer::SetPartialRedraw(Renderer::SwapKeepsFrame([] { SDL_GL_SwapWindow(s_window); }));
        Log::Info(Renderer::partialRedraw() ? "Application: the swap keeps the frame; redrawing only what changed"
                                            : "Application: the swap does not keep the frame; drawing frames whole");
    }
    return true;
}

// Made the first time something needs GL (Renderer::EnsureContext). A failure is logged and leaves the
// run without video, as a failure at Init would have; the frames' logic goes on either way.
bool Application::OpenWindowOnDemand() {
    if (!s_windowDeferred) return s_window != nullptr;
    s_windowDeferred = false;
    Log::Info("Application: making the window and GL context for a reader");
    if (OpenWindow()) return true;
    ReleaseWindow();
    return false;
}

// The renderer, the GL context, then the window; each part that was never made is skipped.
void Application::ReleaseWindow() {
    if (s_window) Renderer::Shutdown();
    if (s_glContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(s_glContext));
    if (s_window) SDL_DestroyWindow(s_window);
    s_glContext = nullptr;
    s_window = nullptr;
}

// The one way out of SDL: the window and what draws in it, then SDL itself.
void Application::ReleaseSdl() {
    Renderer::SetContextMaker(nullptr);
    s_windowDeferred = false;
    ReleaseWindow();
    SDL_Quit();
}

void Application::Shutdown() {
    if (!s_initialized && !s_window) return;
    onQuitting.Invoke();
    SceneManager::Shutdown();
    Routines::Clear();
    Tweens::KillAll(false);
    BehaviourRunner::Clear();
    EventSystem::Reset();
    AudioEngine::Shutdown();
    Input::Shutdown();
    ReleaseSdl();
    s_initialized = false;
}

void Application::SetScreenSize(int width, int height) {
    s_windowWidth = width;
    s_windowHeight = height;
    const int w = s_renderWidth > 0 ? s_renderWidth : width;
    const int h = s_renderHeight > 0 ? s_renderHeight : height;
    if (w != s_width || h != s_height) Redraw::Mark();
    s_width = w;
    s_height = h;
    if (!s_window) return;
    Renderer::Resize(w, h);
    Renderer::SetWindowSize(width, height);
}

void Application::SetRenderSize(int width, int height) {
    const bool follow = width <= 0 || height <= 0;
    s_renderWidth = follow ? 0 : width;
    s_renderHeight = follow ? 0 : height;
    Redraw::Mark(); // the window shows the frame anew at its new scale
    SetScreenSize(s_windowWidth, s_windowHeight);
}

void Application::SetScreenSleep(bool allowed) {
    s_screenSleep = allowed;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return; // applied when video starts
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

double Application::Now() {
    if (s_clock.now) return s_clock.now();
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void Application::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            s_quitRequested = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            onPause.Invoke(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            onPause.Invoke(false);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e.window.event);
            break;
        default:
            break;
        }
        Input::HandleEvent(e);
    }
}

void Application::HandleWindowEvent(uint8_t event) {
    switch (event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        s_focus = event == SDL_WINDOWEVENT_FOCUS_GAINED;
        onFocusChanged.Invoke(s_focus);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (s_window) {
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(s_window, &w, &h);
            SetScreenSize(w, h);
        }
        s_exposed = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED: // the window system lost what the window showed
    case SDL_WINDOWEVENT_SHOWN:
        s_hidden = false;
        s_exposed = true;
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        s_hidden = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        s_hidden = true;
        onPause.Invoke(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        s_hidden = false;
        s_exposed = true;
        onPause.Invoke(false);
        break;
    default:
        break;
    }
}

// Whether the next frame must run on the limiter's schedule rather than wait on input.
bool Application::NeedsFrame() {
    if (s_keepAwake || s_drewLastFrame || Tweens::PlayingCount() > 0 || SceneManager::HasPendingLoad()) return true;
    if (Input::anyHeld()) return true; // code may poll a held key or button every frame
    const ControllerDevice& pad = Controllers::activeDevice();
    return pad.AnyButtonHeld() || pad.direction() != Vec2{};
}

// Sleeps until the next frame is due and returns the real time since the last one began.
double Application::PaceFrame() {
    const double now = Now();
    if (NeedsFrame()) {
        const double sleep = s_limiter.SleepBefore(now);
        if (sleep > 0) {
            if (s_clock.sleep)
                s_clock.sleep(sleep);
            else
                std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
        }
    } else {
        // Wake when the first timed wait ends, and often enough that no step is ever clamped.
        const double wake = s_frameStart + std::min(Routines::SecondsToNextWake(), s_wakeWithin);
        if (wake > now) {
            if (s_clock.waitForInput)
                s_clock.waitForInput(wake - now);
            else
                SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil((wake - now) * 1000.0)));
        }
    }
    s_keepAwake = false;
    s_wakeWithin = kIdleWakeInterval;
    const double start = Now();
    const double step = start - s_frameStart;
    s_frameStart = start;
    return step;
}

bool Application::WantsDraw() {
    if (s_config.headless) return !onFrameDrawn.empty();
    if (s_hidden) return false;
    return s_exposed || Redraw::version() != s_presentedVersion;
}

void Application::PresentFrame() {
    s_drewLastFrame = false;
    if (!hasVideo()) return;
    if (!WantsDraw() || !Renderer::EnsureContext()) {
        // The logic reads laid-out rects (clicks, sizes) whether or not the frame draws.
        if (Redraw::version() != s_laidOutVersion) Canvas::UpdateAllLayouts(screenSize());
        s_laidOutVersion = Redraw::version();
        return;
    }
    if (s_exposed) Renderer::InvalidateScreen();
    if (!Renderer::DrawFrame()) {
        // What would draw is what the screen shows already.
        s_presentedVersion = s_laidOutVersion = Redraw::version();
        return;
    }
    onFrameDrawn.Invoke();
    SDL_GL_SwapWindow(s_window);
    if (s_config.headless) Renderer::Finish();
    // Read after drawing: glyphs added to the atlas while drawing are on this frame already.
    s_presentedVersion = s_laidOutVersion = Redraw::version();
    s_exposed = false;
    s_drewLastFrame = true;
    ++s_framesPresented;
}

void Application::RunFrame() {
    Time::BeginFrame(s_config.headless ? s_config.fixedStep : PaceFrame());
    Input::BeginFrame();
    if (s_initialized) PumpEvents();
    EventSystem::ProcessFrame();
    BehaviourRunner::RunStarts();
    FixedStep::Advance(Time::deltaTime());
    BehaviourRunner::RunUpdates();
    Routines::Tick();
    Tweens::Tick();
    BehaviourRunner::RunLateUpdates();
    SceneObject::FlushDestroys();
    SceneManager::ProcessLoads();
    AudioEngine::Update();
    PresentFrame();
}

void Application::Run(int64_t maxFrames) {
    for (int64_t n = 0; !s_quitRequested && (maxFrames < 0 || n < maxFrames); ++n)
        RunFrame();
}

} // namespace engine
