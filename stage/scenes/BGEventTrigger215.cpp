/*
 * Leaves the scene through its ChangeBack hook: the particles stop, then a hub routine asks the
 * chat stage for the background swap and plays the sound shortly after.
 */
#include "stage/scenes/BGEventTrigger215.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/TemplateFields.h"
#include "stage/chat/ChatManager.h"
#include "stage/presenter/UIChatExpression.h"

namespace game {

namespace {
constexpr int kDrowned = 210;
constexpr int kReturnSound = 2031;
} // namespace

BGEventTrigger215::BGEventTrigger215() {
    RegisterMethod("None", [] {});
    RegisterMethod("ChangeBack", [this] {
        if (engine::ParticleSystem* particles = ps.Get()) particles->Stop();
        StartOnHub(IE_ChangeBack());
    });
}

void BGEventTrigger215::ReadFields(const engine::TemplateFields& f) {
    BackGroundEvent::ReadFields(f);
    f.Bind("ps", ps);
}

engine::Routine BGEventTrigger215::IE_ChangeBack() {
    if (ChatManager::HasInstance())
        if (UIChatExpression* stage = ChatManager::Instance().uichatExpression.Get())
            stage->ChatBGChangeHole(kDrowned, 0);
    // The swap may remove this scene, so none of its fields are read after this wait.
    co_await engine::WaitSeconds(0.2);
    PlaySFX(kReturnSound);
}

} // namespace game
