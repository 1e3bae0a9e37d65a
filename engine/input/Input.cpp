#include "engine/input/Input.h"

namespace engine {
void Input::BeginFrame() {}
void Input::HandleEvent(const SDL_Event&) {}
void Input::Shutdown() {}
} // namespace engine
