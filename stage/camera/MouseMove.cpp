/*
 * Moves the owner each frame by the gravity reading, or by the pointer when followMouse is set and
 * no sensor is available, after Awake has switched the sensor on.
 */
#include "stage/camera/MouseMove.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/input/GravitySensor.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"

namespace game {

void MouseMove::Awake() {
    engine::GravitySensor::Enable();
}

void MouseMove::Update() {
    if (!move_switch) return;
    const engine::Vec2 screen = engine::Application::screenSize();
    if (followMouse && !engine::GravitySensor::available()) {
        const engine::Vec2 mouse = engine::Input::mousePosition();
        // Clamping first stops a pointer beyond the window from pushing further than its edge: on
        // a screen 1280 wide x stays within ±640, so the offset stays within ±6.4 × level.
        const float x = std::clamp(mouse.x, 0.0f, screen.x) - screen.x * 0.5f;
        const float y = std::clamp(mouse.y, 0.0f, screen.y) - screen.y * 0.5f;
        transform().localPosition({x * 0.01f * level, y * 0.01f * level, 0.0f});
        return;
    }
    const engine::Vec3 gravity = engine::GravitySensor::gravity();
    transform().localPosition({std::clamp(20.0f * gravity.x, 0.0f, screen.x) * level,
                               std::clamp(-20.0f * gravity.y, 0.0f, screen.y) * level, 0.0f});
}

} // namespace game
