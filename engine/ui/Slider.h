#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Camera;
class RectTransform;

// Integer values are the ones templates use.
enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
// The axis a direction runs along (0 horizontal, 1 vertical), and whether it runs against the axis.
// Shared by Slider and Scrollbar.
inline int AxisOf(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
inline bool IsReversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

// A value between minValue and maxValue, shown by a fill rect and a handle rect and set by dragging.
// - value is clamped to the range and rounded when wholeNumbers is set; onValueChanged runs only on a
//   real change, after the visuals moved.
// - A left press on the handle keeps the grab offset; a press elsewhere in the track jumps there. Drag
//   moves the value along the direction's axis, in the handle's (else the fill's) parent rect.
// - The fill spans its parent from the start edge to the value; the handle sits at the value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    float minValue() const { return m_minValue; }
    void minValue(float value);
    float maxValue() const { return m_maxValue; }
    void maxValue(float value);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void wholeNumbers(bool value);
    float value() const { return m_value; }
    void value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void normalizedValue(float v);
    SliderDirection direction() const { return m_direction; }
    void direction(SliderDirection value);
    RectTransform* fillRect() const;
    void fillRect(RectTransform* value);
    RectTransform* handleRect() const;
    void handleRect(RectTransform* value);

    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void ReadFields(const TemplateFields& fields) override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    int axis() const;
    bool reversed() const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData, const Camera* camera);
    RectTransform* ClickRect() const;

    float m_minValue = 0;
    float m_maxValue = 1;
    bool m_wholeNumbers = false;
    float m_value = 0;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    Vec2 m_grabOffset;
};

} // namespace engine
