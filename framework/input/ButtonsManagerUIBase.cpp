/*
 * Runs controller navigation over the game's own buttons, moving their hover look along with the
 * current item. Set-up collects the usable buttons and links them, and InitButtons repeats this
 * when buttons are shown or hidden later. The step first settles who has the focus, then
 * navigates, confirms and cancels, and all of that rests while a chat runs.
 */
#include "framework/input/ButtonsManagerUIBase.h"

#include "engine/assets/TemplateFields.h"
#include "engine/input/Controllers.h"
#include "engine/scene/SceneObject.h"
#include "framework/input/ControllerButtons.h"
#include "framework/ui/UIButtonChoose.h"
#include "stage/chat/ChatManager.h"

namespace game {

namespace {

UIButtonChoose* ElementOf(const ButtonItem* item) {
    return item ? dynamic_cast<UIButtonChoose*>(item->button.Get()) : nullptr;
}

bool ChatRunning() {
    return ChatManager::HasInstance() && ChatManager::Instance().moduleState() == ModuleState::Start;
}

} // namespace

void ButtonsManagerUIBase::SetUp() {
    filteredDirection = std::make_unique<engine::DirectionFilter>(0.5f);
    if (!buttons.empty()) {
        hasButton = true;
        // A list already filled, for example by the template, is kept and only linked.
        if (canUseButons.empty()) CollectUsableButtons();
    }
    ButtonsManager::SetUp();
}

void ButtonsManagerUIBase::CollectUsableButtons() {
    canUseButons.clear();
    for (const engine::Ref<UIButtonChoose>& ref : buttons) {
        UIButtonChoose* btn = ref.Get();
        if (!btn || !canSelect(*btn)) continue;
        // Buttons can be collected more than once, so an existing item is reused rather than a
        // second one added to the same object.
        ButtonItem* item = btn->owner().GetComponent<ButtonItem>();
        if (!item) item = &btn->owner().AddComponent<ButtonItem>();
        item->button = engine::Ref<engine::Behaviour>(btn);
        item->btnmgr = engine::Ref<ButtonsManager>(this);
        canUseButons.push_back(engine::Ref<ButtonItem>(item));
    }
}

bool ButtonsManagerUIBase::canSelect(const UIButtonChoose& btn) const {
    if (!btn.canUse || !btn.enabled()) return false;
    // Waives only the visibility check; canUse and enabled must still hold.
    if (noNeedActive) return true;
    const engine::SceneObject& object = btn.owner();
    const engine::SceneObject* parent = object.parent();
    return object.activeSelf() && (!parent || parent->activeSelf());
}

// The list must be rebuilt before it is linked. The current item is dropped because it may no
// longer be listed, so the next press starts from item 0.
void ButtonsManagerUIBase::InitButtons() {
    if (buttons.empty()) return;
    CollectUsableButtons();
    LinkRing();
    currentBtn.Reset();
}

void ButtonsManagerUIBase::Select(ButtonItem& btn) {
    // Must come before the base call, which overwrites currentBtn; afterwards the old button could
    // not be found and would keep its hover look.
    if (UIButtonChoose* old = ElementOf(currentBtn.Get())) old->PointerExit();
    ButtonsManager::Select(btn);
    btn.PointerEnter();
    if (UIButtonChoose* element = ElementOf(&btn)) element->PointerEnter();
}

void ButtonsManagerUIBase::Step() {
    // A focus owner whose screen has gone away cannot answer; the first live manager takes over.
    if (ButtonsManager* owner = lastButtonMgr.Get(); owner && owner != this && !owner->owner().activeInHierarchy())
        lastButtonMgr = engine::Ref<ButtonsManager>(this);
    // Returning before Navigate also leaves the direction filter untouched while a chat runs.
    if (!HasFocus() || !owner().activeInHierarchy() || ChatRunning()) return;
    Navigate();
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    if (ConfirmPressed(device)) {
        PlayMenuSound(clickSFXID);
        if (ButtonItem* current = currentBtn.Get()) {
            current->PointerClick();
            if (UIButtonChoose* element = ElementOf(current)) element->PointerClick();
        }
        // Runs after the button's own click, and also when no item is current.
        confirmEvent.Invoke();
    }
    if (CancelPressed(device) && !autoClose) cancleEvent.Invoke();
}

void ButtonsManagerUIBase::ReadFields(const engine::TemplateFields& f) {
    ButtonsManager::ReadFields(f);
    f.BindList("buttons", buttons);
    noNeedActive = f.Bool("noNeedActive", false);
}

} // namespace game
