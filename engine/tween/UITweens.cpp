/*
 * Builds ready-made tweens for widgets, materials and cameras by passing a getter and setter pair
 * to the generic To and ToText factories. Each function registers one tween with the manager and
 * returns a reference to it for chaining. The lambdas keep no pointer to the component: they
 * receive the target at each call, so they read and write its current state. The material forms
 * also capture the parameter name, and those taking an owner capture a share of the material.
 */
#include "engine/tween/UITweens.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::Tweens {
namespace {

// The graphic's own material, or nullptr when it draws with the shared default one.
Material* OwnMaterial(Graphic& graphic) {
    Material* material = graphic.material().get();
    // Compares identity, not contents: a graphic holding the very object that DefaultUI() returns
    // counts as having none, which keeps a tween from restyling everything drawn with it. A
    // graphic with a null material gives nullptr too.
    return material == Material::DefaultUI().get() ? nullptr : material;
}

void WarnIfNoMaterial(Graphic& graphic, const std::string& parameter) {
    if (OwnMaterial(graphic)) return;
    Log::Warning("Tweens: material parameter '" + parameter + "' of '" + graphic.owner().Path() +
                 "': the graphic has no material of its own; nothing moves");
}

} // namespace

Tween& ColorTo(Graphic& graphic, Color end, float duration) {
    return To(
        graphic, [](Graphic& g) { return g.color(); }, [](Graphic& g, Color c) { g.color(c); }, end, duration);
}

Tween& Fade(Graphic& graphic, float alpha, float duration) {
    return To(
        graphic, [](Graphic& g) { return g.color().a; },
        [](Graphic& g, float a) {
            // Reads the colour back at each step, so red, green and blue set by other code during
            // the fade survive.
            Color c = g.color();
            c.a = a;
            g.color(c);
        },
        alpha, duration);
}

Tween& Fade(CanvasGroup& group, float alpha, float duration) {
    return To(
        group, [](CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, float a) { g.alpha(a); }, alpha, duration);
}

Tween& FillAmount(Image& image, float end, float duration) {
    return To(
        image, [](Image& i) { return i.fillAmount(); }, [](Image& i, float v) { i.fillAmount(v); }, end, duration);
}

// Rich-text support is read once, here; switching it on the text later does not change how a
// running tween counts tags.
Tween& TypeText(Text& text, std::string endText, float duration) {
    return ToText(
        text, [](Text& t) -> const std::string& { return t.text(); },
        [](Text& t, const std::string& shown) {
            if (shown != t.text()) t.text(shown); // the setter copies: only when a character appeared
        },
        std::move(endText), duration, text.supportRichText());
}

Tween& VisibleCharacters(Text& text, int endCount, float duration) {
    return To(
        text,
        [](Text& t) {
            // A negative count means the whole text shows, so a 12-character text at -1 starts
            // from 12 and a tween to 5 hides characters from the end. On the way down, 11.9
            // already shows 11.
            const int shown = t.visibleCharacters();
            return static_cast<float>(shown < 0 ? t.characterCount() : shown);
        },
        // A character shows once the tween has fully reached it.
        [](Text& t, float v) { t.visibleCharacters(static_cast<int>(std::floor(v))); }, static_cast<float>(endCount),
        duration);
}

Tween& MaterialFloat(Graphic& graphic, std::string parameter, float end, float duration) {
    WarnIfNoMaterial(graphic, parameter);
    return To(
        graphic,
        [parameter](Graphic& g) {
            const Material* m = OwnMaterial(g);
            // The zero only gives the getter something to return; in the same state the setter
            // writes nothing.
            return m ? m->GetFloat(parameter) : 0.0f;
        },
        [parameter](Graphic& g, float v) {
            if (Material* m = OwnMaterial(g)) m->SetFloat(parameter, v);
        },
        end, duration);
}

Tween& MaterialColor(Graphic& graphic, std::string parameter, Color end, float duration) {
    WarnIfNoMaterial(graphic, parameter);
    return To(
        graphic,
        [parameter](Graphic& g) {
            const Material* m = OwnMaterial(g);
            return m ? m->GetColor(parameter) : Color();
        },
        [parameter](Graphic& g, Color c) {
            if (Material* m = OwnMaterial(g)) m->SetColor(parameter, c);
        },
        end, duration);
}

// The lambdas take no argument, so owner serves only as the tween's target and lifetime. A null
// material is accepted without a warning: the tween is still made, but writes nothing.
Tween& MaterialFloat(Object& owner, std::shared_ptr<Material> material, std::string parameter, float end,
                     float duration) {
    return To(
        owner, [material, parameter] { return material ? material->GetFloat(parameter) : 0.0f; },
        [material, parameter](float v) {
            if (material) material->SetFloat(parameter, v);
        },
        end, duration);
}

Tween& MaterialColor(Object& owner, std::shared_ptr<Material> material, std::string parameter, Color end,
                     float duration) {
    return To(
        owner, [material, parameter] { return material ? material->GetColor(parameter) : Color(); },
        [material, parameter](Color c) {
            if (material) material->SetColor(parameter, c);
        },
        end, duration);
}

Tween& FieldOfView(Camera& camera, float end, float duration) {
    return To(
        camera, [](Camera& c) { return c.fieldOfView(); }, [](Camera& c, float v) { c.fieldOfView(v); }, end, duration);
}

// No range check is made here; end and the eased values go to the camera's setter as they come.
Tween& OrthoSize(Camera& camera, float end, float duration) {
    return To(
        camera, [](Camera& c) { return c.orthographicSize(); }, [](Camera& c, float v) { c.orthographicSize(v); }, end,
        duration);
}

} // namespace engine::Tweens
