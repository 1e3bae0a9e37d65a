#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class ButtonsManager;

// One navigable button of a ButtonsManager: its eight neighbours, the UI element it wraps (an engine
// Button or a UIButtonChoose) and its manager. A click of the primary pointer makes it the manager's
// current item, so a later controller move starts from where the player clicked.
class ButtonItem : public engine::Behaviour, public engine::IPointerClickHandler, public engine::IPointerEnterHandler {
public:
    engine::Ref<ButtonItem> selectUp;
    engine::Ref<ButtonItem> selectDown;
    engine::Ref<ButtonItem> selectLeft;
    engine::Ref<ButtonItem> selectRight;
    engine::Ref<ButtonItem> selectUpLeft;
    engine::Ref<ButtonItem> selectUpRight;
    engine::Ref<ButtonItem> selectDownLeft;
    engine::Ref<ButtonItem> selectDownRight;
    engine::Ref<engine::Behaviour> button; // the wrapped element
    engine::Ref<ButtonsManager> btnmgr;
    engine::Ref<engine::RectTransform> rect;

    // Makes this the manager's current item when the manager lists it, then plays the manager's click
    // sound (when it has one).
    void PointerClick();
    void PointerEnter() {}

    // Hidden: its object, or its parent object, is inactive.
    bool IsHidden() const;

    void OnPointerClick(engine::PointerEventData& eventData) override; // pointer id 0 only
    void OnPointerEnter(engine::PointerEventData& eventData) override; // no effect
    void ReadFields(const engine::TemplateFields& fields) override;

protected:
    void Awake() override;
};

} // namespace game
