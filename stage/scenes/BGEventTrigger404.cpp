/*
 * Maps hook names to fog views. Most views change the animation in the middle of a fade, and
 * locations 1 to 4 also start a particle system at once. Hooks with an empty body keep their names
 * registered, so a script can call them although nothing changes on screen.
 */
#include "stage/scenes/BGEventTrigger404.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"

namespace game {

namespace {
constexpr int kShotSound = 607;
} // namespace

BGEventTrigger404::BGEventTrigger404() {
    RegisterState("Reset", "BG_404_Reset");
    // These four have no particles, unlike locations 1 to 4 registered at the end.
    for (int n = 5; n <= 8; ++n)
        RegisterMethod("Location" + std::to_string(n), [this, n] {
            const engine::Ref<BGEventTrigger404> self(this);
            L(500, [self, n] {
                if (BGEventTrigger404* scene = self.Get()) scene->PlayAnima("BG_404_Location" + std::to_string(n));
            });
        });
    // On the quay in the fog: only 程海生 steps out of it; the others are there from the start.
    RegisterMethod("ShowLuYao", [] {});
    RegisterMethod("ShowZhouYan", [] {});
    RegisterMethod("ShowBaiLu", [] {});
    RegisterState("ShowChengHaisheng", "BG_404_ShowChengHaisheng");
    // The state name is built once per hook and copied into the callback, which outlives both the
    // loop and the call: "BaiLuView" plays "BG_404_BaiLuView".
    for (const char* view : {"ZhouYanView", "BaiLuView", "ChengHaishengView"})
        RegisterMethod(view, [this, state = std::string("BG_404_") + view] {
            const engine::Ref<BGEventTrigger404> self(this);
            L(500, [self, state] {
                if (BGEventTrigger404* scene = self.Get()) scene->PlayAnima(state);
            });
        });
    // 程栩 moves through the fog; on his third move a shot rings out.
    RegisterMethod("MoveChengXu1", [] {});
    RegisterMethod("MoveChengXu2", [] {});
    RegisterMethod("MoveChengXu3", [this] { StartOnHub(Shots(kShotSound, 1, 0.1f)); });
    for (int n = 1; n <= 4; ++n)
        RegisterMethod("Location" + std::to_string(n), [this, n] { Location(n); });
}

void BGEventTrigger404::ReadFields(const engine::TemplateFields& f) {
    BackGroundEvent::ReadFields(f);
    f.BindList("particles", particles);
}

void BGEventTrigger404::Location(int n) {
    // Location 1 uses particles[0]. A number below 1 would wrap to a huge index and fail the size
    // check instead of reading before the list.
    const size_t index = static_cast<size_t>(n - 1);
    if (engine::ParticleSystem* ps = index < particles.size() ? particles[index].Get() : nullptr)
        ps->Play();
    else
        engine::Log::Warning("BGEventTrigger404: " + owner().Path() + " has no particles " + std::to_string(n - 1));
    // Reached with or without particles: a missing system costs a warning, not the move.
    const engine::Ref<BGEventTrigger404> self(this);
    L(500, [self, n] {
        if (BGEventTrigger404* scene = self.Get()) scene->PlayAnima("BG_404_Location" + std::to_string(n));
    });
}

} // namespace game
