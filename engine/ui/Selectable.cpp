/*
 * Turns pointer, selection and enablement changes into one visible state for a widget. Event
 * handlers record flags and call EvaluateAndTransition, which derives a state through ComputeState
 * and hands it to DoStateTransition when it differs from the one on show. From there a tint, a
 * sprite or an animator trigger is applied, depending on the transition mode. Tints span several
 * frames: StartColorTween sets the endpoints, and Update moves the colour on through AdvanceFade
 * and ApplyTint. Clearing m_stateShown forces a state to be shown again even if it has not
 * changed.
 */
#include "engine/ui/Selectable.h"

#include "engine/anim/Animator.h"
#include "engine/app/Time.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Selectable::interactable(bool value) {
    if (value == m_interactable) return;
    m_interactable = value;
    // A widget that can no longer be used must not stay the selected object, so it gives the
    // selection up before its new state is worked out.
    if (!value && EventSystem::currentSelectedGameObject() == &owner()) EventSystem::SetSelectedGameObject(nullptr);
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
    return m_interactable && isActiveAndEnabled() && CanvasGroup::InteractableFor(owner());
}

void Selectable::transition(SelectableTransition value) {
    if (value == m_transition) return;
    m_transition = value;
    // The state itself is probably the same as before, and EvaluateAndTransition would return
    // early; dropping the flag makes the new mode show it at once.
    m_stateShown = false;
    EvaluateAndTransition(true);
}

void Selectable::colors(const ColorBlock& value) {
    m_colors = value;
    m_stateShown = false;
    EvaluateAndTransition(true);
}

void Selectable::spriteState(SpriteState value) {
    m_spriteState = std::move(value);
    m_stateShown = false;
    EvaluateAndTransition(true);
}

Graphic* Selectable::targetGraphic() const {
    return m_targetGraphic.Get();
}

void Selectable::targetGraphic(Graphic* value) {
    // Set before the equality test, so even assigning null before Awake counts as a choice and
    // Awake will not look up a graphic of its own.
    m_targetGraphicSet = true;
    if (value == m_targetGraphic.Get()) return;
    m_targetGraphic = Ref<Graphic>(value);
    // The base colour belongs to the previous graphic. Without this reset, StartColorTween could
    // take the new graphic's colour for an already tinted one and multiply the wrong base.
    m_haveBase = false;
    m_normalSprite.reset();
    if (auto* image = dynamic_cast<Image*>(value)) m_normalSprite = image->sprite();
    m_stateShown = false;
    EvaluateAndTransition(true);
}

void Selectable::Select() {
    if (!IsInteractable()) return;
    EventSystem::SetSelectedGameObject(&owner());
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    m_pointerDown = true;
    Select(); // selection handlers may switch us off
    // Computed after Select, so the state reflects whatever the selection handlers did, for
    // example Disabled instead of Pressed if they turned the widget off.
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // Interactability is not checked here: a widget turned off while held must still forget the
    // press, or it would come back as Pressed.
    m_pointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    m_hasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    m_hasSelection = false;
    EvaluateAndTransition();
}

void Selectable::Awake() {
    if (!m_targetGraphicSet) m_targetGraphic = Ref<Graphic>(owner().GetComponent<Graphic>());
    if (auto* image = dynamic_cast<Image*>(m_targetGraphic.Get())) m_normalSprite = image->sprite();
}

void Selectable::OnEnable() {
    // The selection may have moved while the widget was disabled, so the flag is read afresh from
    // the event system instead of relying on OnSelect and OnDeselect.
    m_hasSelection = EventSystem::currentSelectedGameObject() == &owner();
    m_stateShown = false;
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // The hover and press flags are dropped so that neither carries over to the next enable.
    // DoStateTransition is then called directly, because EvaluateAndTransition does nothing for a
    // widget that is not active and enabled.
    m_pointerInside = false;
    m_pointerDown = false;
    m_stateShown = false;
    // A disabled widget shows its resting look, as it will when it comes back.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update() {
    // Evaluating first means a fade started by this call already advances by the current frame's
    // time in AdvanceFade.
    EvaluateAndTransition();
    AdvanceFade();
}

SelectionState Selectable::ComputeState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // OnPointerExit leaves m_pointerDown alone, so dragging off the widget with the button held
    // still gives Pressed until OnPointerUp.
    if (m_pointerDown) return SelectionState::Pressed;
    if (m_hasSelection) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!isActiveAndEnabled()) return;
    const SelectionState state = ComputeState();
    // m_shownState counts only while m_stateShown is true; its initial Normal does not mean that
    // Normal was ever displayed.
    if (m_stateShown && state == m_shownState) return;
    m_shownState = state;
    m_stateShown = true;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    switch (m_transition) {
    case SelectableTransition::None:
        break;
    case SelectableTransition::ColorTint: {
        // Indexed by the integer value of SelectionState, so the order must follow that enum:
        // Pressed is 2 and picks pressedColor. The sprite and trigger arrays below depend on the
        // same order.
        const Color colors[] = {m_colors.normalColor, m_colors.highlightedColor, m_colors.pressedColor,
                                m_colors.selectedColor, m_colors.disabledColor};
        StartColorTween(colors[static_cast<int>(state)] * m_colors.colorMultiplier, instant);
        break;
    }
    case SelectableTransition::SpriteSwap: {
        const std::shared_ptr<Sprite> sprites[] = {nullptr, m_spriteState.highlightedSprite,
                                                   m_spriteState.pressedSprite, m_spriteState.selectedSprite,
                                                   m_spriteState.disabledSprite};
        const std::shared_ptr<Sprite>& s = sprites[static_cast<int>(state)];
        // Normal has no entry of its own, and a state without a sprite also falls back to the
        // image's normal one.
        ApplySprite(s ? s : m_normalSprite);
        break;
    }
    case SelectableTransition::Animation: {
        const std::string* triggers[] = {&m_triggers.normalTrigger, &m_triggers.highlightedTrigger,
                                         &m_triggers.pressedTrigger, &m_triggers.selectedTrigger,
                                         &m_triggers.disabledTrigger};
        TriggerAnimation(*triggers[static_cast<int>(state)]);
        break;
    }
    }
}

void Selectable::StartColorTween(Color target, bool instant) {
    Graphic* g = m_targetGraphic.Get();
    if (!g) return;
    // A colour other than the last one written here came from elsewhere and carries no tint, so
    // the tint restarts at white.
    if (!m_haveBase || g->color() != m_lastApplied) {
        // First tint, or someone else set the colour: that colour is the new base.
        m_baseColor = g->color();
        m_tint = Color::White();
        m_haveBase = true;
    }
    // The fade starts from the tint on screen, not from the previous target, so a state change in
    // mid-fade continues without a jump.
    m_tintFrom = m_tint;
    m_tintTo = target;
    m_fadeElapsed = 0;
    m_fadeDuration = instant ? 0.0f : m_colors.fadeDuration;
    if (m_fadeDuration <= 0) ApplyTint(target);
}

void Selectable::AdvanceFade() {
    // A finished fade ends here each frame, which leaves the graphic untouched. This relies on the
    // last step assigning m_tintTo exactly rather than a lerp result that might differ by
    // rounding.
    if (!m_haveBase || m_tint == m_tintTo || !m_targetGraphic.Get()) return;
    m_fadeElapsed += Time::unscaledDeltaTime();
    // With a duration of 0.1 s and 0.025 s elapsed, t is 0.25, so a channel going from 1 to 0.78
    // stands at 0.945.
    const float t = m_fadeDuration > 0 ? Clamp01(m_fadeElapsed / m_fadeDuration) : 1.0f;
    ApplyTint(t >= 1.0f ? m_tintTo : Color::Lerp(m_tintFrom, m_tintTo, t));
}

void Selectable::ApplyTint(Color tint) {
    Graphic* g = m_targetGraphic.Get();
    if (!g) return;
    if (g->color() != m_lastApplied) m_baseColor = g->color(); // repainted by someone else mid-fade
    m_tint = tint;
    // The product is remembered so that the next call can tell its own colour from a foreign one.
    // A base channel of 0.5 under a tint of 0.78 is written as 0.39, while m_baseColor stays 0.5
    // and tints do not pile up.
    m_lastApplied = m_baseColor * m_tint;
    g->color(m_lastApplied);
}

void Selectable::ApplySprite(const std::shared_ptr<Sprite>& sprite) {
    if (auto* image = dynamic_cast<Image*>(m_targetGraphic.Get())) image->sprite(sprite);
}

void Selectable::TriggerAnimation(const std::string& trigger) {
    Animator* animator = owner().GetComponent<Animator>();
    if (!animator || trigger.empty()) return;
    const AnimationTriggers& t = m_triggers;
    // Triggers of the other states are reset first, so a quick run of state changes leaves just
    // the latest one set.
    for (const std::string* name :
         {&t.normalTrigger, &t.highlightedTrigger, &t.pressedTrigger, &t.selectedTrigger, &t.disabledTrigger})
        animator->ResetTrigger(*name);
    animator->SetTrigger(trigger);
}

namespace {
// Listed in the order of the SelectableTransition values.
constexpr std::array<std::string_view, 4> kTransitionNames = {"None", "ColorTint", "SpriteSwap", "Animation"};
} // namespace

// Members are set directly: the setters show the state at once, and nothing is live yet.
void Selectable::ReadFields(const TemplateFields& f) {
    Behaviour::ReadFields(f);
    m_interactable = f.Bool("interactable", m_interactable);
    m_transition = ReadEnum(f, "transition", m_transition, kTransitionNames);
    const TemplateFields colors = f.Fields("colors");
    m_colors.normalColor = colors.Color("normalColor", m_colors.normalColor);
    m_colors.highlightedColor = colors.Color("highlightedColor", m_colors.highlightedColor);
    m_colors.pressedColor = colors.Color("pressedColor", m_colors.pressedColor);
    m_colors.selectedColor = colors.Color("selectedColor", m_colors.selectedColor);
    m_colors.disabledColor = colors.Color("disabledColor", m_colors.disabledColor);
    m_colors.colorMultiplier = colors.Float("colorMultiplier", m_colors.colorMultiplier);
    // Negative durations become 0, which StartColorTween treats as an immediate change.
    m_colors.fadeDuration = std::max(0.0f, colors.Float("fadeDuration", m_colors.fadeDuration));
    const TemplateFields sprites = f.Fields("spriteState");
    m_spriteState.highlightedSprite = sprites.Sprite("highlightedSprite");
    m_spriteState.pressedSprite = sprites.Sprite("pressedSprite");
    m_spriteState.selectedSprite = sprites.Sprite("selectedSprite");
    m_spriteState.disabledSprite = sprites.Sprite("disabledSprite");
    const TemplateFields triggers = f.Fields("animationTriggers");
    m_triggers.normalTrigger = triggers.String("normalTrigger", m_triggers.normalTrigger);
    m_triggers.highlightedTrigger = triggers.String("highlightedTrigger", m_triggers.highlightedTrigger);
    m_triggers.pressedTrigger = triggers.String("pressedTrigger", m_triggers.pressedTrigger);
    m_triggers.selectedTrigger = triggers.String("selectedTrigger", m_triggers.selectedTrigger);
    m_triggers.disabledTrigger = triggers.String("disabledTrigger", m_triggers.disabledTrigger);
    f.Bind("targetGraphic", m_targetGraphic);
}

void Selectable::OnTemplateReady() {
    // A target graphic named by the template counts as set by hand: Awake keeps it.
    if (m_targetGraphic.Get()) m_targetGraphicSet = true;
}

} // namespace engine
