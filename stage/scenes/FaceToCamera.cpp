/*
 * Each frame turns the level offset from the main camera to this object into a world yaw, clearing
 * pitch and roll; an offset of 3 along +x gives 90 degrees.
 */
#include "stage/scenes/FaceToCamera.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

void FaceToCamera::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Transform& t = owner().transform();
    engine::Vec3 away = t.position() - camera->owner().transform().position();
    away.y = 0;
    if (away.Length() < 1e-6f) return;
    const float yaw = std::atan2(away.x, away.z) * 57.29578f;
    t.rotation(engine::Quat::Euler(0, yaw, 0));
}

} // namespace game
