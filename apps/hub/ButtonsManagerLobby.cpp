/*
 * Steers the pad through the buttons of a hub floor. InitButtons fills the ring with the buttons
 * canSelect accepts, and Step, run per frame, settles the focus, moves the highlight and then
 * handles confirm or cancel. Select keeps the hover look on the highlighted button. Both floors
 * share this path and differ in Inert, which decides when the pad is ignored.
 */
#include "apps/hub/ButtonsManagerLobby.h"

#include "engine/assets/TemplateFields.h"
#include "engine/input/Controllers.h"
#include "engine/input/DirectionFilter.h"
#include "engine/scene/SceneObject.h"
#include "framework/input/ButtonItem.h"
#include "framework/input/ControllerButtons.h"
#include "framework/modules/ModuleTypes.h"
#include "framework/ui/UIButtonChoose.h"
#include "framework/ui/UIItem.h"
#include "stage/chat/ChatManager.h"
#include "stage/dialog/DialogManager.h"
#include "stage/dialog/UIDialogText.h"

namespace game {
namespace {

// Does nothing for a null item or for a button that is not a UIButtonChoose, so callers need not
// check the highlight first.
void Look(ButtonItem* item, bool hovered) {
    auto* button = item ? dynamic_cast<UIButtonChoose*>(item->button.Get()) : nullptr;
    if (!button) return;
    if (hovered)
        button->MouseEnter();
    else
        button->MouseExite();
}

} // namespace

bool ButtonsManagerLobbyFirst::canSelect(const UIItem& btn) const {
    const auto* choose = dynamic_cast<const UIButtonChoose*>(&btn);
    if ((choose && !choose->canUse) || !btn.enabled()) return false;
    if (noNeedActive) return true;
    const engine::SceneObject& object = btn.owner();
    const engine::SceneObject* parent = object.parent();
    return object.activeSelf() && (!parent || parent->activeSelf());
}

void ButtonsManagerLobbyFirst::InitButtons() {
    // With no buttons listed, the existing ring and highlight stay as they are.
    if (buttons.empty()) return;
    canUseButons.clear();
    for (const engine::Ref<UIItem>& ref : buttons) {
        UIItem* btn = ref.Get();
        if (!btn || !canSelect(*btn)) continue;
        // The wrapper from an earlier rebuild is reused, so repeated calls do not pile up
        // ButtonItem components on a button.
        ButtonItem* item = btn->owner().GetComponent<ButtonItem>();
        if (!item) item = &btn->owner().AddComponent<ButtonItem>();
        item->button = engine::Ref<engine::Behaviour>(btn);
        item->btnmgr = engine::Ref<ButtonsManager>(this);
        canUseButons.emplace_back(item);
    }
    LinkRing();
    // The hover look comes off before the reference is dropped; afterwards nothing would know
    // which button to reset.
    Look(currentBtn.Get(), false);
    currentBtn.Reset();
}

void ButtonsManagerLobbyFirst::SetUp() {
    if (canUseButons.empty()) InitButtons();
    filteredDirection = std::make_unique<engine::DirectionFilter>(0.5f);
    hasButton = true;
}

void ButtonsManagerLobbyFirst::Select(ButtonItem& btn) {
    // The old button is reset while currentBtn still names it, since the base Select moves the
    // highlight on.
    Look(currentBtn.Get(), false);
    ButtonsManager::Select(btn);
    Look(&btn, true);
}

bool ButtonsManagerLobbyFirst::Inert() const {
    return ChatManager::HasInstance() && ChatManager::Instance().moduleState() != ModuleState::Shutdown;
}

bool ButtonsManagerLobbySecond::Inert() const {
    if (ButtonsManagerLobbyFirst::Inert()) return true;
    if (!DialogManager::HasInstance()) return false;
    const UIDialogText* text = DialogManager::Instance().uidialogText.Get();
    return text && text->enabled() && text->owner().activeInHierarchy();
}

void ButtonsManagerLobbyFirst::Step() {
    ButtonsManager* holder = lastButtonMgr.Get();
    // The focus is claimed before HasFocus is asked, so a floor that takes over from a hidden
    // owner can react in the same frame.
    if (holder && holder != this && !holder->owner().activeInHierarchy())
        lastButtonMgr = engine::Ref<ButtonsManager>(this);
    if (!HasFocus() || !owner().activeInHierarchy() || Inert()) return;
    Navigate();
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    if (!device.attached()) return;
    if (ConfirmPressed(device)) {
        // Without a highlight btn is null: nothing is clicked, but the menu sound still plays and
        // confirmEvent still fires.
        ButtonItem* current = currentBtn.Get();
        UIItem* btn = current ? dynamic_cast<UIItem*>(current->button.Get()) : nullptr;
        auto* choose = dynamic_cast<UIButtonChoose*>(btn);
        // One click sound: a game button with an action plays its own.
        if (!choose || !choose->action) PlayMenuSound(clickSFXID);
        if (btn) btn->PointerClick();
        confirmEvent.Invoke();
    } else if (CancelPressed(device) && !autoClose) {
        cancleEvent.Invoke();
    }
}

void ButtonsManagerLobbyFirst::ReadFields(const engine::TemplateFields& f) {
    ButtonsManager::ReadFields(f);
    f.BindList("buttons", buttons);
    noNeedActive = f.Bool("noNeedActive", false);
}

} // namespace game
