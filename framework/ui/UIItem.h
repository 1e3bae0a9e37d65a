#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RectTransform;
}

namespace game {

// Base of every pointer-reactive element of a screen.
// - Enter and exit reach PointerEnter/PointerExit only for the primary pointer (id 0); click, down and
//   up reach PointerClick/PointerDown/PointerUp only for pointer id 0 and the left button. Every other
//   event is dropped.
// - With a hover text, entering shows it in the hover window, leaving hides it, and a click restarts it.
// - PointerDown and PointerUp do nothing here; subclasses give them work.
class UIItem : public engine::Behaviour,
               public engine::IPointerEnterHandler,
               public engine::IPointerExitHandler,
               public engine::IPointerClickHandler,
               public engine::IPointerDownHandler,
               public engine::IPointerUpHandler {
public:
    std::string hoverContent;    // empty: no hover
    std::string hoverImage;      // a picture under "UITexture/" beside the hover text; empty: none
    engine::Rect hoverFixedRect; // where the fixed hover panel shows the text, when hoverFixed
    bool hoverFixed = false;

    // Its own rectangle, fetched on first use; _rect() gives the stored one without fetching.
    engine::RectTransform* rect();
    engine::RectTransform* _rect() const;

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // Stores its own rectangle. Run by the screen that creates the item, or by its module.
    virtual void Init();
    virtual void PointerEnter();
    virtual void PointerExit();
    virtual void PointerClick();
    virtual void PointerDown() {}
    virtual void PointerUp() {}

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    engine::Ref<engine::RectTransform> m_rect;
};

} // namespace game
