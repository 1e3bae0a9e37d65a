/*
 * Four small scene behaviours that put endless or one-shot tweens on pictures and child objects.
 * Their settings come in through ReadFields, which passes the present value as the fallback for a
 * missing field. Two of them start their tweens when enabled; the other two poll the left mouse
 * button in Update. The wipe also needs its OnEnable to have prepared a material before a click
 * can do anything.
 */
#include "devtools/experiments/TweenExperiments.h"

#include <charconv>

#include "engine/assets/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Image.h"
#include "framework/util/Extensions.h"

namespace game {

void Test_ImageBlink::OnEnable() {
    engine::Image* image = target.Get();
    if (m_started || !image) return; // the first enable only: the blink runs for ever
    // Set only once a target was found, so an enable without one leaves the next enable free to
    // try again.
    m_started = true;
    // With cd = 1 the fade takes 0.5 s out and 0.5 s back, a full blink each second.
    engine::Tweens::Fade(*image, 0, cd * 0.5f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(delay)
        .SetEase(engine::Ease::Linear);
}

void Test_ImageBlink::ReadFields(const engine::TemplateFields& f) {
    f.Bind("target", target);
    cd = f.Float("cd", cd);
    delay = f.Float("delay", delay);
}

// Reaches direct children only, and only those present now; a child added later stays still until
// the next enable.
void Test_ShakeAll::OnEnable() {
    engine::SceneObject& self = owner();
    for (size_t i = 0; i < self.childCount(); ++i)
        if (engine::SceneObject* child = self.GetChild(i))
            TransformExtension::DOPunchShake(&child->transform(), freq, amp, shakeScale);
}

// Pairs with OnEnable: the shakes are endless, so without this a second enable would start new
// ones beside the old.
void Test_ShakeAll::OnDisable() {
    engine::SceneObject& self = owner();
    for (size_t i = 0; i < self.childCount(); ++i)
        if (engine::SceneObject* child = self.GetChild(i)) engine::Tweens::Kill(child->transform());
}

void Test_ShakeAll::ReadFields(const engine::TemplateFields& f) {
    freq = f.Float("freq", freq);
    amp = f.Float("amp", amp);
    shakeScale = f.Vec3("shakeScale", shakeScale);
}

void Test_ShakeQuakeExpression::Update() {
    if (engine::Input::GetMouseButtonDown(0)) Quake();
}

// The old shake is stopped before `param` is read, so a zero or malformed value still ends it.
void Test_ShakeQuakeExpression::Quake() {
    engine::Image* image = im.Get();
    if (!image) return;
    // Completing the shake puts the picture back where it rests; the round that completion starts
    // (the shake is endless) goes with the second kill.
    engine::Tweens::Kill(image->owner().transform(), true);
    engine::Tweens::Kill(image->owner().transform());
    int p = 0;
    const auto [end, error] = std::from_chars(param.data(), param.data() + param.size(), p);
    // from_chars stops at the first character it can't use: "50" is accepted, while "5x" leaves
    // `end` short of the string's end and is refused.
    if (error != std::errc{} || end != param.data() + param.size()) {
        engine::Log::Warning("Test_ShakeQuakeExpression: '" + param + "' is not a whole number; no shake");
        return;
    }
    if (p == 0) return;
    // "50" gives s = 0.5, used as frequency and amplitude, with a scale of (0.5, 0.125, 0).
    const float s = static_cast<float>(p) / 100.0f;
    TransformExtension::DOPunchShake(&image->owner().transform(), s, s, engine::Vec3{1, 0.25f, 0} * s);
}

void Test_ShakeQuakeExpression::ReadFields(const engine::TemplateFields& f) {
    f.Bind("im", im);
    param = f.String("param", param);
    time = f.Float("time", time);
}

void Test_Scrow::OnEnable() {
    engine::Image* picture = image.Get();
    if (!picture || !matOri) {
        engine::Log::Warning("Test_Scrow: needs an image and a material");
        return;
    }
    // A clone keeps the "_Fill" changes off `matOri`, which others may share. Each enable makes a
    // new one, so the wipe starts full again.
    mat = matOri->Clone();
    mat->SetFloat("_Fill", 1);
    picture->material(mat);
}

void Test_Scrow::Update() {
    engine::Image* picture = image.Get();
    // `mat` stays null until OnEnable succeeds, so clicks are ignored without it.
    if (picture && mat && engine::Input::GetMouseButtonDown(0))
        engine::Tweens::MaterialFloat(*picture, "_Fill", 0.5f, 5);
}

void Test_Scrow::ReadFields(const engine::TemplateFields& f) {
    f.Bind("image", image);
    matOri = engine::ReadMaterial(f, "matOri", matOri);
}

} // namespace game
