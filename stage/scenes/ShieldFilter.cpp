/*
 * ShowShield moves the target image to the given point, resets two material floats and chains
 * tweens on them: a short rise, then a fade whose end hides the image. The tweens are owned by
 * this component and run on the very material the image draws with.
 */
#include "stage/scenes/ShieldFilter.h"

#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
constexpr float kReferenceWidth = 1920.0f;
constexpr float kReferenceHeight = 1080.0f;
} // namespace

void ShieldFilter::ReadFields(const engine::TemplateFields& f) {
    engine::Behaviour::ReadFields(f);
    f.Bind("target", target);
    mat = engine::ReadMaterial(f, "mat", nullptr);
}

void ShieldFilter::ShowShield(float x, float y) {
    engine::Image* image = target.Get();
    if (!image) {
        engine::Log::Warning("ShieldFilter: " + owner().Path() + " has no target; no ripple");
        return;
    }
    // The ripple plays on the target's own material, so that it is the one drawn.
    if (mat && image->material() != mat) image->material(mat);
    std::shared_ptr<engine::Material> material = image->material();
    if (!material) return;
    engine::Tweens::Kill(*this, true);
    material->SetFloat("_InSide", 0);
    material->SetFloat("_OutSideAlpha", 0);
    // The fractions become an offset from the middle of the 1920 × 1080 reference screen: (0.75,
    // 0.5) gives (480, 0).
    if (engine::RectTransform* r = image->owner().rectTransform())
        r->anchoredPosition({(x - 0.5f) * kReferenceWidth, (y - 0.5f) * kReferenceHeight});
    image->owner().SetActive(true);
    image->enabled(true);
    // The callbacks hold a reference and look the image up again, since it may be gone when the
    // fade ends.
    const engine::Ref<engine::Image> shown(image);
    engine::Tweens::MaterialFloat(*this, material, "_InSide", 1, 0.05f);
    // The fade hangs on the longer rise, 0.1 s against 0.05 s, so "_InSide" has its full time to
    // reach 1 first.
    engine::Tweens::MaterialFloat(*this, material, "_OutSideAlpha", 1, 0.1f).OnComplete([this, material, shown] {
        engine::Tweens::MaterialFloat(*this, material, "_InSide", 0, 1.0f).SetEase(engine::Ease::Linear);
        engine::Tweens::MaterialFloat(*this, material, "_OutSideAlpha", 0, 1.0f)
            .SetEase(engine::Ease::OutCirc)
            .OnComplete([shown] {
                if (engine::Image* done = shown.Get()) done->owner().SetActive(false);
            });
    });
}

} // namespace game
