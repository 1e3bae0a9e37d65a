/*
 * Shows a clicked bubble picture enlarged on the transcript's shared picture view. PointerClick
 * copies the sprite and animation state to the view's first child, scales it to fit, leaves a
 * reference to itself in enableTargetImage and disables itself. The screen's isInTex flag is set
 * by a click outside auto skip and cleared when the pointer leaves while the view is up.
 */
#include "apps/secondpart/UISecoundPartItemShowTex.h"

#include <algorithm>

#include "apps/secondpart/SecoundPartManager.h"
#include "apps/secondpart/UISecoundPart.h"
#include "engine/assets/TemplateFields.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "framework/ui/GifImage.h"

namespace game {

namespace {

UISecoundPart* Transcript() {
    return SecoundPartManager::HasInstance() ? SecoundPartManager::Instance().uisecoundPart.Get() : nullptr;
}

} // namespace

float UISecoundPartItemShowTex::EnlargeScale(float width, float height) {
    // Guards the divisions below; a picture without a size keeps scale 1.
    if (width <= 0 || height <= 0) return 1.0f;
    // The tightest limit wins: 1900 x 855 gives min(0.5, 1, 2) = 0.5, and 100 x 100 gives min(9.5,
    // 8.55, 2) = 2.
    return std::min({kMaxWidth / width, kMaxHeight / height, kMaxScale});
}

void UISecoundPartItemShowTex::PointerClick() {
    UIItem::PointerClick();
    UISecoundPart* screen = Transcript();
    engine::SceneObject* view = screen ? screen->topImage.Get() : nullptr;
    engine::Image* own = owner().GetComponent<engine::Image>();
    // Leaves before any state changes, so a click that finds no view does not disable this
    // picture.
    if (!view || !own) return;
    if (!screen->autoSkipState) screen->isInTex = true;
    view->SetActive(true);
    screen->enableTargetImage = engine::Ref<UISecoundPartItemShowTex>(this);
    engine::SceneObject* shown = view->GetChild(0);
    engine::Image* picture = shown ? shown->GetComponent<engine::Image>() : nullptr;
    if (picture) {
        picture->sprite(own->sprite());
        if (GifImage* target = shown->GetComponent<GifImage>()) {
            const GifImage* source = gifImage.Get();
            // Without a source the target is emptied, because the view is shared and would
            // otherwise keep the previous picture's animation. With one, frame and time are copied
            // too, so the enlarged animation carries on from the same point.
            target->dataobj = source ? source->dataobj : nullptr;
            target->gifNum = source ? source->gifNum : 0;
            target->playTime = source ? source->playTime : 0;
        }
        picture->SetNativeSize();
        const std::shared_ptr<engine::Sprite>& sprite = own->sprite();
        const float scale = sprite ? EnlargeScale(sprite->size().x, sprite->size().y) : 1.0f;
        shown->transform().localScale({scale, scale, 1});
    }
    enabled(false);
}

void UISecoundPartItemShowTex::PointerEnter() {
    UIItem::PointerEnter();
}

void UISecoundPartItemShowTex::PointerExit() {
    UIItem::PointerExit();
    UISecoundPart* screen = Transcript();
    if (!screen) return;
    const engine::SceneObject* view = screen->topImage.Get();
    if (view && view->activeSelf()) screen->isInTex = false;
}

void UISecoundPartItemShowTex::ReadFields(const engine::TemplateFields& f) {
    UIItem::ReadFields(f);
    f.Bind("gifImage", gifImage);
}

} // namespace game
