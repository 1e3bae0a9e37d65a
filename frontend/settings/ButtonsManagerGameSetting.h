#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/input/ButtonsManager.h"

namespace engine {
class CanvasGroup;
class ControllerDevice;
class Image;
class SceneObject;
class Selectable;
} // namespace engine

namespace game {

// Pad navigation of a settings page: ten controls in a fixed graph (0–2 the resolution choices, 3–4
// and 8–9 on/off pairs, 5–7 sliders).
// - A direction press moves one control along the graph; controls 5–7 have no left or right links, so
//   left and right held move their slider by the deflection per second, clamped to its range.
// - While a direction is held the hardware cursor hides and a virtual pointer sits on the focused
//   control (on a slider's handle); any mouse movement gives the cursor back and hides the pointer.
// - Confirm and cancel are read only while the cursor is hidden. Confirm clicks the focused control
//   (a toggle is switched on); cancel runs cancleEvent unless autoClose is set.
// - Pad hints fade in when a pad is attached (the PS4 variant for a PS4 style pad), out when detached.
// - Focus: the in-game page takes the controller focus from any other navigator each frame.
class ButtonsManagerGameSetting : public ButtonsManager {
public:
    static constexpr float kHintFade = 0.5f;
    static constexpr float kSliderDeadZone = 0.1f;
    static constexpr engine::Vec3 kHandleOffset{2, -2, 0};

    std::vector<engine::Ref<engine::Selectable>> buttons;
    engine::Vec3 oriMousePos{};

    void SetUp() override;
    void Select(ButtonItem& btn) override;
    void Step() override;

    void OnAttached(const engine::ControllerDevice& device);
    void OnDetached(const engine::ControllerDevice& device);

    void ReadFields(const engine::TemplateFields& f) override;

protected:
    // The hint group, its two pad variants and the virtual pointer of the page this navigator drives.
    struct Hints {
        engine::CanvasGroup* teach = nullptr;
        engine::SceneObject* xboxteach = nullptr;
        engine::SceneObject* ds4teach = nullptr;
        engine::Image* virMouse = nullptr;
    };
    virtual Hints hints() const;
    // Takes the controller focus for this frame, or not.
    virtual void TakeFocus();

    void Awake() override;
    void OnDestroy() override;

private:
    void LinkGraph();
    void MoveOrAdjust(float deltaTime);
    void PlaceVirtualPointer();
    void ReadButtons(const engine::ControllerDevice& device);
    void ShowHintsFor(const engine::ControllerDevice& device);

    engine::Event<const engine::ControllerDevice&>::Token m_attachToken = 0;
    engine::Event<const engine::ControllerDevice&>::Token m_detachToken = 0;
};

// The lobby panel's navigator: the same graph and controls over the panel's own hints and pointer; it
// takes the focus only from a navigator whose object is inactive.
class ButtonsManagerGameSettingLobby : public ButtonsManagerGameSetting {
public:
    engine::Ref<engine::CanvasGroup> teach;
    engine::Ref<engine::SceneObject> xboxteach;
    engine::Ref<engine::SceneObject> ds4teach;
    engine::Ref<engine::Image> virMouse;

    void ReadFields(const engine::TemplateFields& f) override;

protected:
    Hints hints() const override;
    void TakeFocus() override;
};

} // namespace game
