/*
 * Drives a held switch from the pointer and the Space key through the same press and release
 * methods. switchState says whether it is held, spaceSkipState shuts the pointer out while Space
 * is down, and mouseState lets Update choose how a Space release ends. Release shows the forged
 * layer, leaving shows the base layer.
 */
#include "apps/secondpart/UISecoundPartSkipButton.h"

#include <SDL_keycode.h>

#include "engine/assets/TemplateFields.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "framework/ui/ForgedLayer.h"

namespace game {

void UISecoundPartSkipButton::ShowLayers(bool forged, bool base) {
    if (ForgedLayer* layer = forgeLayer.Get()) layer->owner().SetActive(forged);
    if (engine::SceneObject* resting = oriLayer.Get()) resting->SetActive(base);
}

void UISecoundPartSkipButton::PointerDown() {
    if (spaceSkipState) return;
    // Calls the base class by name because this class's own PointerClick is empty.
    UIButtonChoose::PointerClick();
    engine::SceneObject* on = switchOn.Get();
    // A press on a switch that is already on turns it off, as when Space goes down during a
    // pointer press.
    if (switchState) {
        switchState = false;
        if (on) on->SetActive(false);
        ShowLayers(true, false);
    } else {
        switchState = true;
        ShowLayers(false, false);
        if (on) on->SetActive(true);
    }
}

void UISecoundPartSkipButton::PointerUp() {
    if (spaceSkipState || !switchState) return;
    switchState = false;
    if (engine::SceneObject* on = switchOn.Get()) on->SetActive(false);
    ShowLayers(true, false);
    clickEvent.Invoke();
}

void UISecoundPartSkipButton::PointerEnter() {
    // Recorded even while Space holds the switch, since Update needs it when Space is released.
    mouseState = true;
    if (!spaceSkipState && !switchState) UIButtonChoose::PointerEnter();
}

void UISecoundPartSkipButton::PointerExit() {
    mouseState = false;
    if (spaceSkipState) return;
    if (switchState) {
        LeaveWhileHeld();
        return;
    }
    UIButtonChoose::PointerExit();
}

void UISecoundPartSkipButton::LeaveWhileHeld() {
    switchState = false;
    if (engine::SceneObject* on = switchOn.Get()) on->SetActive(false);
    ShowLayers(false, true);
    clickEvent.Invoke();
}

void UISecoundPartSkipButton::Update() {
    if (engine::Input::GetKeyDown(SDLK_SPACE)) {
        // PointerDown must run before the flag is set, because it returns at once when the flag is
        // on; the release below clears the flag first for the same reason.
        PointerDown();
        spaceSkipState = true;
    } else if (engine::Input::GetKeyUp(SDLK_SPACE) && spaceSkipState) {
        spaceSkipState = false;
        if (mouseState) {
            PointerUp();
        } else if (switchState) {
            LeaveWhileHeld();
        } else {
            UIButtonChoose::PointerExit();
        }
    }
}

void UISecoundPartSkipButton::OnEnable() {
    UIButtonChoose::OnEnable();
    // A flag left set from before would make the button ignore pointer presses.
    spaceSkipState = false;
}

void UISecoundPartSkipButton::OnDisable() {
    ShowLayers(false, true);
    if (engine::SceneObject* on = switchOn.Get()) on->SetActive(false);
    switchState = false;
    UIButtonChoose::OnDisable();
}

void UISecoundPartSkipButton::ReadFields(const engine::TemplateFields& f) {
    UIButtonChoose::ReadFields(f);
    f.Bind("switchOn", switchOn);
}

} // namespace game
