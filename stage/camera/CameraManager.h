#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/modules/ModuleManagerBase.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace game {

// The camera rig: the main camera, its parent (the rig that choice moves glide), the capture cameras
// on the rig's children 1 to 3 and the background camera on the main camera's child 1. A rig with
// fewer children leaves those cameras empty.
// FIXME: Init finds the rig; the script's camera moves are remembered but not played yet.
class CameraManager : public ModuleManagerBase<CameraManager> {
public:
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> camRoot;
    engine::Ref<engine::Camera> captureCamBG;
    engine::Ref<engine::Camera> captureCamUI;
    engine::Ref<engine::Camera> captureCamnull;
    engine::Ref<engine::Camera> bgcam;
    std::string saveFunc;
    std::string saveParam;
    bool wiggleState = false;
    engine::RoutineHandle ie_Wiggle;

    void Init(ModuleType type) override;

    // FIXME: the camera does not move yet.
    void CameraMove(const std::string& func, const std::string& param) { saveFunc = func, saveParam = param; }
    void CameraStopMove() {}
    void CameraReset(bool tween) { (void)tween; }
};

} // namespace game
