/*
 * Registers the hooks of the stair scene; the climbs and the descent play an animation and start a
 * shared camera routine on the hub. Both that routine and the delayed callback can outlast this
 * object, so they keep references taken beforehand and test them after waiting.
 */
#include "stage/scenes/BGEventTrigger202.h"

#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "stage/camera/CameraManager.h"

namespace game {

BGEventTrigger202::BGEventTrigger202() {
    RegisterState("Reset", "Reset");
    RegisterMethod("GoUp", [this] {
        PlayAnima("BG_202_Up");
        StartOnHub(CameraShake(false, 1.5f, nullptr));
    });
    RegisterMethod("GoUpForth", [this] {
        PlayAnima("BG_202_UpForth");
        StartOnHub(CameraShake(true, 1.5f, nullptr));
    });
    RegisterMethod("LookDoor", [this] {
        // Copied now because the callback runs later, when this object may be gone; the floor is
        // then still shown.
        const engine::Ref<engine::SceneObject> floor = forthFloor;
        const engine::Ref<BGEventTrigger202> self(this);
        L(500, [self, floor] {
            if (BGEventTrigger202* scene = self.Get()) scene->PlayAnima("BG_202_LookDoor");
            SetActive(floor, true);
        });
    });
    RegisterMethod("LookBroken", [this] {
        SetActive(forthFloor, true);
        PlayAnima("BG_202_ShowBroken");
    });
    RegisterMethod("GoRoof", [this] {
        PlayAnima("BG_202_GoRoof");
        // A time of 0 skips the opening wait: black starts at 0.7 s and the return comes at 1.6 s,
        // against 2.2 s and 3.1 s for the stairs.
        StartOnHub(CameraShake(false, 0.0f, nullptr));
    });
    RegisterMethod("GoDown", [this] {
        PlayAnima("BG_202_Down");
        StartOnHub(CameraShake(false, 1.5f, nullptr));
    });
}

void BGEventTrigger202::ReadFields(const engine::TemplateFields& f) {
    BackGroundEvent::ReadFields(f);
    f.Bind("forthFloor", forthFloor);
}

engine::Routine BGEventTrigger202::CameraShake(bool forth, float time, std::function<void()> action) {
    // The routine runs on the hub: the template may be gone by the time it wakes.
    const engine::Ref<BGEventTrigger202> self(this);
    const engine::Ref<engine::SceneObject> floor = forthFloor;
    if (time != 0) co_await engine::WaitSeconds(1.5);
    Jump(1, 5, 1.5f, {0, 15, 0});
    co_await engine::WaitSeconds(0.7);
    Mask(1, "000000FF", 700);
    // Together the two waits last 1.6 s, longer than the 1.5 s jump, so the bounce is over before
    // the camera root is put home.
    co_await engine::WaitSeconds(0.9);
    // An action replaces the whole ending below: the mask, the camera and the floor are then left
    // to it.
    if (action) {
        action();
        co_return;
    }
    if (engine::Transform* root = CameraManager::HasInstance() ? CameraManager::Instance().cameraRoot() : nullptr)
        root->position({0, 0, 0});
    if (BGEventTrigger202* scene = self.Get())
        if (engine::SceneObject* first = scene->owner().GetChild(0)) first->transform().localPosition({0, 0, 0});
    // Cleared only after the camera root and the first child are back at zero, so the snap happens
    // behind the black.
    Mask(1, "00000000", 500);
    SetActive(floor, forth);
}

} // namespace game
