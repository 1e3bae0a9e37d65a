/*
 * Runs a flicker timer and hands assets to a picture player and a masking image. Each behaviour
 * does its setup on the first enable that can succeed and remembers it in m_started, so the
 * template's fields have to be read before that enable to count.
 */
#include "devtools/experiments/MiscExperiments.h"

#include "devtools/experiments/ExperimentRandom.h"
#include "engine/app/Time.h"
#include "engine/assets/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "framework/ui/GifImage.h"

namespace game {

void Test_AutoLight::OnEnable() {
    if (m_started) return;
    m_started = true;
    // With the default of 5 the wait is between 2 and 8 seconds. A longTimecd below 3 can draw a
    // negative wait, which ends on the next Update.
    longTime = longTimecd + RandomRange(-3, 3);
    shortTime = shortTimecd + RandomRange(-0.1f, 0.1f);
    freq = frequence;
}

void Test_AutoLight::Update() {
    const float delta = engine::Time::deltaTime();
    longTiming += delta;
    if (longTiming > longTime) {
        // Restarts from zero, so time past the limit is not carried into the next round, and a new
        // wait is drawn.
        longTiming = 0;
        longTime = longTimecd + RandomRange(-3, 3);
        lightSwitch = true;
    }
    if (lightSwitch) shortTiming += delta;
}

void Test_AutoLight::ReadFields(const engine::TemplateFields& f) {
    longTimecd = f.Float("longTimecd", longTimecd);
    shortTimecd = f.Float("shortTimecd", shortTimecd);
    frequence = f.Float("frequence", frequence);
    light.color = f.Color("lightColor", light.color);
    light.intensity = f.Float("lightIntensity", light.intensity);
}

void TestGif::OnEnable() {
    GifImage* player = gifImage.Get();
    // m_started stays false while there is no player, so a later enable tries again.
    if (m_started || !player) return;
    m_started = true;
    player->dataobj = dataobj;
    player->gifNum = 0;
}

void TestGif::ReadFields(const engine::TemplateFields& f) {
    f.Bind("gifImage", gifImage);
    const std::string path = f.String("dataobj");
    if (!path.empty()) dataobj = GifDataObject::Load(path);
}

void TestSpriteMask::OnEnable() {
    engine::Image* image = sm.Get();
    if (m_started || !image) return;
    m_started = true;
    // Only a warning: the image gets the material either way.
    if (!image->owner().GetComponent<engine::Mask>())
        engine::Log::Warning("TestSpriteMask: '" + image->owner().name() + "' carries no Mask");
    image->material(mat);
}

void TestSpriteMask::ReadFields(const engine::TemplateFields& f) {
    f.Bind("sm", sm);
    mat = engine::ReadMaterial(f, "mat", mat);
}

} // namespace game
