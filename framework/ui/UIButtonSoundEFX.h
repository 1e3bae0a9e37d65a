#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Button;
}

namespace game {

// Menu sounds for an engine button: enterSFXID when the primary pointer enters, clickSFXID when it
// clicks with any button. Neither loops.
class UIButtonSoundEFX : public engine::Behaviour,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerClickHandler {
public:
    int enterSFXID = 0;
    int clickSFXID = 0;
    engine::Ref<engine::Button> button;

    void Awake() override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
