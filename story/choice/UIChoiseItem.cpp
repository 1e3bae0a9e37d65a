/*
 * Turns pointer events on an option row into pictures, depth, sound and cursor changes, and a
 * click into an answer for ChoiseManager. Awake settles the image and its resting picture, which
 * the hover handlers and OnDisable rely on afterwards. Entering and leaving both kill the row's
 * running tweens before starting their own, so the last event decides where the row ends up. A
 * click leaves the image's raycast off, and UIChoise restores it when it refills the rows.
 */
#include "story/choice/UIChoiseItem.h"

#include "engine/assets/TemplateFields.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/input/InputCursor.h"
#include "framework/ui/ForgedLayer.h"
#include "framework/util/Extensions.h"
#include "story/choice/ChoiseManager.h"
#include "story/script/CallManager.h"

namespace game {
namespace {

constexpr float kPhoneRestZ = -200.0f;
constexpr float kPhoneHoverZ = -220.0f;
constexpr float kPhoneMoveTime = 0.2f;

void Show(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    // A missing sprite leaves the current picture in place, so an optional picture can stay unset
    // without blanking the image.
    if (image && sprite && image->sprite() != sprite) image->sprite(sprite);
}

} // namespace

void UIChoiseItem::Awake() {
    if (!image) image = engine::Ref<engine::Image>(GameExtension::GetImage(&owner()));
    // Without a resting picture in the template, the one on the image now is taken. This must
    // happen before the first hover, or the hover picture could be stored as the resting one.
    if (!oriImage)
        if (engine::Image* img = image.Get()) oriImage = img->sprite();
    // The row swaps its own pictures; the base button's hover swap stays off.
    hoverSwitch = false;
    oritexture = oriImage;
}

void UIChoiseItem::PointerEnter() {
    if (!canUse) return;
    // A sink still running from the last exit would pull against the rise, so it is killed first.
    engine::Tweens::Kill(transform());
    if (hovertexture) {
        Show(image.Get(), hovertexture);
        Show(otherImage.Get(), otherHoverSp);
    }
    if (choiseType == ChoiseType::Phone) engine::Tweens::LocalMoveZ(transform(), kPhoneHoverZ, kPhoneMoveTime);
    if (ForgedLayer* layer = forgeLayer.Get()) layer->Up();
    if (CallManager::HasInstance()) CallManager::Instance().PlayMenuSFX(kEnterSound);
}

void UIChoiseItem::PointerExit() {
    if (!canUse) return;
    engine::Tweens::Kill(transform());
    // ShowResting also resets otherImage, so the pair changes under the same condition as on
    // entering.
    if (hovertexture) ShowResting();
    if (choiseType == ChoiseType::Phone) engine::Tweens::LocalMoveZ(transform(), kPhoneRestZ, kPhoneMoveTime);
    if (ForgedLayer* layer = forgeLayer.Get()) layer->Down();
}

void UIChoiseItem::PointerClick() {
    if (!canUse || !enabled()) return;
    // With the raycast off, a second click cannot land on the row while the first is being
    // answered.
    if (engine::Image* img = image.Get()) img->raycastTarget(false);
    if (!ChoiseManager::HasInstance()) return;
    // The answer may close and refill this very screen; the row is looked at no more after it.
    const ChoiseType type = choiseType;
    const int index = id;
    ChoiseManager& manager = ChoiseManager::Instance();
    // The reply goes first, with copies of id and kind, and BackChoise then gets the same kind
    // even if the reply has refilled this row.
    manager.ReplyChoise(index, type);
    manager.BackChoise(type);
}

void UIChoiseItem::PointerDown() {
    if (!canUse || choiseType != ChoiseType::Phone) return;
    if (InputCursor* cursor = InputCursor::Instance.Get())
        cursor->SetCursor(InputCursorType::Phone, InputCursorMode::Click);
}

void UIChoiseItem::PointerUp() {
    if (!canUse || choiseType != ChoiseType::Phone) return;
    if (InputCursor* cursor = InputCursor::Instance.Get())
        cursor->SetCursor(InputCursorType::Phone, InputCursorMode::Normal);
}

void UIChoiseItem::SetState(ChoiseState state) {
    engine::Image* img = image.Get();
    if (!img) return;
    // A row with a click picture shows its state by swapping sprites and keeps its colour; one
    // without is tinted half grey when selected and white otherwise.
    if (clickImage) {
        Show(img, state == ChoiseState::selected ? clickImage : oriImage);
        return;
    }
    img->color(state == ChoiseState::selected ? engine::Color{0.5f, 0.5f, 0.5f, 1.0f} : engine::Color::White());
}

void UIChoiseItem::ShowResting() {
    Show(image.Get(), oriImage);
    Show(otherImage.Get(), otherNormalSp);
}

void UIChoiseItem::OnDisable() {
    UIButtonChoose::OnDisable();
    // This does not go through PointerExit, which would return early on a row whose canUse is
    // false and leave the hover picture showing.
    ShowResting();
}

void UIChoiseItem::ReadFields(const engine::TemplateFields& f) {
    UIButtonChoose::ReadFields(f);
    choiseType = static_cast<ChoiseType>(f.Int("choiseType", 0));
    clickImage = f.Sprite("clickImage");
    oriImage = f.Sprite("oriImage");
    f.Bind("contentTitle1", contentTitle1);
    f.Bind("contentTitle2", contentTitle2);
    f.Bind("otherImage", otherImage);
    otherHoverSp = f.Sprite("otherHoverSp");
    otherNormalSp = f.Sprite("otherNormalSp");
}

} // namespace game
