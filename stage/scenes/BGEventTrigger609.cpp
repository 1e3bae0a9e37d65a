/*
 * Takes the material from the bound picture in Awake, and on Reset animates its _Size from 25 to 0
 * before playing the scene's state. Without a picture or material only the state plays.
 */
#include "stage/scenes/BGEventTrigger609.h"

#include "engine/assets/TemplateFields.h"
#include "engine/render/Material.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Image.h"

namespace game {

BGEventTrigger609::BGEventTrigger609() {
    RegisterMethod("Reset", [this] {
        if (mat) {
            // Ends the tween of an earlier Reset, which would otherwise go on writing _Size
            // alongside the new one.
            engine::Tweens::Kill(*this);
            mat->SetFloat("_Size", 25);
            engine::Tweens::MaterialFloat(*this, mat, "_Size", 0, 2.0f).SetDelay(3.0f);
        }
        PlayAnima("CG_609_Reset");
    });
}

void BGEventTrigger609::ReadFields(const engine::TemplateFields& f) {
    BackGroundEvent::ReadFields(f);
    f.Bind("mat", m_picture);
}

void BGEventTrigger609::Awake() {
    if (engine::Image* picture = m_picture.Get()) mat = picture->material();
}

} // namespace game
