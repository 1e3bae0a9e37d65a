#pragma once
#include "engine/core/Object.h"
#include "framework/ui/UIItem.h"

namespace game {

class GifImage;

// The click target on a bubble's picture: a click enlarges the picture on the transcript's picture view
// at min(950 / width, 855 / height, 2), and the picture takes no second click until the view closes.
class UISecoundPartItemShowTex : public UIItem {
public:
    static constexpr float kMaxWidth = 950.0f;
    static constexpr float kMaxHeight = 855.0f;
    static constexpr float kMaxScale = 2.0f;

    engine::Ref<GifImage> gifImage;

    // The scale a picture of that size is enlarged at.
    static float EnlargeScale(float width, float height);

    void PointerClick() override;
    void PointerEnter() override;
    void PointerExit() override;
    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
