/*
 * Moves among the scene's views under fades, with two hub routines for the way back and the rush.
 * The rush leaves an endless tween on the camera, which lives outside this object, so leaving the
 * view does not stop it; the ResetCameraShake hook does.
 */
#include "stage/scenes/BGEventTrigger210.h"

#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "stage/camera/CameraManager.h"

namespace game {

BGEventTrigger210::BGEventTrigger210() {
    RegisterMethod("Back", [this] { StartOnHub(IE_Back()); });
    for (int n = 1; n <= 3; ++n)
        RegisterMethod("Location" + std::to_string(n), [this, n] { Location(n, true); });
    RegisterMethod("Rush", [this] { StartOnHub(IE_Rush()); });
    // Has no light of its own: with false the lights stay as the previous hook left them.
    RegisterMethod("Location4", [this] { Location(4, false); });
    RegisterState("None", "None");
    // Captures nothing, since the tween is found through the camera root and not through this
    // scene.
    RegisterMethod("ResetCameraShake", [] {
        if (engine::Transform* root = CameraManager::HasInstance() ? CameraManager::Instance().cameraRoot() : nullptr)
            engine::Tweens::Kill(*root);
    });
}

void BGEventTrigger210::ReadFields(const engine::TemplateFields& f) {
    BackGroundEvent::ReadFields(f);
    f.BindList("lights", lights);
    f.Bind("monster", monster);
}

void BGEventTrigger210::Location(int n, bool light) {
    const engine::Ref<BGEventTrigger210> self(this);
    L(500, [self, n, light] {
        BGEventTrigger210* scene = self.Get();
        if (!scene) return;
        // Takes away the monster that a rush may have left on screen.
        SetActive(scene->monster, false);
        scene->PlayAnima("BG_210_Location" + std::to_string(n));
        if (light) Lights(scene->lights, n - 1);
    });
}

engine::Routine BGEventTrigger210::IE_Back() {
    const engine::Ref<BGEventTrigger210> self(this);
    // The lights stay out for the 2.0 s pause and the 1.5 s of the Back animation; Location(3)
    // then brings up lights[2] under its fade.
    LightsOff(lights);
    co_await engine::WaitSeconds(2.0);
    if (BGEventTrigger210* scene = self.Get()) scene->PlayAnima("BG_210_Back");
    co_await engine::WaitSeconds(1.5);
    if (BGEventTrigger210* scene = self.Get()) scene->Location(3, true);
}

// The drowned rush in: the camera bounces back and forth until its tweens are killed.
engine::Routine BGEventTrigger210::IE_Rush() {
    const engine::Ref<BGEventTrigger210> self(this);
    L(1000, [self] {
        BGEventTrigger210* scene = self.Get();
        if (!scene) return;
        SetActive(scene->monster, true);
        scene->PlayAnima("BG_210_Rush");
    });
    co_await engine::WaitSeconds(0.5);
    // A loop count of -1 repeats without end, and Yoyo plays every other pass backwards, so the
    // camera returns instead of drifting.
    if (engine::Tween* jump = Jump(0.1f, 3, 1.0f)) jump->SetLoops(-1, engine::LoopType::Yoyo);
}

} // namespace game
