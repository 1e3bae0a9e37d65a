/*
 * Turns presses and drags on a track into a value from 0 to 1, and shows that value by setting the
 * handle's anchors within its parent, which serves as the track. Set is the common path for a
 * change: it snaps, drops equal values, places the handle and then notifies. The handle covers
 * m_size of the track, so its free travel is 1 - m_size, and both the drawing and the pointer code
 * convert through that. m_grabOffset is set when a drag begins and cleared for a track press,
 * since PointerOnTrack subtracts it in both cases.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

RectTransform* Scrollbar::handleRect() const {
    return m_handleRect.Get();
}

void Scrollbar::handleRect(RectTransform* value) {
    m_handleRect = Ref<RectTransform>(value);
    UpdateVisuals();
}

void Scrollbar::size(float value) {
    value = std::isfinite(value) ? Clamp01(value) : 0.0f;
    if (value == m_size) return;
    m_size = value;
    UpdateVisuals();
}

void Scrollbar::numberOfSteps(int value) {
    value = std::max(0, value);
    if (value == m_numberOfSteps) return;
    m_numberOfSteps = value;
    // Snaps the present value to the new steps, notifying if that changes it.
    Set(m_value, true);
}

void Scrollbar::direction(SliderDirection value) {
    if (value == m_direction) return;
    m_direction = value;
    UpdateVisuals();
}

float Scrollbar::Snap(float v) const {
    v = std::isfinite(v) ? Clamp01(v) : 0.0f;
    if (m_numberOfSteps > 1) {
        // N steps have N - 1 gaps: with 5 steps, 0.3 * 4 = 1.2 rounds to 1 and gives 0.25. A count
        // of 0 or 1 means no snapping.
        const float steps = static_cast<float>(m_numberOfSteps - 1);
        v = std::round(v * steps) / steps;
    }
    return v;
}

void Scrollbar::Set(float v, bool notify) {
    v = Snap(v);
    if (v == m_value) return;
    m_value = v;
    // Placed before notifying, so listeners find the handle already at the new value.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_value);
}

int Scrollbar::axis() const {
    return AxisOf(m_direction);
}

bool Scrollbar::reversed() const {
    return IsReversed(m_direction);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = m_handleRect.Get();
    if (!handle) return;
    // Value 0.5 and size 0.2 give a movement of 0.4, so the handle spans 0.4 to 0.6. Reversed bars
    // measure from the far end: value 0.25 then spans 0.6 to 0.8.
    const float movement = Clamp01(m_value) * (1.0f - m_size);
    float lo = movement, hi = movement + m_size;
    if (reversed()) {
        lo = 1.0f - movement - m_size;
        hi = 1.0f - movement;
    }
    // The other axis keeps anchors 0 and 1, so the handle spans the track's full thickness.
    Vec2 anchorMin{0, 0}, anchorMax{1, 1};
    (axis() == 0 ? anchorMin.x : anchorMin.y) = lo;
    (axis() == 0 ? anchorMax.x : anchorMax.y) = hi;
    handle->anchorMin(anchorMin);
    handle->anchorMax(anchorMax);
}

RectTransform* Scrollbar::Container() const {
    RectTransform* handle = m_handleRect.Get();
    SceneObject* parent = handle ? handle->owner().parent() : nullptr;
    return parent ? parent->rectTransform() : nullptr;
}

// Where the pointer is along the track, as a fraction of the track's length from its start edge.
bool Scrollbar::PointerOnTrack(const PointerEventData& e, float& along) const {
    RectTransform* area = Container();
    if (!area) return false;
    const Rect r = area->rect();
    const float length = axis() == 0 ? r.width : r.height;
    Vec2 local;
    if (!(length > 0) || !ScreenPointToLocalPointInRectangle(*area, e.position, e.pressEventCamera(), local))
        return false;
    // Measured from the track's low corner, less the grab offset, so a drag yields the handle's
    // centre rather than the pointer. The result may fall outside 0..1.
    local = local - r.min() - m_grabOffset;
    along = (axis() == 0 ? local.x : local.y) / length;
    return true;
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    RectTransform* handle = m_handleRect.Get();
    // A press on the handle itself changes nothing; it may be the start of a drag.
    if (!handle || RectangleContainsScreenPoint(*handle, eventData.position, eventData.pressEventCamera())) return;
    // A press on the track pages one handle length towards the pointer.
    m_grabOffset = {};
    float along = 0;
    if (!PointerOnTrack(eventData, along)) return;
    // Flipped so that along grows with the value, as handleCentre does.
    if (reversed()) along = 1.0f - along;
    const float handleCentre = m_value * (1.0f - m_size) + m_size * 0.5f;
    // Converts a handle length into value units: size 0.2 gives 0.2 / 0.8 = 0.25, which moves the
    // handle 0.2 of the track. Sizes 0 and 1 have no usable ratio and step the whole range.
    const float step = m_size > 0 && m_size < 1 ? m_size / (1.0f - m_size) : 1.0f;
    value(along > handleCentre ? m_value + step : m_value - step);
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    m_dragging = false;
    m_grabOffset = {};
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    RectTransform* handle = m_handleRect.Get();
    Vec2 local;
    if (handle && RectangleContainsScreenPoint(*handle, eventData.pressPosition, eventData.pressEventCamera()) &&
        ScreenPointToLocalPointInRectangle(*handle, eventData.pressPosition, eventData.pressEventCamera(), local))
        m_grabOffset = local - handle->rect().center();
    m_dragging = true;
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (!m_dragging || eventData.button != PointerButton::Left || !IsInteractable()) return;
    float along = 0;
    if (!PointerOnTrack(eventData, along)) return;
    // `along` is where the handle's centre should be; the handle's free travel is 1 - size.
    const float travel = 1.0f - m_size;
    // A handle that fills the track has nowhere to go, and the division below needs a travel above
    // zero.
    if (!(travel > 0)) return;
    // With size 0.2, a centre at 0.5 gives (0.5 - 0.1) / 0.8 = 0.5.
    float v = (along - m_size * 0.5f) / travel;
    value(reversed() ? 1.0f - v : v);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Small movements count at once, so the handle follows the pointer from the start.
    eventData.useDragThreshold = false;
}

void Scrollbar::ReadFields(const TemplateFields& f) {
    Selectable::ReadFields(f);
    m_direction = ReadEnum(f, "direction", m_direction, kSliderDirectionNames);
    size(f.Float("size", m_size));
    // Read before the value, so that the value meets the template's step count.
    numberOfSteps(f.Int("numberOfSteps", m_numberOfSteps));
    SetValueWithoutNotify(f.Float("value", m_value));
    // Bound last and without the setter, so the handle is not placed here; OnEnable does that.
    f.Bind("handleRect", m_handleRect);
}

} // namespace engine
