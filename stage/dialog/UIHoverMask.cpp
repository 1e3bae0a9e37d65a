#include "stage/dialog/UIHoverMask.h"

#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

void SetAlpha(engine::Image& image, float alpha) { image.color(engine::Color(0, 0, 0, alpha)); }

} // namespace

void UIHoverMask::ReadFields(const engine::TemplateFields& f) {
    f.Bind("overMask", overMask);
    f.Bind("gameOverWin", gameOverWin);
    f.Bind("gameOverLose", gameOverLose);
    f.Bind("gameoverLose1", gameoverLose1);
}

void UIHoverMask::SetOverMask(float alpha, float duation) {
    engine::Image* mask = overMask.Get();
    if (!mask) return;
    engine::Tweens::Kill(*mask);
    engine::SceneObject& obj = mask->owner();
    obj.SetActive(true);
    if (duation <= 0) {
        SetAlpha(*mask, alpha);
        obj.SetActive(alpha != 0);
        return;
    }
    const bool fadeOut = alpha == 0;
    SetAlpha(*mask, fadeOut ? 1.0f : 0.0f);
    engine::Tween& fade = engine::Tweens::To(
        *mask, [](engine::Image& i) { return i.color().a; }, [](engine::Image& i, float a) { SetAlpha(i, a); },
        alpha, duation);
    if (fadeOut) fade.OnComplete([ref = engine::Ref<engine::Image>(mask)] {
        if (engine::Image* image = ref.Get()) image->owner().SetActive(false);
    });
}

} // namespace game
