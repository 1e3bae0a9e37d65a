#pragma once
#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"

namespace engine {
class RectTransform;
}

namespace game {

// The two letterbox bars around observation choices. Closed except while they move.
// - Show(true) opens the screen and slides the bars from (0, ±605) to (0, ±475) in 0.5 s.
// - Show(false) slides them from (0, ±475) back to (0, ±605) in 0.5 s and then closes the screen.
class UIFilmMask : public UIBase {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kOutY = 605.0f;
    static constexpr float kInY = 475.0f;

    engine::Ref<engine::RectTransform> upImage;
    engine::Ref<engine::RectTransform> downImage;

    void Show(bool isIN);

    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
