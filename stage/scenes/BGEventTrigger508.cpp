/*
 * Registers the hooks of background 508: the reset and the lantern flights play their animator
 * state at once, while the five locations change under a fade through L.
 */
#include "stage/scenes/BGEventTrigger508.h"

#include "engine/assets/TemplateFields.h"

namespace game {

BGEventTrigger508::BGEventTrigger508() {
    RegisterState("Reset", "BG_508_Reset");
    // One lantern for each of the people who set one on the water.
    for (const char* name : {"LuYao", "XuNian", "ZhouYan", "GrannyTang", "ChengXu", "BaiLu"})
        RegisterState(name, std::string("BG_508_") + name + "FLy");
    for (int n = 1; n <= 5; ++n)
        RegisterMethod("Location" + std::to_string(n), [this, n] {
            // The fade outlives this call, so it looks the scene up again when the screen is
            // black. With 500 ms, Location3 plays BG_508_Location3 after 0.25 s.
            const engine::Ref<BGEventTrigger508> self(this);
            L(500, [self, n] {
                if (BGEventTrigger508* scene = self.Get()) scene->PlayAnima("BG_508_Location" + std::to_string(n));
            });
        });
}

void BGEventTrigger508::ReadFields(const engine::TemplateFields& f) {
    BackGroundEvent::ReadFields(f);
}

} // namespace game
