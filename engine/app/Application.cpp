#include "engine/app/Application.h"

#include <SDL.h>

#include "engine/app/Time.h"
#include "engine/assets/EngineComponents.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/BehaviourRunner.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool Application::initialized() {
    return s_initialized;
}

bool Application::Init(const AppConfig& config) {
    s_config = config;
    s_quitRequested = false;
    s_width = config.width;
    s_height = config.height;
    Time::Reset();
    if (config.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // A hidden offscreen window never has focus; pads (virtual ones in tests and play scripts) must
        // still reach the game.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_SetHint("SDL_AUDIODRIVER", "dummy");
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    RegisterEngineComponents(); // templates can name every engine widget from the start
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER;
    if (config.video) flags |= SDL_INIT_VIDEO;
    if (SDL_Init(flags) != 0) {
        Log::Error(std::string("Application: SDL could not start: ") + SDL_GetError());
        return false;
    }
    if (config.video) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        Uint32 windowFlags = SDL_WINDOW_OPENGL | (config.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
        s_window = SDL_CreateWindow(config.name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                    config.height, windowFlags);
        if (!s_window) {
            Log::Error(std::string("Application: no window: ") + SDL_GetError());
            SDL_Quit();
            return false;
        }
        s_glContext = SDL_GL_CreateContext(s_window);
        if (!s_glContext) {
            Log::Error(std::string("Application: no OpenGL ES 3 context: ") + SDL_GetError());
            SDL_DestroyWindow(s_window);
            s_window = nullptr;
            SDL_Quit();
            return false;
        }
        SDL_GL_SetSwapInterval(config.headless ? 0 : 1);
        SDL_GL_GetDrawableSize(s_window, &s_width, &s_height);
        if (!Renderer::Init(s_width, s_height)) {
            Shutdown();
            return false;
        }
    }
    if (config.audio) AudioEngine::Init(); // runs mute (with a warning) when no device opens
    s_lastCounter = SDL_GetPerformanceCounter();
    s_initialized = true;
    return true;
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
    if (s_window) Renderer::Shutdown();
    if (s_glContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(s_glContext));
    if (s_window) SDL_DestroyWindow(s_window);
    s_glContext = nullptr;
    s_window = nullptr;
    SDL_Quit();
    s_initialized = false;
}

void Application::SetScreenSize(int width, int height) {
    s_width = width;
    s_height = height;
    if (s_window) Renderer::Resize(width, height);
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
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                s_focus = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                onFocusChanged.Invoke(s_focus);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && s_window) {
                int w = 0, h = 0;
                SDL_GL_GetDrawableSize(s_window, &w, &h);
                SetScreenSize(w, h);
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                onPause.Invoke(true);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                onPause.Invoke(false);
            }
            break;
        default:
            break;
        }
        Input::HandleEvent(e);
    }
}

void Application::RunFrame() {
    double step = s_config.fixedStep;
    if (!s_config.headless) {
        const uint64_t now = SDL_GetPerformanceCounter();
        step = static_cast<double>(now - s_lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
        s_lastCounter = now;
    }
    Time::BeginFrame(step);
    Input::BeginFrame();
    if (s_initialized) PumpEvents();
    EventSystem::ProcessFrame();
    BehaviourRunner::RunStarts();
    BehaviourRunner::RunUpdates();
    Routines::Tick();
    Tweens::Tick();
    BehaviourRunner::RunLateUpdates();
    SceneObject::FlushDestroys();
    SceneManager::ProcessLoads();
    AudioEngine::Update();
    if (s_window) {
        Renderer::DrawFrame();
        onFrameDrawn.Invoke();
        SDL_GL_SwapWindow(s_window);
    }
}

void Application::Run(int64_t maxFrames) {
    for (int64_t n = 0; !s_quitRequested && (maxFrames < 0 || n < maxFrames); ++n)
        RunFrame();
}

} // namespace engine
