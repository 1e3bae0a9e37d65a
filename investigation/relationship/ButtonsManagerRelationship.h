#pragma once
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "framework/input/ButtonsManager.h"

namespace engine {
class ControllerDevice;
}

namespace game {

class UIButtonChoose;
class UIRelationship;

// Plays the relationship map with a game pad through a virtual pointer instead of stepping buttons.
// - Any pad press shows the virtual pointer and hides the cursor; moving the mouse brings the cursor back.
// - Level 1: the direction moves the pointer; RB zooms onto the shown node nearest to it.
// - Level 2: a direction press jumps once to the next node that way (a fan of five rays that skips the
//   node pointed at now), confirm clicks the node, Action3 turns the full form's introduction, LB zooms out.
// - The right stick pans the camera at both levels and, at level 2, hovers the node under the pointer.
// - Speeds are per frame at 60 frames a second and scale with the frame time.
// - Nothing happens while a chat runs or the board's camera moves.
class ButtonsManagerRelationship : public ButtonsManager {
public:
    static constexpr float kHoverLength = 100000.0f;
    static constexpr float kPanSpeed = 11.0f;
    static constexpr float kPointerSpeed = 10.0f;

    float offsetZ = 0.0f;
    float jumpLength = 100.0f;         // the jump ray's length, in board units
    float jumpSecondsPerUnit = 0.007f; // the jump's duration per unit of camera distance
    engine::Vec3 oriMousePos;
    bool tweenState = false;

    UIRelationship* uirelationship() const;
    // The fan cast: along the ray, then turned a little to each side; the first hit on a node other than
    // `skip` ends it.
    [[nodiscard]] std::optional<engine::RaycastHit> RayCast(const engine::Ray& ray, float length,
                                                            const UIButtonChoose* skip) const;
    void OnAttached(const engine::ControllerDevice& device);
    void OnDetached(const engine::ControllerDevice& device);

    void SetUp() override {}
    void Step() override;
    void ReadFields(const engine::TemplateFields& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool TakeFocus();
    void EnterPointerMode(UIRelationship& board, const engine::ControllerDevice& device);
    void LeavePointerMode(UIRelationship& board);
    void Buttons(UIRelationship& board, const engine::ControllerDevice& device);
    void Pan(UIRelationship& board, engine::Vec2 stick, float frameScale);
    void Direction(UIRelationship& board, engine::Vec2 stick, float frameScale);
    void HoverCheck(UIRelationship& board);
    void Jump(UIRelationship& board);
    void SwapHints(bool pad, bool playStation);

    engine::Event<const engine::ControllerDevice&>::Token m_attached = 0;
    engine::Event<const engine::ControllerDevice&>::Token m_detached = 0;
};

} // namespace game
