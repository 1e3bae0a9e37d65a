#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine {

class RectTransform;

// A handle that slides along its parent rect: value 0..1 is its position, size 0..1 its length.
// - numberOfSteps > 1 snaps value to that many evenly spaced positions.
// - Dragging the handle moves it with the pointer; a left press on the track outside the handle moves
//   one handle length towards the pointer.
// - onValueChanged runs only on a real change (ScrollRect listens to it).
class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    float value() const { return m_value; }
    void value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return m_size; }
    void size(float value);
    int numberOfSteps() const { return m_numberOfSteps; }
    void numberOfSteps(int value);
    SliderDirection direction() const { return m_direction; }
    void direction(SliderDirection value);
    RectTransform* handleRect() const;
    void handleRect(RectTransform* value);

    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void ReadFields(const TemplateFields& fields) override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float Snap(float v) const;
    int axis() const;
    bool reversed() const;
    void UpdateVisuals();
    RectTransform* Container() const;
    bool PointerOnTrack(const PointerEventData& e, float& along) const;

    float m_value = 0;
    float m_size = 0.2f;
    int m_numberOfSteps = 0;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    Ref<RectTransform> m_handleRect;
    Vec2 m_grabOffset;
    bool m_dragging = false;
};

} // namespace engine
