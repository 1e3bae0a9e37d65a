#include "stage/camera/MouseMove.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/input/GravitySensor.h"
#include "engine/scene/Transform.h"

namespace game {

void MouseMove::Awake() {
    engine::GravitySensor::Enable();
}

void MouseMove::Update() {
    if (!move_switch) return;
    const engine::Vec3 gravity = engine::GravitySensor::gravity();
    const engine::Vec2 screen = engine::Application::screenSize();
    transform().localPosition({std::clamp(20.0f * gravity.x, 0.0f, screen.x) * level,
                               std::clamp(-20.0f * gravity.y, 0.0f, screen.y) * level, 0.0f});
}

} // namespace game
