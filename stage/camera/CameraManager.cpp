#include "stage/camera/CameraManager.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {
namespace {

engine::Camera* CameraOfChild(const engine::SceneObject* parent, size_t index) {
    const engine::SceneObject* child = parent ? parent->GetChild(index) : nullptr;
    return child ? child->GetComponent<engine::Camera>() : nullptr;
}

} // namespace

void CameraManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    engine::Camera* main = engine::Camera::main();
    cam = engine::Ref<engine::Camera>(main);
    if (!main) {
        engine::Log::Warning("CameraManager: the scene has no main camera; camera moves do nothing");
    } else {
        engine::SceneObject* root = main->owner().parent();
        camRoot = engine::Ref<engine::Transform>(root ? &root->transform() : nullptr);
        captureCamBG = engine::Ref<engine::Camera>(CameraOfChild(root, 1));
        captureCamUI = engine::Ref<engine::Camera>(CameraOfChild(root, 2));
        captureCamnull = engine::Ref<engine::Camera>(CameraOfChild(root, 3));
        bgcam = engine::Ref<engine::Camera>(CameraOfChild(&main->owner(), 1));
    }
    OpenModule();
}

} // namespace game
