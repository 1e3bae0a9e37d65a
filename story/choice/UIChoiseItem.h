#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "framework/ui/UIButtonChoose.h"
#include "story/choice/ChoiseType.h"

namespace engine {
class Image;
class Sprite;
class Text;
} // namespace engine

namespace game {

// One row of a choice screen. Its id is its place on the screen (0, 1, 2 …), the option index handed
// back to the choice manager on a click.
// - Every pointer handler does nothing while canUse is false. The event system skips the row while
//   its component is disabled, which is how a screen refuses a taken option.
// - The hover picture is hovertexture (none: no picture swap); otherImage, when set, follows hover
//   with otherHoverSp / otherNormalSp. A phone row rises to z -220 while hovered and sinks back to -200.
// - A click stops the row's image catching the pointer, then ReplyChoise and BackChoise of its kind.
// - Disabling the row shows its resting pictures again, whatever canUse says.
class UIChoiseItem : public UIButtonChoose {
public:
    static constexpr int kEnterSound = 1002;

    ChoiseType choiseType = ChoiseType::ChatNormal;
    std::shared_ptr<engine::Sprite> clickImage;
    engine::Ref<engine::Text> contentTitle1; // key choice: the bracketed title
    engine::Ref<engine::Text> contentTitle2; // key choice: the decorated third field
    std::shared_ptr<engine::Sprite> oriImage;
    engine::Ref<engine::Image> otherImage;
    std::shared_ptr<engine::Sprite> otherHoverSp;
    std::shared_ptr<engine::Sprite> otherNormalSp;

    void PointerEnter() override;
    void PointerExit() override;
    void PointerClick() override;
    void PointerDown() override;
    void PointerUp() override;
    void ResetItem() { PointerExit(); }
    void SetState(ChoiseState state);

    void ReadFields(const engine::TemplateFields& fields) override;
    void Awake() override;
    void OnDisable() override;

private:
    void ShowResting();
};

} // namespace game
