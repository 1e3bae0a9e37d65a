/*
 * A coroutine started on each enable cycles three bound objects through a 3.8 second loop by
 * switching their active state.
 */
#include "stage/scenes/PortalScript.h"

#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"

namespace game {

namespace {

// A phase that is not there is passed over, so the timing of the others does not change.
void Show(const engine::Ref<engine::SceneObject>& phase, bool shown) {
    if (engine::SceneObject* object = phase.Get()) object->SetActive(shown);
}

} // namespace

void PortalScript::ReadFields(const engine::TemplateFields& f) {
    engine::Behaviour::ReadFields(f);
    f.Bind("portalOpen", portalOpen);
    f.Bind("portalIdle", portalIdle);
    f.Bind("portalClose", portalClose);
}

void PortalScript::OnEnable() {
    // The routine lives on this object and stops when it is hidden; showing it again starts afresh.
    engine::Routines::Start(owner(), IE_Portal(), true);
}

engine::Routine PortalScript::IE_Portal() {
    for (;;) {
        // From the second round on, this ends the closing phase of the round before, just as the
        // opening reappears.
        Show(portalClose, false);
        Show(portalOpen, true);
        co_await engine::WaitSeconds(0.8);
        Show(portalIdle, true);
        co_await engine::WaitSeconds(2.0);
        Show(portalIdle, false);
        Show(portalOpen, false);
        Show(portalClose, true);
        co_await engine::WaitSeconds(1.0);
    }
}

} // namespace game
