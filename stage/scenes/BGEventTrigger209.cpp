/*
 * Plays the reef scene's hooks: numbered locations under a fade, and two timed hub routines for
 * the hanging figure and the climb into the sky. The figure is shown only by the Hanging and
 * XuNian hooks; the others hide it, so it never lingers from one view into the next.
 */
#include "stage/scenes/BGEventTrigger209.h"

#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"
#include "stage/chat/ChatManager.h"
#include "stage/presenter/UIChatExpression.h"

namespace game {

namespace {
constexpr int kSkySound = 203;
constexpr int kVoid = 215;
} // namespace

BGEventTrigger209::BGEventTrigger209() {
    RegisterMethod("Reset", [this] {
        LightsOff(lights);
        SetActive(character, false);
        PlayAnima("BG_209_Reset");
    });
    RegisterMethod("Hanging", [this] {
        // Hidden before the routine starts, so a figure left from an earlier hook is not seen
        // while the screen darkens.
        SetActive(character, false);
        StartOnHub(IE_Hanging());
    });
    for (int n = 1; n <= 3; ++n)
        RegisterMethod("Location" + std::to_string(n), [this, n] {
            const engine::Ref<BGEventTrigger209> self(this);
            L(500, [self, n] {
                BGEventTrigger209* scene = self.Get();
                if (!scene) return;
                SetActive(scene->character, false);
                scene->PlayAnima("BG_209_Location" + std::to_string(n));
                // Location 3 turns on lights[2]: the hook's number is one ahead of the index.
                Lights(scene->lights, n - 1);
            });
        });
    RegisterMethod("GoSky", [this] {
        SetActive(character, false);
        StartOnHub(IE_GoSky());
    });
    // The figure in the fog is 许念.
    RegisterMethod("XuNian", [this] {
        SetActive(character, true);
        PlayAnima("BG_209_XuNian");
    });
}

void BGEventTrigger209::ReadFields(const engine::TemplateFields& f) {
    BackGroundEvent::ReadFields(f);
    f.Bind("character", character);
    f.BindList("lights", lights);
}

engine::Routine BGEventTrigger209::IE_Hanging() {
    const engine::Ref<BGEventTrigger209> self(this);
    Mask(3, "000000FF", 500);
    co_await engine::WaitSeconds(0.25);
    if (BGEventTrigger209* scene = self.Get()) scene->PlayAnima("BG_209_Hanging");
    co_await engine::WaitSeconds(0.35);
    // Shown 0.25 + 0.35 = 0.6 s in, right before the mask is cleared, so the figure is already
    // there when the picture returns.
    if (BGEventTrigger209* scene = self.Get()) SetActive(scene->character, true);
    // Runs even if the scene has gone meanwhile; otherwise the screen would stay black.
    Mask(3, "00000000", 500);
}

engine::Routine BGEventTrigger209::IE_GoSky() {
    const engine::Ref<BGEventTrigger209> self(this);
    if (BGEventTrigger209* scene = self.Get()) scene->PlayAnima("BG_209_GoSky");
    co_await engine::WaitSeconds(0.2);
    PlaySFX(kSkySound);
    co_await engine::WaitSeconds(0.8);
    // Looked up only now, 1.0 s after the start, since the chat or its stage may have gone during
    // the waits.
    if (ChatManager::HasInstance())
        if (UIChatExpression* stage = ChatManager::Instance().uichatExpression.Get())
            stage->ChatBGChangeHole(kVoid, -1);
}

} // namespace game
