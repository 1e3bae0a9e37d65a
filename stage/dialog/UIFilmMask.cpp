/*
 * Slides two bars in mirrored motion, the lower one using the upper one's heights negated. The
 * lower bar's tween also closes the screen after sliding out, so Show treats a missing lower bar
 * separately.
 */
#include "stage/dialog/UIFilmMask.h"

#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace game {

void UIFilmMask::Show(bool isIN) {
    engine::RectTransform* up = upImage.Get();
    engine::RectTransform* down = downImage.Get();
    // Old slides are dropped first: a slide-out left running would close the screen that
    // Show(true) has just opened.
    if (up) engine::Tweens::Kill(*up);
    if (down) engine::Tweens::Kill(*down);
    if (isIN) OpenUIBase();
    const float from = isIN ? kOutY : kInY;
    const float to = isIN ? kInY : kOutY;
    if (up) {
        up->anchoredPosition({0, from});
        engine::Tweens::AnchorPos(*up, {0, to}, kSlideSeconds);
    }
    if (down) {
        down->anchoredPosition({0, -from});
        engine::Tween& slide = engine::Tweens::AnchorPos(*down, {0, -to}, kSlideSeconds);
        if (!isIN)
            slide.OnComplete([self = engine::Ref<UIFilmMask>(this)] {
                if (UIFilmMask* film = self.Get()) film->CloseUIBase();
            });
    }
    // No lower bar means no completion to wait for, so the screen closes at once.
    if (!isIN && !down) CloseUIBase();
}

void UIFilmMask::ReadFields(const engine::TemplateFields& f) {
    UIBase::ReadFields(f);
    f.Bind("upImage", upImage);
    f.Bind("downImage", downImage);
}

} // namespace game
