/*
 * Wraps plain engine buttons in items and lets the pad confirm or cancel on them. Set-up builds
 * the item list and the direction filter, then the base class links the ring. Each frame the step
 * navigates first, so a confirm acts on the item that is current after this frame's move.
 */
#include "framework/input/ButtonsManagerUGUI.h"

#include "engine/anim/Animator.h"
#include "engine/assets/TemplateFields.h"
#include "engine/input/Controllers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/input/ControllerButtons.h"

namespace game {

void ButtonsManagerUGUI::SetUp() {
    filteredDirection = std::make_unique<engine::DirectionFilter>(0.5f);
    if (!buttons.empty()) {
        hasButton = true;
        canUseButons.clear();
        for (const engine::Ref<engine::Button>& ref : buttons) {
            engine::Button* btn = ref.Get();
            // Checked once, at set-up: a button made interactable later does not join the ring.
            if (!btn || !canSelect(*btn)) continue;
            ButtonItem& item = btn->owner().AddComponent<ButtonItem>();
            item.button = engine::Ref<engine::Behaviour>(btn);
            item.btnmgr = engine::Ref<ButtonsManager>(this);
            canUseButons.push_back(engine::Ref<ButtonItem>(item));
        }
    }
    // Comes last, because the ring is linked over the list just filled.
    ButtonsManager::SetUp();
}

bool ButtonsManagerUGUI::canSelect(const engine::Button& btn) {
    return btn.interactable();
}

void ButtonsManagerUGUI::Select(ButtonItem& btn) {
    ButtonsManager::Select(btn);
    btn.PointerEnter();
    // The item holds a general Behaviour, so an element that is not an engine button becomes
    // current without any highlight.
    auto* button = dynamic_cast<engine::Button*>(btn.button.Get());
    if (!button) return;
    button->Select();
    if (button->transition() == engine::SelectableTransition::Animation)
        if (engine::Animator* animator = button->owner().GetComponent<engine::Animator>())
            animator->SetTrigger(button->animationTriggers().highlightedTrigger);
}

void ButtonsManagerUGUI::Step() {
    // A manager without the focus, or on an inactive screen, reads neither moves nor confirm and
    // cancel.
    if (!HasFocus() || !owner().activeInHierarchy()) return;
    Navigate();
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    if (ConfirmPressed(device)) {
        if (ButtonItem* current = currentBtn.Get()) {
            current->PointerClick();
            if (auto* button = dynamic_cast<engine::Button*>(current->button.Get())) button->onClick.Invoke();
        }
        confirmEvent.Invoke();
    }
    // NOTE: the confirm handlers may have closed the screen; cancel is still read, as it was this frame.
    if (CancelPressed(device) && !autoClose) cancleEvent.Invoke();
}

void ButtonsManagerUGUI::ReadFields(const engine::TemplateFields& f) {
    ButtonsManager::ReadFields(f);
    f.BindList("buttons", buttons);
}

} // namespace game
