/*
 * Drives the relationship board with a controller. Step takes the focus when it can, refreshes the
 * direction filter, settles whether the mouse or the controller is in charge, and then handles
 * hover, buttons, camera panning and the direction input in that order. The board holds the shared
 * state: its zoom level decides whether directions move the pointer or jump between nodes, and its
 * targetItem is the node that clicks go to. While tweenState is set by a jump, panning, hover
 * checks and further jumps are held back. Separately, attach and detach events swap the hint
 * panel.
 */
#include "investigation/relationship/ButtonsManagerRelationship.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/input/Controllers.h"
#include "engine/input/Cursor.h"
#include "engine/input/DirectionFilter.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/CanvasGroup.h"
#include "frontend/settings/GameSettingManager.h"
#include "investigation/relationship/RelationshipManager.h"
#include "investigation/relationship/UIRelationship.h"
#include "investigation/relationship/UIRelationshipCharItem.h"
#include "investigation/relationship/UIRelationshipCharacterInform.h"
#include "investigation/relationship/UIRelationshipCharacterIntroduce.h"
#include "stage/chat/ChatManager.h"

namespace game {

namespace {
constexpr float kHintFade = 0.5f;
constexpr float kRecentreTime = 0.5f;
// Sideways shares added to a unit direction, tried in this order: straight first, then alternately
// to both sides and wider. 0.05 turns the ray by about 2.9 degrees and 0.10 by about 5.7.
constexpr float kFanOffsets[] = {0.0f, 0.05f, -0.05f, 0.10f, -0.10f};

void Show(const engine::Ref<engine::SceneObject>& ref, bool show) {
    if (engine::SceneObject* obj = ref.Get()) obj->SetActive(show);
}

// Null when the collider is gone, is not a box, or its object carries no node, so callers must
// check the result.
UIButtonChoose* NodeOf(const engine::RaycastHit& hit) {
    engine::BoxCollider* box = hit.collider.Get();
    return box ? box->owner().GetComponent<UIButtonChoose>() : nullptr;
}
} // namespace

void ButtonsManagerRelationship::ReadFields(const engine::TemplateFields& f) {
    ButtonsManager::ReadFields(f);
    offsetZ = f.Float("offsetZ", 0.0f);
    jumpLength = f.Float("jumpLength", 100.0f);
    // With the defaults, a camera 100 units from the node takes 0.7 s to arrive.
    jumpSecondsPerUnit = f.Float("jumpSecondsPerUnit", 0.007f);
}

UIRelationship* ButtonsManagerRelationship::uirelationship() const {
    return RelationshipManager::HasInstance() ? RelationshipManager::Instance().uiRelationship.Get() : nullptr;
}

void ButtonsManagerRelationship::Awake() {
    m_attached =
        engine::Controllers::onAttached.Subscribe([this](const engine::ControllerDevice& d) { OnAttached(d); });
    m_detached =
        engine::Controllers::onDetached.Subscribe([this](const engine::ControllerDevice& d) { OnDetached(d); });
}

// The subscribed callbacks hold a bare this, so they must be removed before the object goes away.
// They are bound to Awake and OnDestroy, not to enabling, so the hints also follow the device
// while this object is disabled.
void ButtonsManagerRelationship::OnDestroy() {
    engine::Controllers::onAttached.Unsubscribe(m_attached);
    engine::Controllers::onDetached.Unsubscribe(m_detached);
}

void ButtonsManagerRelationship::OnEnable() {
    // Made once and kept across later enables; Step uses the filter without a null check.
    if (!filteredDirection) filteredDirection = std::make_unique<engine::DirectionFilter>(0.5f);
    ButtonsManager::OnEnable();
    // A jump cut short before its completion callback would otherwise leave panning and jumping
    // blocked.
    tweenState = false;
}

// Fades the panel out, changes the hints while they cannot be seen, and fades it in again, 0.5 s
// each way. The conditions exclude one another, so one of the three hints is shown; playStation
// has no effect when pad is false.
void ButtonsManagerRelationship::SwapHints(bool pad, bool playStation) {
    UIRelationship* board = uirelationship();
    engine::CanvasGroup* panel = board ? board->teach.Get() : nullptr;
    if (!panel) return;
    // Stops a fade still running from an earlier device change, so two fades do not compete for
    // the same alpha.
    engine::Tweens::Kill(*panel);
    panel->owner().SetActive(true);
    // The board may be gone when the fade ends, so the callback holds a reference and checks it
    // instead of keeping the pointer.
    engine::Ref<UIRelationship> ref(board);
    engine::Tweens::Fade(*panel, 0.0f, kHintFade).OnComplete([ref, pad, playStation] {
        UIRelationship* b = ref.Get();
        if (!b) return;
        Show(b->Ds4teach, pad && playStation);
        Show(b->Xboxteach, pad && !playStation);
        Show(b->Keyboardteach, !pad);
        if (engine::CanvasGroup* p = b->teach.Get()) engine::Tweens::Fade(*p, 1.0f, kHintFade);
    });
}

void ButtonsManagerRelationship::OnAttached(const engine::ControllerDevice& device) {
    SwapHints(true, device.isPlayStationStyle());
}

void ButtonsManagerRelationship::OnDetached(const engine::ControllerDevice&) {
    SwapHints(false, false);
}

// Takes over from a last manager whose object is no longer active and remembers it in
// _lastbuttonMgr. A last manager that is still active keeps its place, and with none recorded
// nothing is claimed; HasFocus then gives the answer.
bool ButtonsManagerRelationship::TakeFocus() {
    ButtonsManager* last = lastButtonMgr.Get();
    if (last && last != this && !last->owner().activeInHierarchy()) {
        _lastbuttonMgr = lastButtonMgr;
        lastButtonMgr = engine::Ref<ButtonsManager>(this);
    }
    return HasFocus();
}

void ButtonsManagerRelationship::Step() {
    UIRelationship* board = uirelationship();
    if (!board || !TakeFocus() || !owner().activeInHierarchy() || !board->camAnimState) return;
    if (ChatManager::HasInstance() && ChatManager::Instance().moduleState() == ModuleState::Start) return;
    const engine::ControllerDevice& device = engine::Controllers::activeDevice();
    controllerAttached = device.attached();
    if (!controllerAttached) return;
    // Must run before the calls below, which read this frame's presses and held direction from the
    // filter.
    filteredDirection->Update(device.direction(), engine::Time::deltaTime());
    // Entering comes before leaving, so if a button press and a mouse movement fall in the same
    // frame the cursor is hidden and then shown again: the mouse wins.
    EnterPointerMode(*board, device);
    LeavePointerMode(*board);
    const engine::Vec2 mouse = engine::Input::mousePosition();
    // Stored after LeavePointerMode has compared it with the current position; stored earlier, no
    // movement would ever be noticed.
    oriMousePos = {mouse.x, mouse.y, 0.0f};
    if (engine::Cursor::visible()) return;
    const engine::Vec2 stick = device.rightStick();
    const bool stickOff = stick.x != 0.0f || stick.y != 0.0f;
    // Brings targetItem up to date before Buttons, so a click goes to the node under the pointer
    // now. Pan checks once more after it has moved the camera.
    if (!tweenState && stickOff && board->camLevel == 2) HoverCheck(*board);
    Buttons(*board, device);
    // Speeds are the per-frame ones of a 60 frames a second game.
    const float frameScale = engine::Time::deltaTime() * 60.0f;
    if (!tweenState && stickOff) Pan(*board, stick, frameScale);
    Direction(*board, stick, frameScale);
}

void ButtonsManagerRelationship::EnterPointerMode(UIRelationship& board, const engine::ControllerDevice& device) {
    if (!(device.AnyButtonWasPressed() || filteredDirection->WasPressed()) || !engine::Cursor::visible()) return;
    Show(board.virMouseMask, true);
    engine::Cursor::visible(false);
    if (engine::RectTransform* pointer = board.virMouse.Get()) pointer->owner().SetActive(true);
    UIButtonChoose* target = board.targetItem.Get();
    engine::Transform* cam = board.cameraTransform();
    if (board.camLevel != 2 || !target || !cam) return;
    const engine::Vec3 here = cam->position();
    const engine::Vec3 there = target->transform().position();
    // Already centred on the target: enter it at once. Otherwise the camera first slides over it
    // for 0.5 s at unchanged depth, and the node is entered on arrival.
    if (here.x == there.x && here.y == there.y) {
        target->PointerEnter();
        return;
    }
    engine::Tweens::Kill(*cam);
    engine::Ref<UIButtonChoose> ref(target);
    engine::Tweens::Move(*cam, {there.x, there.y, here.z}, kRecentreTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([ref] {
            if (UIButtonChoose* t = ref.Get()) t->PointerEnter();
        });
}

void ButtonsManagerRelationship::LeavePointerMode(UIRelationship& board) {
    const engine::Vec2 mouse = engine::Input::mousePosition();
    if (engine::Vec3{mouse.x, mouse.y, 0.0f} == oriMousePos || engine::Cursor::visible()) return;
    Show(board.virMouseMask, false);
    engine::Cursor::visible(true);
    if (engine::RectTransform* pointer = board.virMouse.Get()) pointer->owner().SetActive(false);
    // The node is left but targetItem is kept, so EnterPointerMode can return the camera to it
    // when the controller is used again.
    if (UIButtonChoose* target = board.targetItem.Get()) target->PointerExit();
}

void ButtonsManagerRelationship::Buttons(UIRelationship& board, const engine::ControllerDevice& device) {
    using engine::ControllerButton;
    // The click button depends on the pad's style: Action2 on PlayStation-style pads, Action1 on
    // others.
    const ControllerButton click = device.isPlayStationStyle() ? ControllerButton::Action2 : ControllerButton::Action1;
    if (device.WasPressed(click))
        if (UIButtonChoose* target = board.targetItem.Get()) target->PointerClick();
    if (device.WasPressed(ControllerButton::Action3)) {
        // Only the full form has the tab; with no form open there is no character to turn it for.
        UIRelationshipCharItem* open = board.characterItem.Get();
        UIRelationshipCharacterInform* form = board.charInfoForm.Get();
        UIRelationshipCharacterIntroduce* tab = form ? form->characterIntroduce.Get() : nullptr;
        if (open && tab && form->owner().activeSelf() && board.showCharInfoForm &&
            !UIRelationshipCharItem::IsSpecial(open->charID) && GameSettingManager::Instance().secoundContent()) {
            if (tab->state)
                tab->ViewExit();
            else
                tab->ViewEnter();
        }
    }
    // Zooms in towards the virtual pointer, whose world position is first turned into a screen
    // point. If RB and LB are pressed in the same frame, RB is the one handled.
    if (device.WasPressed(ControllerButton::RB)) {
        engine::Camera* cam = board.freeCamera.Get();
        engine::RectTransform* pointer = board.virMouse.Get();
        if (cam && pointer) board.ControllerScorllWheelIn(cam->WorldToScreenPoint(pointer->position()));
    } else if (device.WasPressed(ControllerButton::LB)) {
        // The target is left and cleared before zooming out, so no later click or recentring can
        // refer to it.
        if (UIButtonChoose* target = board.targetItem.Get()) target->PointerExit();
        board.targetItem = {};
        board.ScorllWheelOut();
    }
}

void ButtonsManagerRelationship::Pan(UIRelationship& board, engine::Vec2 stick, float frameScale) {
    engine::Transform* cam = board.cameraTransform();
    const data::RelationshipCameraConfig* config = board.currentConfig();
    if (!cam || !config) return;
    const bool near = board.camLevel == 2;
    const data::Vector2& rangeX = near ? config->freemovex() : config->freemovex1();
    const data::Vector2& rangeY = near ? config->freemovey() : config->freemovey1();
    engine::Vec3 at = cam->localPosition();
    // In each range x is the lower limit and y the upper. std::clamp needs low <= high, so the max
    // guards against a reversed range: (5, 2) pins the camera at 5.
    at.x = std::clamp(at.x + kPanSpeed * stick.x * frameScale, rangeX.x(), std::max(rangeX.x(), rangeX.y()));
    at.y = std::clamp(at.y + kPanSpeed * stick.y * frameScale, rangeY.x(), std::max(rangeY.x(), rangeY.y()));
    cam->localPosition(at);
    if (!tweenState && near) HoverCheck(board);
}

void ButtonsManagerRelationship::Direction(UIRelationship& board, engine::Vec2 stick, float frameScale) {
    if (!filteredDirection->IsHeld()) return;
    // At level 1 the pointer itself moves, kept within 960 units to each side and 540 up and down:
    // from x = 955, a step of 10 ends at 960. At other levels a direction needs a fresh press, not
    // just holding, and jumps to a node.
    if (board.camLevel == 1) {
        engine::RectTransform* pointer = board.virMouse.Get();
        if (!pointer) return;
        engine::Vec2 at =
            pointer->anchoredPosition() + (filteredDirection->value() * kPointerSpeed + stick) * frameScale;
        at.x = std::clamp(at.x, -960.0f, 960.0f);
        at.y = std::clamp(at.y, -540.0f, 540.0f);
        pointer->anchoredPosition(at);
        return;
    }
    if (filteredDirection->WasPressed(filteredDirection->direction()) && !tweenState) Jump(board);
}

// Casts from the camera through the pointer. A miss leaves and clears the target, while hitting a
// collider without a node, or the same node again, changes nothing. On a change the old node is
// left before the new one is entered.
void ButtonsManagerRelationship::HoverCheck(UIRelationship& board) {
    engine::Transform* cam = board.cameraTransform();
    engine::RectTransform* pointer = board.virMouse.Get();
    if (!cam || !pointer) return;
    const engine::Vec3 from = cam->position();
    const engine::Ray ray{from, (pointer->position() - from).Normalized()};
    const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(ray, kHoverLength);
    UIButtonChoose* old = board.targetItem.Get();
    if (!hit) {
        if (old) old->PointerExit();
        board.targetItem = {};
        return;
    }
    UIButtonChoose* node = NodeOf(*hit);
    if (!node || node == old) return;
    if (old) old->PointerExit();
    board.targetItem = engine::Ref<UIButtonChoose>(node);
    node->PointerEnter();
}

std::optional<engine::RaycastHit> ButtonsManagerRelationship::RayCast(const engine::Ray& ray, float length,
                                                                      const UIButtonChoose* skip) const {
    const engine::Vec3 d = ray.direction;
    // At right angles to the ray within the x/y plane, so adding a share of it turns the ray
    // sideways without changing its depth component before normalizing.
    const engine::Vec3 p = engine::Vec3{-d.y, d.x, 0.0f}.Normalized();
    for (float offset : kFanOffsets) {
        const engine::Ray turned{ray.origin, (d + p * offset).Normalized()};
        // The node pointed at now keeps its hit box on for the hover ray, so the fan looks past it.
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(turned, length)) {
            // With no node to skip, both sides are null for colliders that carry no node, so those
            // are passed over as well.
            if (NodeOf(hit) == skip) continue;
            return hit;
        }
    }
    return std::nullopt;
}

void ButtonsManagerRelationship::Jump(UIRelationship& board) {
    engine::Transform* cam = board.cameraTransform();
    engine::RectTransform* pointer = board.virMouse.Get();
    const engine::Transform* plane = board.charactersRoot.Get();
    const std::optional<engine::Vec3> onBoard = board.PointerOnBoard();
    if (!cam || !pointer || !plane || !onBoard) return;
    // Along the board's own plane, from just in front of it, so a tilted board is crossed the same way.
    const engine::Vec2 way = filteredDirection->value();
    const engine::Quat tilt = plane->rotation();
    // The start is pulled back by offsetZ along the board's own z axis, and the direction is
    // turned by the same rotation, so the ray runs parallel to the board.
    const engine::Ray ray{*onBoard - tilt * engine::Vec3{0.0f, 0.0f, offsetZ},
                          (tilt * engine::Vec3{way.x, way.y, 0.0f}).Normalized()};
    const std::optional<engine::RaycastHit> hit = RayCast(ray, jumpLength, board.targetItem.Get());
    UIButtonChoose* node = hit ? NodeOf(*hit) : nullptr;
    // Nothing has been changed up to here, so a direction with no node in reach leaves the target
    // and camera as they were.
    if (!node) return;
    if (UIButtonChoose* old = board.targetItem.Get()) old->PointerExit();
    tweenState = true;
    board.targetItem = engine::Ref<UIButtonChoose>(node);
    const engine::Vec3 there = node->transform().position();
    const engine::Vec3 arrive{there.x, there.y, cam->position().z};
    // The distance includes the depth between camera and node, although the camera moves in x and
    // y alone: 30 units sideways and 40 deep count as 50, which is 0.35 s at the default rate.
    const float duration = engine::Vec3::Distance(cam->position(), there) * jumpSecondsPerUnit;
    engine::Ref<UIButtonChoose> ref(node);
    engine::Tweens::Kill(*cam);
    engine::Tweens::Move(*cam, arrive, duration).SetEase(engine::Ease::Linear).OnComplete([this, ref] {
        if (UIButtonChoose* t = ref.Get()) t->PointerEnter();
        tweenState = false;
    });
    // The pointer rides on the screen in front of the camera: it moves to where the node's corner will
    // show once the camera has arrived.
    const std::optional<engine::Vec2> over = board.PointerOver(UIRelationship::PointerPlaceOn(*node), arrive);
    // Without a screen place for the pointer the camera still travels, and its own completion
    // callback clears tweenState.
    if (!over) return;
    engine::Tweens::Kill(*pointer);
    engine::Tweens::AnchorPos(*pointer, *over, duration).SetEase(engine::Ease::Linear).OnComplete([this] {
        tweenState = false;
    });
}

} // namespace game
