#pragma once
#include "engine/core/Object.h"
#include "framework/ui/UIButtonChoose.h"

namespace engine {
class SceneObject;
}

namespace game {

// The transcript's hold-to-skip switch: skip mode lasts while it is held, by the pointer, the Space key
// or the pad's left trigger (the transcript forwards the trigger as press and release).
// - A press runs the click event (skip mode toggles) and shows switchOn; a release, or the pointer
//   leaving while it holds the switch, clears it and runs the click event again.
// - While Space holds it, pointer presses, releases and leaves are ignored; releasing Space releases the
//   switch when the pointer is over it, and counts as the pointer leaving otherwise.
// - Its own click does nothing: press and release drive it.
class UISecoundPartSkipButton : public UIButtonChoose {
public:
    engine::Ref<engine::SceneObject> switchOn;
    bool switchState = false;
    bool spaceSkipState = false;
    bool mouseState = false;

    void PointerDown() override;
    void PointerUp() override;
    void PointerEnter() override;
    void PointerExit() override;
    void PointerClick() override {}

    void ReadFields(const engine::TemplateFields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Shows the forged layer or the base layer and hides the other.
    void ShowLayers(bool forged, bool base);
    void LeaveWhileHeld();
};

} // namespace game
