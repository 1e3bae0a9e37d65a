#include "engine/input/Input.h"

// FIXME: device state is not kept yet; every query reads as idle.
namespace engine {
void Input::BeginFrame() {}
void Input::HandleEvent(const SDL_Event&) {}
void Input::Shutdown() {}
bool Input::GetKey(int32_t) { return false; }
bool Input::GetKeyDown(int32_t) { return false; }
bool Input::GetKeyUp(int32_t) { return false; }
bool Input::anyKeyDown() { return false; }
const char* Input::KeyName(int32_t) { return ""; }
Vec2 Input::mousePosition() { return {}; }
bool Input::GetMouseButton(int) { return false; }
bool Input::GetMouseButtonDown(int) { return false; }
bool Input::GetMouseButtonUp(int) { return false; }
Vec2 Input::mouseScrollDelta() { return {}; }
bool Input::mousePresent() { return false; }
int Input::touchCount() { return 0; }
const Input::Touch* Input::GetTouch(int) { return nullptr; }
float Input::pinchDistance() { return 0; }
float Input::pinchDelta() { return 0; }
void Input::InjectKey(int32_t, bool) {}
void Input::InjectMouseMove(Vec2) {}
void Input::InjectMouseButton(int, bool) {}
void Input::InjectWheel(Vec2) {}
} // namespace engine
