#pragma once
#include <functional>
#include <random>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/modules/ModuleManagerBase.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace game {

class MouseMove;

// The camera rig that films the stage.
// - The rig: a topmost camera root (the script's shakes, moves, stop and reset act on it) above camRoot
//   (the main camera's parent, which choices glide), the capture cameras on camRoot's children 1 to 3,
//   and the background camera bgcam on the main camera's child 1. The stage is a world-space canvas
//   that only bgcam films, so moving the rig moves the stage and not the chat box.
// - CameraMove: "shake" (ms, or strength-ms), "move" (x-y-z-rx-ry-rz-ms; a part with "R" is negated),
//   "wiggle" (freq-amp, remembered for saves until a stop or reset). Bad parameters are logged and do nothing.
// - The wiggle drifts the main camera about while wiggleState holds, checking it every step; once it
//   drops, the camera eases home within 0.7 s. It holds still while the engine's time scale is 0 or
//   play is not enabled, and gives the tilt parallax back when it ends.
// - A rig with fewer children leaves those cameras empty; every operation then does nothing.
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

    void CameraMove(const std::string& func, const std::string& param);
    void CameraStopMove();
    void CameraReset(bool isTween);
    // Glides camRoot toward bind point child `point` of the stage, then runs action; without that bind
    // point the action runs at once. A glide that is cut short runs its action too, where it stopped.
    void CameraMoveAction(int point, std::function<void()> action);
    void CameraMoveAction(engine::Vec3 targetpos, std::function<void()> action);
    void CameraResetAction(float time, std::function<void()> action);
    void Wiggle(float freq, float amp);
    // The tilt parallax strength the current background asks for.
    void SetParallaxLevel(float level);

    // The topmost object above the main camera, or nullptr without a rig.
    engine::Transform* cameraRoot() const;
    // What a play check reads: the remembered command and its parameter ("wiggle,3-1"), or "".
    std::string RememberedMove() const { return saveFunc.empty() ? "" : saveFunc + "," + saveParam; }

private:
    engine::Routine IE_Wiggle(float freq, float amp);
    void Shake(float seconds, float strength);
    void Move(const std::string& param);
    void Glide(engine::Vec3 target, float seconds, std::function<void()> action);
    void SetParallax(bool on);

    engine::Ref<engine::Transform> m_cameraRoot;
    engine::Ref<MouseMove> m_mouseMove;
    std::mt19937 m_random{20261229u};
};

} // namespace game
