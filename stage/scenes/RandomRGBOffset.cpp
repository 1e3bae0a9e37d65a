/*
 * Drives one material float through quiet and shifted spells, with `waitTime` as the cycle's
 * length, `cdTime` as the time into it and `state` as the mark that the shift is still to come.
 */
#include "stage/scenes/RandomRGBOffset.h"

#include "engine/app/Time.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace game {

void RandomRGBOffset::ReadFields(const engine::TemplateFields& f) {
    engine::Behaviour::ReadFields(f);
    rgbOffsetMat = engine::ReadMaterial(f, "rgbOffsetMat", nullptr);
    paramName = f.String("paramName", paramName);
}

void RandomRGBOffset::Awake() {
    engine::Image* image = owner().GetComponent<engine::Image>();
    if (!image) return;
    if (rgbOffsetMat)
        image->material(rgbOffsetMat);
    else
        rgbOffsetMat = image->material();
}

void RandomRGBOffset::Update() {
    // Zero means a new cycle is due. A draw of 0.8 shifts the colours at 0.6 s and clears them at
    // 0.8 s.
    if (waitTime == 0) waitTime = std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random);
    cdTime += engine::Time::deltaTime();
    // `state` lets the random value be drawn once per cycle, not on every frame of the last
    // quarter.
    if (state && cdTime >= 0.75f * waitTime) {
        state = false;
        if (rgbOffsetMat)
            rgbOffsetMat->SetFloat(paramName, std::uniform_real_distribution<float>(-2.0f, 2.0f)(m_random));
    }
    if (waitTime <= cdTime) {
        state = true;
        if (rgbOffsetMat) rgbOffsetMat->SetFloat(paramName, 0);
        waitTime = 0;
        cdTime = 0;
    }
}

} // namespace game
