#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {

class RectTransform;

// What a layout asks of a child: the smallest size it accepts, the size it would like, and its share of
// any space left over (0: none). Text, Image and the layout groups implement it; the layout reads the
// largest value among the live components of an object that implement it, and a LayoutElement
// component with a value set (>= 0) overrides them.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return 0; }
    virtual float minHeight() const { return 0; }
    virtual float preferredWidth() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleWidth() const { return 0; }
    virtual float flexibleHeight() const { return 0; }
};

// Sizes set by hand for one object of a layout; -1 leaves a size to the other components.
// ignoreLayout takes the object out of its parent's layout altogether.
class LayoutElement final : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    void ReadFields(const TemplateFields& fields) override;
};

// Reading the sizes above off an object (axis 0 horizontal, 1 vertical).
namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis); // never below the min size
float GetFlexibleSize(const RectTransform& rect, int axis);
bool IgnoresLayout(const RectTransform& rect);
} // namespace LayoutUtility

} // namespace engine
