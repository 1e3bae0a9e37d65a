/*
 * Moves a content rect behind a viewport and keeps two optional scrollbars in step with it. Drag
 * and wheel handlers write the content's anchoredPosition directly; Step, run from LateUpdate,
 * then compares it with the position it last saw, derives the drag velocity, applies glide or
 * spring-back, and updates the bars and listeners. Edge handling rests on ViewBounds and
 * ContentBounds, both in the viewport's local space, and on CalculateOffset, which tells how far
 * the content is from covering the view. Scrollbar input arrives through subscriptions made in
 * Bind, and m_updatingBars keeps the view's own writes to the bars from returning as input.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/app/Time.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Scrollbar.h"

namespace engine {
namespace {

// A critically damped spring towards `target`; `velocity` carries over between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // An elasticity of 0 is allowed, so the floor keeps omega finite; the spring then lands almost
    // at once.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x). For x >= 0 it stays between 0 and 1, so a long frame cannot make the
    // spring blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0) == (output > target)) { // overshot: settle on the target
        output = target;
        velocity = 0;
    }
    return output;
}

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

} // namespace

ScrollRect::~ScrollRect() {
    // The subscriptions live in the bars, which may outlive this view; a bar that is already gone
    // yields null and is skipped.
    if (Scrollbar* bar = m_hBar.Get()) bar->onValueChanged.Unsubscribe(m_hToken);
    if (Scrollbar* bar = m_vBar.Get()) bar->onValueChanged.Unsubscribe(m_vToken);
}

RectTransform* ScrollRect::content() const {
    return m_content.Get();
}
void ScrollRect::content(RectTransform* value) {
    m_content = Ref<RectTransform>(value);
}

RectTransform* ScrollRect::viewport() const {
    // Falls back to the view's own rect, which can itself be null, so callers test the result.
    if (RectTransform* v = m_viewport.Get()) return v;
    return rectTransform();
}
void ScrollRect::viewport(RectTransform* value) {
    m_viewport = Ref<RectTransform>(value);
}

Scrollbar* ScrollRect::horizontalScrollbar() const {
    return m_hBar.Get();
}
Scrollbar* ScrollRect::verticalScrollbar() const {
    return m_vBar.Get();
}
void ScrollRect::horizontalScrollbar(Scrollbar* value) {
    Bind(value, 0);
}
void ScrollRect::verticalScrollbar(Scrollbar* value) {
    Bind(value, 1);
}

void ScrollRect::Bind(Scrollbar* bar, int axis) {
    Ref<Scrollbar>& slot = axis == 0 ? m_hBar : m_vBar;
    uint64_t& token = axis == 0 ? m_hToken : m_vToken;
    // The token belongs to the old bar, so it must be used before slot and token are overwritten.
    // Binding the same bar again therefore does not subscribe twice.
    if (Scrollbar* old = slot.Get()) old->onValueChanged.Unsubscribe(token);
    slot = Ref<Scrollbar>(bar);
    token = 0;
    if (!bar) return;
    // The callback holds a Ref and tests it on each call, rather than keeping a raw this.
    const Ref<ScrollRect> self(this);
    token = bar->onValueChanged.Subscribe([self, axis](float v) {
        if (ScrollRect* s = self.Get()) s->OnScrollbarMoved(axis, v);
    });
    // Gives the new bar its size and value now instead of at the next move.
    UpdateScrollbars();
}

void ScrollRect::OnScrollbarMoved(int axis, float value) {
    if (m_updatingBars) return; // our own update, not the player's
    SetNormalizedPosition(value, axis);
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* view = viewport();
    if (!view) return {};
    const Rect r = view->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = m_content.Get();
    RectTransform* view = viewport();
    if (!c || !view) return {};
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    // Going through world space brings the content's own scale and rotation into the viewport's
    // units; the loop then takes the box around the four corners.
    const Mat4 toView = view->worldToLocalMatrix();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vec3& w : corners) {
        const Vec3 p = toView.MultiplyPoint3x4(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view is treated as view-sized, grown around its pivot, so that it rests
    // where its pivot says instead of sliding about.
    const Bounds viewBounds = ViewBounds();
    const Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // View height 100, content height 60 and pivot y 1 give an excess of 40, all added below:
        // the top edge stays where it is, so the content rests at the top.
        const float excess = At(viewBounds.size(), axis) - (At(hi, axis) - At(lo, axis));
        if (excess <= 0) continue;
        At(lo, axis) -= excess * At(pivot, axis);
        At(hi, axis) += excess * (1.0f - At(pivot, axis));
    }
    return {lo, hi};
}

// Returns the correction that would bring the content back over the view if it were first moved by
// delta; zero means no gap. With a view of 0..100 and content of 0..300, a delta of +20 opens a
// gap of 20 on the left and gives -20. Disabled axes and Unrestricted give 0. Pass {} to test the
// present position.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (m_movementType == MovementType::Unrestricted) return offset;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const Vec2 lo = content.min + delta, hi = content.max + delta;
    if (m_horizontal) {
        if (lo.x > view.min.x)
            offset.x = view.min.x - lo.x;
        else if (hi.x < view.max.x)
            offset.x = view.max.x - hi.x;
    }
    if (m_vertical) {
        if (hi.y < view.max.y)
            offset.y = view.max.y - hi.y;
        else if (lo.y > view.min.y)
            offset.y = view.min.y - lo.y;
    }
    return offset;
}

// Turns a distance past the edge into a shown stretch that grows ever more slowly and stays below
// viewSize, with the sign kept. For a view of 100, a pull of 100 shows as about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (!(viewSize > 0)) return 0;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = At(content.size(), axis) - At(view.size(), axis);
    // Nothing is hidden, so there is no range to divide by; the answer is one end or the other.
    if (hidden <= 0) return At(view.min, axis) > At(content.min, axis) ? 1.0f : 0.0f;
    // View 0..100 and content -50..250 hide 200, giving 50 / 200 = 0.25. The result is not
    // clamped: content pulled past an edge reads below 0 or above 1.
    return (At(view.min, axis) - At(content.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = m_content.Get();
    if (!c || !std::isfinite(value)) return;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = At(content.size(), axis) - At(view.size(), axis);
    // The inverse of NormalizedOnAxis: with 200 hidden, 0.25 puts the content's low edge 50 below
    // the view's. With nothing hidden, any value aims at the view's own edge.
    const float targetMin = At(view.min, axis) - value * hidden;
    Vec2 position = c->anchoredPosition();
    const float delta = targetMin - At(content.min, axis);
    // Differences this small count as already there, so they neither stop a glide nor notify.
    if (std::fabs(delta) <= 0.01f) return;
    At(position, axis) += delta;
    c->anchoredPosition(position);
    // Otherwise a running glide would carry the content off the position just set. This stops both
    // axes.
    m_velocity = {};
    UpdateScrollbars();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::normalizedPosition(Vec2 value) {
    // Each axis notifies for itself, so a move on both raises onValueChanged twice, the first time
    // with y still at its old value.
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = m_content.Get();
    if (!c) return;
    const Vec2 current = c->anchoredPosition();
    // A disabled axis keeps its present coordinate. Drag, wheel and glide pass through here;
    // SetNormalizedPosition does not, so it can move a disabled axis.
    if (!m_horizontal) position.x = current.x;
    if (!m_vertical) position.y = current.y;
    if (position == current) return;
    c->anchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    m_velocity = {}; // a touch stops the glide
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* view = viewport();
    RectTransform* c = m_content.Get();
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !view || !c) return;
    // Measured from the press, so the content stays under the finger across the drag threshold.
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(*view, eventData.pressPosition, eventData.pressEventCamera(), local))
        return;
    // OnDrag works from this fixed pair instead of adding up frame deltas, so rounding and
    // rubber-band resistance do not accumulate.
    m_pointerStartLocal = local;
    m_contentStartPosition = c->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* view = viewport();
    RectTransform* c = m_content.Get();
    if (!m_dragging || eventData.button != PointerButton::Left || !isActiveAndEnabled() || !view || !c) return;
    Vec2 local;
    // Uses the press camera, as OnBeginDrag did, so both points are measured the same way.
    if (!ScreenPointToLocalPointInRectangle(*view, eventData.position, eventData.pressEventCamera(), local)) return;
    Vec2 position = m_contentStartPosition + (local - m_pointerStartLocal);
    // The offset is for the place the pointer asks for, not the present one. Adding it puts the
    // content exactly at the edge.
    const Vec2 offset = CalculateOffset(position - c->anchoredPosition());
    position += offset;
    if (m_movementType == MovementType::Elastic) {
        const Bounds viewBounds = ViewBounds();
        // Lets the content back out past the edge by the damped amount. In a view of 100, dragging
        // 100 too far gives offset -100, and the content ends about 35.5 beyond the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // m_velocity is left as Step measured it, which is what starts the glide.
    m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    RectTransform* c = m_content.Get();
    if (!isActiveAndEnabled() || !c) return;
    Vec2 delta = eventData.scrollDelta;
    delta.y = -delta.y; // the wheel away from the user shows what is above
    if (m_vertical && !m_horizontal) {
        // On a one-axis view the stronger wheel direction drives that axis, so a sideways wheel
        // still scrolls a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (m_horizontal && !m_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // At sensitivity 1, one notch away from the user moves the content down 30 units.
    Vec2 position = c->anchoredPosition() + delta * (kWheelStep * m_scrollSensitivity);
    // Elastic may overshoot here; Step springs it back.
    if (m_movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    m_scrolling = true;
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEnable() {
    // Makes the next Step take the present position as its start, so a move made while disabled is
    // not read as motion.
    m_havePrev = false;
    UpdateScrollbars();
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_scrolling = false;
    m_velocity = {};
}

void ScrollRect::LateUpdate() {
    Step(Time::unscaledDeltaTime());
}

void ScrollRect::Step(float dt) {
    RectTransform* c = m_content.Get();
    if (!c) return;
    const Vec2 before = c->anchoredPosition();
    if (!m_havePrev) m_prevPosition = before;
    // A drag owns the position, so glide and spring wait for its end. With no velocity and no gap
    // there is nothing to do.
    if (!m_dragging && dt > 0 && (m_velocity != Vec2{} || CalculateOffset({}) != Vec2{})) {
        const Vec2 offset = CalculateOffset({});
        Vec2 position = before;
        for (int axis = 0; axis < 2; ++axis) {
            if (m_movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(m_velocity, axis);
                // After a wheel notch the spring is softer for this step, 0.3 instead of 0.1 at
                // the default elasticity. m_scrolling is cleared below, so the next step is back
                // to normal.
                const float smoothTime = m_scrolling ? m_elasticity * 3.0f : m_elasticity;
                At(position, axis) =
                    SmoothDamp(At(before, axis), At(before, axis) + At(offset, axis), speed, smoothTime, dt);
                // Speeds under one unit per second become zero, so the movement ends instead of
                // creeping on.
                if (std::fabs(speed) < 1) speed = 0;
                At(m_velocity, axis) = speed;
            } else if (m_inertia) {
                float& v = At(m_velocity, axis);
                // The rate is what remains after a full second, so the power makes the slowing
                // independent of frame length: at 0.135, half a second leaves about 0.37 of the
                // speed.
                v *= std::pow(m_decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                At(position, axis) += v * dt;
            } else {
                At(m_velocity, axis) = 0;
            }
        }
        if (m_movementType == MovementType::Clamped) position += CalculateOffset(position - before);
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && m_inertia && dt > 0) {
        // m_prevPosition is still the end of the last Step, so this is the speed of what the drag
        // handlers did since then.
        const Vec2 fresh = (c->anchoredPosition() - m_prevPosition) / dt;
        // Blends in about 16% of the new speed at a 0.016 s frame, and takes it whole from 0.1 s
        // up. Jitter is smoothed, and holding still before release lets the speed fade.
        m_velocity = Vec2::Lerp(m_velocity, fresh, std::min(1.0f, dt * 10.0f));
    }
    const Vec2 after = c->anchoredPosition();
    // The first Step after enabling counts as a move, so the bars and listeners get a starting
    // value.
    const bool moved = after != m_prevPosition || !m_havePrev;
    m_prevPosition = after;
    m_havePrev = true;
    m_scrolling = false;
    // Content that grows or shrinks in place changes the bars' sizes and values without moving.
    const Vec2 size = c->rect().size();
    const bool resized = size != m_prevContentSize;
    m_prevContentSize = size;
    if (resized && !moved) UpdateScrollbars();
    if (!moved) return;
    UpdateScrollbars();
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::UpdateScrollbars() {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    // While this is set OnScrollbarMoved returns at once; otherwise a bar that rounds to steps
    // could push its rounded value back into the content.
    m_updatingBars = true;
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = (axis == 0 ? m_hBar : m_vBar).Get();
        if (!bar) continue;
        const float contentSize = At(content.size(), axis);
        const Vec2 offset = CalculateOffset({});
        // View 100 over content 300 gives a handle of 0.33. Pulled 20 past an edge it is 80 / 300,
        // about 0.27, so the handle shrinks as the content stretches.
        const float visible = contentSize > 0 ? (At(view.size(), axis) - std::fabs(At(offset, axis))) / contentSize : 1;
        bar->size(Clamp01(visible));
        bar->value(NormalizedOnAxis(axis));
    }
    m_updatingBars = false;
}

namespace {
// In the order of MovementType's values, 0 to 2.
constexpr std::array<std::string_view, 3> kMovementTypeNames = {"Unrestricted", "Elastic", "Clamped"};
} // namespace

void ScrollRect::ReadFields(const TemplateFields& f) {
    Behaviour::ReadFields(f);
    f.Bind("content", m_content);
    f.Bind("viewport", m_viewport);
    horizontal(f.Bool("horizontal", m_horizontal));
    vertical(f.Bool("vertical", m_vertical));
    movementType(ReadEnum(f, "movementType", m_movementType, kMovementTypeNames));
    elasticity(f.Float("elasticity", m_elasticity));
    inertia(f.Bool("inertia", m_inertia));
    decelerationRate(f.Float("decelerationRate", m_decelerationRate));
    scrollSensitivity(f.Float("scrollSensitivity", m_scrollSensitivity));
    f.Bind("horizontalScrollbar", m_hBar);
    f.Bind("verticalScrollbar", m_vBar);
}

void ScrollRect::OnTemplateReady() {
    // The scrollbars were bound as bare references; connecting them subscribes to their changes.
    Scrollbar* horizontalBar = m_hBar.Get();
    Scrollbar* verticalBar = m_vBar.Get();
    // Emptied first so that Bind finds no old bar and does not unsubscribe with a token that was
    // never issued.
    m_hBar = Ref<Scrollbar>();
    m_vBar = Ref<Scrollbar>();
    horizontalScrollbar(horizontalBar);
    verticalScrollbar(verticalBar);
}

} // namespace engine
