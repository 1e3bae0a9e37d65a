#pragma once
#include "engine/core/Object.h"
#include "framework/ui/UIItem.h"

namespace engine {
class Image;
}

namespace game {

class UIRelationshipCharacterInform;

// The introduction tab of the full character form. Hovering lifts it; a click brings it in front of
// the form with a dark cover, and the next click anywhere puts it back. While the introduction is
// hidden and the pointer is off the tab, the next click closes the form.
class UIRelationshipCharacterIntroduce : public UIItem {
public:
    static constexpr float kMoveTime = 0.3f;

    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Image> titleImage;
    engine::Ref<UIRelationshipCharacterInform> form; // the full form it belongs to
    bool state = false;

    void ResetIntroduce();
    void ViewEnter();
    void ViewExit();
    void PointerEnter() override;
    void PointerExit() override;
    void PointerClick() override;

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    void RegisterCloseForm();
};

} // namespace game
