#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A Selectable that runs onClick on a left click (or Press from code: controller confirm).
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    // Runs onClick when the button is live and interactable.
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace engine
