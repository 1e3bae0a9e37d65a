/*
 * Subscribes to the fixed step while enabled and turns the object a constant angle on each step,
 * once Start has worked out the speed.
 */
#include "stage/scenes/RotateSelf.h"

#include "engine/app/FixedStep.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

void RotateSelf::ReadFields(const engine::TemplateFields& f) {
    engine::Behaviour::ReadFields(f);
    speedScale = f.Float("speedScale", speedScale);
}

void RotateSelf::Start() {
    const float x = owner().transform().localScale().x;
    if (x == 0.0f) {
        engine::Log::Warning("RotateSelf: " + owner().Path() + " has an X scale of 0; it does not turn");
        return;
    }
    // With `speedScale` 1, an X scale of 2 gives 100 degrees a step and a mirrored scale of −2
    // gives −100.
    speed = speedScale * 200.0f / x;
    m_turns = true;
}

void RotateSelf::OnEnable() {
    if (!m_token) m_token = engine::FixedStep::onStep.Subscribe([this] { Step(); });
}

void RotateSelf::OnDestroy() {
    OnDisable();
}

void RotateSelf::OnDisable() {
    // The subscription captures `this`, so it has to end before the object does; clearing the
    // token makes a second call harmless.
    if (m_token) engine::FixedStep::onStep.Unsubscribe(m_token);
    m_token = 0;
}

void RotateSelf::Step() {
    if (!m_turns) return;
    engine::Transform& t = owner().transform();
    // About its own forward axis: the turn is applied after the rotation it has.
    t.localRotation(t.localRotation() * engine::Quat::AngleAxis(speed * scale, {0, 0, 1}));
}

} // namespace game
