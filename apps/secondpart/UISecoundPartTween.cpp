/*
 * Plays the timed intro and hands over to the transcript. ShowSecoundPart puts the picture,
 * caption and blur materials back to their starting state and starts IE_Show, which moves root
 * from kRest through kPaused and kAway to kGone. The steps are timed by waits, not by tweens
 * finishing: 0.3 + 0.7 + 1.0 + 0.6 = 2.6 s, which has to stay equal to kDuration.
 */
#include "apps/secondpart/UISecoundPartTween.h"

#include "apps/secondpart/SecoundPartManager.h"
#include "apps/secondpart/UISecoundPart.h"
#include "engine/assets/TemplateFields.h"
#include "engine/render/Material.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Image.h"
#include "framework/modules/ModuleScreens.h"

namespace game {

namespace {

// Each stop changes part of the one before: kPaused lowers y and moves z, kAway changes x alone,
// and kGone brings y and z back while x stays 1920 to the side.
constexpr engine::Vec3 kRest{0, 0, -94};
constexpr engine::Vec3 kPaused{0, -30, 50};
constexpr engine::Vec3 kAway{1920, -30, 50};
constexpr engine::Vec3 kGone{1920, 0, -94};
constexpr const char* kAddition = "_Addition";
constexpr const char* kWidth = "_width";
constexpr float kCaptionAlpha = 0.8f;

} // namespace

void UISecoundPartTween::SetMaterialFloat(engine::Graphic* graphic, const char* parameter, float value) {
    if (!graphic) return;
    if (const std::shared_ptr<engine::Material>& material = graphic->material()) material->SetFloat(parameter, value);
}

void UISecoundPartTween::ShowSecoundPart(std::shared_ptr<engine::Sprite> sp2) {
    if (engine::RectTransform* r = root.Get()) r->anchoredPosition3D(kRest);
    if (engine::Image* caption = pauseText.Get()) {
        caption->color({1, 1, 1, 0});
        caption->owner().SetActive(false);
    }
    // IE_Show raises this value to 1 and never lowers it, so a second run depends on this reset.
    SetMaterialFloat(outlineBlur.Get(), kAddition, 0);
    SetMaterialFloat(outlineBlur.Get(), kWidth, 0);
    SetMaterialFloat(outlineBlur1.Get(), kWidth, 0);
    if (engine::Image* picture = oriImage.Get()) picture->sprite(std::move(sp2));
    // Ends an earlier run first; two at once would pull root both ways and open the transcript
    // twice. It stops the owner's other routines as well.
    engine::Routines::StopAll(owner());
    engine::Routines::Start(owner(), IE_Show(), true);
}

engine::Routine UISecoundPartTween::IE_Show() {
    // 1. The pause: the caption springs in and the blur gathers.
    if (engine::RectTransform* r = root.Get()) r->anchoredPosition3D(kRest);
    if (engine::Image* caption = pauseText.Get()) {
        caption->color({1, 1, 1, 0});
        caption->owner().SetActive(true);
        engine::Tweens::Fade(*caption, kCaptionAlpha, 0.5f).SetEase(engine::Ease::OutElastic);
    }
    if (engine::Graphic* blur = outlineBlur.Get()) engine::Tweens::MaterialFloat(*blur, kAddition, 1, 0.3f);
    // Shorter than the caption's 0.5 s fade, so the fade overlaps the next step by 0.2 s.
    co_await engine::WaitSeconds(0.3);
    // 2. The picture steps back and its outline widens.
    if (engine::RectTransform* r = root.Get()) engine::Tweens::AnchorPos3D(*r, kPaused, 0.5f);
    for (engine::Graphic* blur : {outlineBlur.Get(), outlineBlur1.Get()})
        if (blur) engine::Tweens::MaterialFloat(*blur, kWidth, 1, 0.6f);
    // Covers the 0.5 s move and the 0.6 s outline, so the slide starts from kPaused with the
    // outline fully wide.
    co_await engine::WaitSeconds(0.7);
    // 3. It slides away to the right.
    if (engine::RectTransform* r = root.Get())
        engine::Tweens::AnchorPos3D(*r, kAway, 0.8f).SetEase(engine::Ease::OutCubic);
    co_await engine::WaitSeconds(1.0);
    // 4. It settles out of sight and the outline closes.
    if (engine::RectTransform* r = root.Get()) engine::Tweens::AnchorPos3D(*r, kGone, 0.5f);
    for (engine::Graphic* blur : {outlineBlur.Get(), outlineBlur1.Get()})
        if (blur) engine::Tweens::MaterialFloat(*blur, kWidth, 0, 0.6f);
    // Matches the outline's 0.6 s, the longer of the two tweens, so the transcript opens once both
    // have had their time.
    co_await engine::WaitSeconds(0.6);
    // 5. The transcript takes over with its first message.
    if (SecoundPartManager::HasInstance()) {
        SecoundPartManager& manager = SecoundPartManager::Instance();
        OpenScreen(manager.uisecoundPart);
        if (UISecoundPart* transcript = manager.uisecoundPart.Get()) transcript->Play();
    }
    // Comes last because hiding the screen ends this routine, and stands outside the check so that
    // the intro also closes when there is no manager.
    CloseUIBase();
}

void UISecoundPartTween::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("root", root);
    f.Bind("outlineBlur", outlineBlur);
    f.Bind("outlineBlur1", outlineBlur1);
    f.Bind("pauseText", pauseText);
    f.Bind("oriImage", oriImage);
}

} // namespace game
