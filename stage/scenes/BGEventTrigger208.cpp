/*
 * Drives the house scene through named hooks. Looks play at once, while the numbered locations go
 * through a fade whose callback swaps the visible objects and picks a light. The rush is a hub
 * routine that ends by going to location 1.
 */
#include "stage/scenes/BGEventTrigger208.h"

#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"

namespace game {

BGEventTrigger208::BGEventTrigger208() {
    RegisterMethod("Reset", [this] {
        PlayAnima("BG_208_Reset");
        // Takes effect at once, without a fade, and leaves the lights as they are.
        SetActive(door, true);
        SetActive(broken, false);
        SetActive(house, true);
        SetActive(people, true);
    });
    RegisterMethod("Near", [this] {
        PlayAnima("BG_208_Near");
        ParallaxLevel(0.0025f);
        LightsOff(lights);
    });
    RegisterMethod("SeeLeft", [this] {
        ParallaxLevel(0.0025f);
        PlayAnima("BG_208_SeeLeft");
    });
    RegisterMethod("SeeRight", [this] {
        ParallaxLevel(0.0025f);
        PlayAnima("BG_208_SeeRight");
    });
    RegisterMethod("Rush", [this] {
        PlayAnima("BG_208_Rush");
        StartOnHub(IE_Rush());
    });
    for (int n = 1; n <= 4; ++n)
        RegisterMethod("Location" + std::to_string(n), [this, n] { Location(n); });
}

void BGEventTrigger208::ReadFields(const engine::TemplateFields& f) {
    BackGroundEvent::ReadFields(f);
    f.Bind("door", door);
    f.Bind("broken", broken);
    f.Bind("house", house);
    f.Bind("people", people);
    f.BindList("lights", lights);
}

// Location 1 is the way in, the door still whole; the others are inside, past the broken window.
void BGEventTrigger208::Location(int n) {
    // The fade's callback may run after the scene is gone, so it reaches every member through this
    // reference.
    const engine::Ref<BGEventTrigger208> self(this);
    L(500, [self, n] {
        BGEventTrigger208* scene = self.Get();
        if (!scene) return;
        scene->PlayAnima("BG_208_Location" + std::to_string(n));
        SetActive(scene->door, false);
        SetActive(scene->people, false);
        // Location 1 leaves both objects untouched: coming from location 3 without a Reset, the
        // house stays hidden and the broken window shown.
        if (n > 1) {
            SetActive(scene->house, false);
            SetActive(scene->broken, true);
        }
        // Locations count from 1 and lights from 0, so location 2 turns on lights[1].
        Lights(scene->lights, n - 1);
    });
}

engine::Routine BGEventTrigger208::IE_Rush() {
    const engine::Ref<BGEventTrigger208> self(this);
    Jump(1, 3, 1.0f);
    co_await engine::WaitSeconds(0.15);
    co_await engine::WaitSeconds(0.25);
    ParallaxLevel(0.02f);
    // Comes 0.15 + 0.25 = 0.4 s after the jump starts; the location then adds its own fade before
    // anything is swapped.
    if (BGEventTrigger208* scene = self.Get()) scene->Location(1);
}

} // namespace game
