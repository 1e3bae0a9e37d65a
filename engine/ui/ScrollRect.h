#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;
class Scrollbar;

// Integer values are the ones templates use.
enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// A viewport that shows part of a larger content rect, moved by dragging, the wheel and scrollbars.
// - Dragging (left button) moves the content with the pointer on the enabled axes. Past the edges,
//   Elastic stretches with resistance and springs back (over about `elasticity` seconds) once released;
//   Clamped stops at the edges; Unrestricted does neither.
// - With inertia, the content keeps the release velocity and slows by decelerationRate per second.
// - The wheel moves scrollSensitivity canvas units per notch; a vertical-only view also takes
//   horizontal wheels.
// - normalizedPosition is (0, 0) with the content's bottom-left at the viewport's bottom-left and (1, 1)
//   at its top-right; content no larger than the viewport counts as 0 on that axis.
// - Movement runs in LateUpdate on unscaled time. Scrollbars follow the content, and moving a scrollbar
//   moves the content; onValueChanged runs with the normalized position whenever the content moved.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ~ScrollRect() override;

    RectTransform* content() const;
    void content(RectTransform* value);
    // The visible window; its own RectTransform when none is set.
    RectTransform* viewport() const;
    void viewport(RectTransform* value);
    bool horizontal() const { return m_horizontal; }
    void horizontal(bool value) { m_horizontal = value; }
    bool vertical() const { return m_vertical; }
    void vertical(bool value) { m_vertical = value; }
    MovementType movementType() const { return m_movementType; }
    void movementType(MovementType value) { m_movementType = value; }
    float elasticity() const { return m_elasticity; }
    void elasticity(float value) { m_elasticity = std::max(0.0f, value); }
    bool inertia() const { return m_inertia; }
    void inertia(bool value) { m_inertia = value; }
    float decelerationRate() const { return m_decelerationRate; }
    void decelerationRate(float value) { m_decelerationRate = Clamp01(value); }
    float scrollSensitivity() const { return m_scrollSensitivity; }
    void scrollSensitivity(float value) { m_scrollSensitivity = value; }
    Vec2 velocity() const { return m_velocity; }
    void velocity(Vec2 value) { m_velocity = value; }
    Scrollbar* horizontalScrollbar() const;
    void horizontalScrollbar(Scrollbar* value);
    Scrollbar* verticalScrollbar() const;
    void verticalScrollbar(Scrollbar* value);

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void normalizedPosition(Vec2 value);
    float horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    void horizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void verticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    // Stops any movement.
    void StopMovement() { m_velocity = {}; }

    Event<Vec2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void ReadFields(const TemplateFields& fields) override;
    void OnTemplateReady() override;

    // The engine runs this in LateUpdate; tests may call it to step with a chosen time.
    void Step(float deltaTime);

    // The wheel step in canvas units per notch, before scrollSensitivity.
    static constexpr float kWheelStep = 30.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Vec2 CalculateOffset(Vec2 delta) const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void SetContentAnchoredPosition(Vec2 position);
    void UpdateScrollbars();
    void OnScrollbarMoved(int axis, float value);
    void Bind(Scrollbar* bar, int axis);
    static float RubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 1.0f;
    Ref<Scrollbar> m_hBar;
    Ref<Scrollbar> m_vBar;
    uint64_t m_hToken = 0, m_vToken = 0;

    Vec2 m_velocity;
    bool m_dragging = false;
    bool m_scrolling = false;
    Vec2 m_pointerStartLocal;
    Vec2 m_contentStartPosition;
    Vec2 m_prevPosition;
    Vec2 m_prevContentSize;
    bool m_havePrev = false;
    bool m_updatingBars = false;
};

} // namespace engine
