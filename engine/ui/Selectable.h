#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;
class Sprite;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
// Integer values are the ones templates use.
enum class SelectableTransition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f; // seconds of unscaled time
};

// Pictures shown by a sprite-swap transition; the normal picture is the image's own (taken at Awake).
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

// Animator triggers set by an animation transition (on the Animator of the same object).
struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
};

// Base of the interactive widgets: tracks hover, press and selection and shows the resulting state.
// - State, first that applies: Disabled (not interactable), Pressed (left button held on it),
//   Selected (the event system's selected object), Highlighted (pointer over it), Normal.
// - IsInteractable() is false when its own flag is off, when it is not live, or under a CanvasGroup
//   that is not interactable. The event system does not deliver presses, clicks or drags to it then.
// - A colour tint multiplies the target graphic's own colour by the state's colour × colorMultiplier,
//   fading over fadeDuration of unscaled time. A colour set on the graphic by anyone else becomes its
//   new base colour.
// - The state is re-evaluated every frame, so a CanvasGroup turning interactable off shows at once.
// - A left press selects it (EventSystem::SetSelectedGameObject).
class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable() const { return m_interactable; }
    void interactable(bool value);
    bool IsInteractable() const;

    SelectableTransition transition() const { return m_transition; }
    void transition(SelectableTransition value);
    const ColorBlock& colors() const { return m_colors; }
    void colors(const ColorBlock& value);
    const SpriteState& spriteState() const { return m_spriteState; }
    void spriteState(SpriteState value);
    const AnimationTriggers& animationTriggers() const { return m_triggers; }
    void animationTriggers(AnimationTriggers value) { m_triggers = std::move(value); }
    // The graphic the transition tints or swaps; by default the Graphic on the same object.
    Graphic* targetGraphic() const;
    void targetGraphic(Graphic* value);

    SelectionState currentSelectionState() const { return m_shownState; }
    bool isPointerInside() const { return m_pointerInside; }
    bool isPointerDown() const { return m_pointerDown; }
    bool hasSelection() const { return m_hasSelection; }

    // Makes this the event system's selected object.
    void Select();

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void ReadFields(const TemplateFields& fields) override;
    void OnTemplateReady() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Shows `state`; `instant` skips the fade. Subclasses may add their own feedback.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Recomputes the state and shows it when it changed.
    void EvaluateAndTransition(bool instant = false);
    SelectionState ComputeState() const;

private:
    void StartColorTween(Color target, bool instant);
    void ApplySprite(const std::shared_ptr<Sprite>& sprite);
    void TriggerAnimation(const std::string& trigger);
    void AdvanceFade();
    void ApplyTint(Color tint);

    bool m_interactable = true;
    SelectableTransition m_transition = SelectableTransition::ColorTint;
    ColorBlock m_colors;
    SpriteState m_spriteState;
    AnimationTriggers m_triggers;
    Ref<Graphic> m_targetGraphic;
    bool m_targetGraphicSet = false; // set by hand; Awake does not replace it
    std::shared_ptr<Sprite> m_normalSprite;

    bool m_pointerInside = false;
    bool m_pointerDown = false;
    bool m_hasSelection = false;
    SelectionState m_shownState = SelectionState::Normal;
    bool m_stateShown = false;

    // Colour tint: the graphic's own colour and the tint fading towards its target.
    Color m_baseColor = Color::White();
    Color m_lastApplied = Color::White();
    bool m_haveBase = false;
    Color m_tint = Color::White();
    Color m_tintFrom = Color::White();
    Color m_tintTo = Color::White();
    float m_fadeElapsed = 0;
    float m_fadeDuration = 0;
};

} // namespace engine
