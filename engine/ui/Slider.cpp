/*
 * Keeps a value inside a range and mirrors it in the anchors of a fill and a handle rect. Changes
 * from code, templates and the pointer meet in Set, which clamps, stores, redraws and then
 * optionally notifies. Pointer input takes a longer way: UpdateDrag converts the screen position
 * to a fraction of the track, and normalizedValue maps that fraction to the range. A press on the
 * handle records an offset that later drags subtract.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

RectTransform* Slider::fillRect() const {
    return m_fillRect.Get();
}
RectTransform* Slider::handleRect() const {
    return m_handleRect.Get();
}

void Slider::fillRect(RectTransform* value) {
    m_fillRect = Ref<RectTransform>(value);
    UpdateVisuals();
}

void Slider::handleRect(RectTransform* value) {
    m_handleRect = Ref<RectTransform>(value);
    UpdateVisuals();
}

void Slider::minValue(float value) {
    if (value == m_minValue) return;
    m_minValue = value;
    Set(m_value, true);
    // Set redraws only if the value changes, but a new range moves the handle even when it does
    // not: value 1 sits at 1.0 in 0..1 and at 0.5 in 0..2.
    UpdateVisuals();
}

void Slider::maxValue(float value) {
    if (value == m_maxValue) return;
    m_maxValue = value;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::wholeNumbers(bool value) {
    if (value == m_wholeNumbers) return;
    m_wholeNumbers = value;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::direction(SliderDirection value) {
    if (value == m_direction) return;
    m_direction = value;
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    if (!std::isfinite(v)) v = m_minValue; // a broken value from data must not poison the widget
    // The bounds are sorted because std::clamp requires lo <= hi, while minValue may be the larger
    // one: 10 and 0 give lo 0 and hi 10.
    const float lo = std::min(m_minValue, m_maxValue), hi = std::max(m_minValue, m_maxValue);
    v = std::clamp(v, lo, hi);
    if (m_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = ClampValue(v);
    if (v == m_value) return;
    m_value = v;
    // Redrawn before the event, so listeners see rects that match the value they receive.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_value);
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful position and would make InverseLerp divide by about zero,
    // so it counts as the start.
    if (Approximately(m_minValue, m_maxValue)) return 0;
    return Clamp01(InverseLerp(m_minValue, m_maxValue, m_value));
}

void Slider::normalizedValue(float v) {
    value(Lerp(m_minValue, m_maxValue, Clamp01(v)));
}

int Slider::axis() const {
    return AxisOf(m_direction);
}

bool Slider::reversed() const {
    return IsReversed(m_direction);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(m_value, false);
    // Called even if Set changed nothing, since the rects may have been bound after the value was
    // last drawn.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    // n is measured along the axis, not along the direction. At 0.25 with RightToLeft it is 0.75,
    // so the fill covers 0.75 to 1 and the handle sits at 0.75.
    const float n = reversed() ? 1.0f - normalizedValue() : normalizedValue();
    const int a = axis();
    auto along = [a](Vec2 v, float value) {
        (a == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = m_fillRect.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        if (reversed())
            lo = along(lo, n);
        else
            hi = along(hi, n);
        fill->anchorMin(lo);
        fill->anchorMax(hi);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        // Both anchors meet at n along the axis and stretch from 0 to 1 across it, so the handle
        // keeps its own length but follows the parent's thickness.
        handle->anchorMin(along({0, 0}, n));
        handle->anchorMax(along({1, 1}, n));
    }
}

RectTransform* Slider::ClickRect() const {
    RectTransform* inner = m_handleRect.Get() ? m_handleRect.Get() : m_fillRect.Get();
    if (!inner) return nullptr;
    SceneObject* parent = inner->owner().parent();
    return parent ? parent->rectTransform() : nullptr;
}

void Slider::UpdateDrag(const PointerEventData& eventData, const Camera* camera) {
    RectTransform* area = ClickRect();
    if (!area) return;
    const Rect r = area->rect();
    const float length = axis() == 0 ? r.width : r.height;
    // Written as a negation so that a NaN length is rejected along with zero and negative ones.
    if (!(length > 0)) return;
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(*area, eventData.position, camera, local)) return;
    // Measured from the rect's minimum corner, since local coordinates depend on the pivot. On a
    // track 200 wide, 50 from that corner gives t = 0.25, or 0.75 when reversed.
    local = local - r.min() - m_grabOffset;
    const float t = Clamp01((axis() == 0 ? local.x : local.y) / length);
    normalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    // An offset left from an earlier grab would shift a press on the bare track.
    m_grabOffset = {};
    const Camera* camera = eventData.pressEventCamera();
    RectTransform* handle = m_handleRect.Get();
    Vec2 local;
    if (handle && RectangleContainsScreenPoint(*handle, eventData.position, camera) &&
        ScreenPointToLocalPointInRectangle(*handle, eventData.position, camera, local)) {
        // Grabbed the handle: keep the point under the pointer, measured from the handle's centre.
        m_grabOffset = local - handle->rect().center();
        return;
    }
    UpdateDrag(eventData, camera);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    UpdateDrag(eventData, eventData.pressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::ReadFields(const TemplateFields& f) {
    Selectable::ReadFields(f);
    m_minValue = f.Float("minValue", m_minValue);
    m_maxValue = f.Float("maxValue", m_maxValue);
    m_wholeNumbers = f.Bool("wholeNumbers", m_wholeNumbers);
    m_direction = ReadEnum(f, "direction", m_direction, kSliderDirectionNames);
    // Reading the value before the range would clamp 50 to the default maximum of 1, even if the
    // template says 0..100.
    SetValueWithoutNotify(f.Float("value", m_value)); // clamped to the range read above
    f.Bind("fillRect", m_fillRect);
    f.Bind("handleRect", m_handleRect);
}

} // namespace engine
