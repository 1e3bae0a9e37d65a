#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
}

namespace game {

// Base of every pointer-reactive element of a screen. It filters the engine's pointer events down to
// the primary pointer (id 0; click, down and up also only for the left button) and forwards them to
// its own virtual operations, and it can carry a hover text for the hover window.
// FIXME: the event forwarding and the hover window are not connected yet.
class UIItem : public engine::Behaviour {
public:
    std::string hoverContent;
    std::string hoverImage;
    engine::Rect hoverFixedRect;
    bool hoverFixed = false;

    // Its own rectangle, fetched on first use.
    engine::RectTransform* rect();

    virtual void Init();
    virtual void PointerEnter() {}
    virtual void PointerExit() {}
    virtual void PointerClick() {}
    virtual void PointerDown() {}
    virtual void PointerUp() {}

private:
    engine::Ref<engine::RectTransform> m_rect;
};

} // namespace game
