/*
 * Starts one position shake per target whenever the behaviour is enabled, with targets and
 * settings bound from the template.
 */
#include "stage/scenes/AllShake.h"

#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void AllShake::ReadFields(const engine::TemplateFields& f) {
    engine::Behaviour::ReadFields(f);
    f.BindList("targets", targets);
    time = f.Float("time", time);
    strength = f.Float("strength", strength);
    vibrato = f.Int("vibrato", vibrato);
    randomss = f.Float("randomss", randomss);
}

void AllShake::OnEnable() {
    // A reference that no longer resolves is passed over, so one missing target does not stop the
    // others from shaking.
    for (const engine::Ref<engine::SceneObject>& ref : targets)
        if (engine::SceneObject* target = ref.Get())
            engine::Tweens::ShakePosition(target->transform(), time, strength, vibrato, randomss, false);
}

} // namespace game
