/*
 * Serves the wreck scene's hooks: plain animation states, locations under a fade, gunfire, camera
 * rushes, and the switching of a sphere and a door. The sphere and door hooks also write a number
 * to the chat stage, so the stage's value tells which of them ran last. Callbacks that wait for a
 * fade reach the scene through a reference and do nothing once it is gone.
 */
#include "stage/scenes/BGEventTrigger507.h"

#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "stage/chat/ChatManager.h"
#include "stage/presenter/UIChatExpression.h"

namespace game {

namespace {
constexpr int kHitSound = 608;
constexpr int kMissSound = 607;
} // namespace

BGEventTrigger507::BGEventTrigger507() {
    RegisterMethod("NULLListener", [] {});
    RegisterState("Reset", "BG_507_Reset");
    for (int n = 1; n <= 3; ++n)
        RegisterMethod("Location" + std::to_string(n), [this, n] { Location("BG_507_Location" + std::to_string(n)); });
    RegisterState("Rise", "BG_507_Rise");
    // 许念 stands on the deck of the wreck.
    RegisterState("ShowXuNian", "BG_507_ShowXuNian");
    // The hook is called by the name as spelled here, while the animation state it plays is
    // "BG_507_Location4".
    RegisterMethod("Locaion4", [this] { Location("BG_507_Location4"); });
    RegisterMethod("ShootTarget", [this] {
        PlayAnima("BG_507_ShootTarget");
        StartOnHub(Shots(kHitSound, 3, 0.2f));
    });
    RegisterMethod("ShootMiss", [this] {
        const engine::Ref<BGEventTrigger507> self(this);
        L(200, [self] {
            if (BGEventTrigger507* scene = self.Get()) scene->PlayAnima("BG_507_MissTarget");
        });
        // Started without waiting for the fade above, so the shots can be heard before the miss
        // animation begins.
        StartOnHub(Shots(kMissSound, 3, 0.2f));
    });
    RegisterMethod("Location5", [this] {
        const engine::Ref<BGEventTrigger507> self(this);
        L(500, [self] {
            BGEventTrigger507* scene = self.Get();
            if (!scene) return;
            // Only the first expression is used, and an empty list is allowed: the location then
            // just plays its animation.
            if (!scene->expressions.empty()) SetActive(scene->expressions[0], true);
            scene->PlayAnima("BG_507_Location5");
        });
    });
    RegisterMethod("Near1", [this] {
        ie_Jump = StartOnHub(IE_Rush());
        PlayAnima("BG_507_Near1");
    });
    RegisterMethod("Near2", [this] {
        // Near1's routine may still be in its 1.0 s wait; stopped here, it cannot set the parallax
        // in the middle of the new jump.
        engine::Routines::Stop(ie_Jump);
        ie_Jump = StartOnHub(IE_Rush());
        PlayAnima("BG_507_Near2");
    });
    RegisterState("Rotate", "BG_507_Rotate");
    RegisterState("Rotate2", "BG_507_Rotate2");
    RegisterState("Push", "BG_507_GoIn");
    RegisterMethod("Location6", [this] { Location("BG_507_Location6"); });
    // Sphere and door exclude each other when one is turned on, while the two DisActive hooks hide
    // just their own. The sphere is switched by its image alone and its object stays active; the
    // door is switched as a whole object.
    RegisterMethod("ActiveSphere", [this] {
        SetStage2(19);
        if (engine::Image* image = sphere.Get()) image->enabled(true);
        SetActive(door, false);
    });
    RegisterMethod("ActiveDoor", [this] {
        SetStage2(20);
        SetActive(door, true);
        if (engine::Image* image = sphere.Get()) image->enabled(false);
    });
    RegisterMethod("DisActiveSphere", [this] {
        SetStage2(21);
        if (engine::Image* image = sphere.Get()) image->enabled(false);
    });
    RegisterMethod("DisActiveDoor", [this] {
        SetStage2(22);
        SetActive(door, false);
    });
    RegisterMethod("Location7", [this] { Location("BG_507_Location7"); });
    RegisterMethod("Location8", [this] { Location("BG_507_Location8"); });
}

void BGEventTrigger507::ReadFields(const engine::TemplateFields& f) {
    BackGroundEvent::ReadFields(f);
    f.BindList("expressions", expressions);
    f.Bind("sphere", sphere);
    f.Bind("door", door);
}

void BGEventTrigger507::Location(const std::string& state) {
    const engine::Ref<BGEventTrigger507> self(this);
    // The state is copied into the callback: callers pass temporary strings, and the reference
    // would be dead by the time the fade runs it.
    L(500, [self, state] {
        if (BGEventTrigger507* scene = self.Get()) scene->PlayAnima(state);
    });
}

void BGEventTrigger507::SetStage2(int value) {
    // Without a chat manager or a stage the number is dropped silently, and the hook's visible
    // changes still happen.
    if (ChatManager::HasInstance())
        if (UIChatExpression* stage = ChatManager::Instance().uichatExpression.Get()) stage->eventid2 = value;
}

engine::Routine BGEventTrigger507::IE_Rush() {
    Jump(1, 3, 1.0f);
    // Waits out the 1.0 s jump, so the parallax changes only once the camera has landed.
    co_await engine::WaitSeconds(1.0);
    ParallaxLevel(0.02f);
}

} // namespace game
