#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class BaseRaycaster;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// One hit of a pointer raycast. Results sort top-most first (EventSystem::RaycastAll).
struct RaycastResult {
    Ref<SceneObject> object;
    Ref<BaseRaycaster> module;
    Ref<Camera> eventCamera; // the camera the hit was seen through; empty for overlay canvases
    float distance = 0;      // along the camera ray; 0 for overlays
    Vec2 screenPosition;
    // Draw order keys, compared in this order; larger draws later, so it is on top.
    int pass = 0; // camera drawing order, overlays last
    int sortingOrder = 0;
    int canvasOrder = 0; // enable order of the root canvas
    int depth = 0;       // depth-first order inside the root canvas (graphics a missed rect mask hides take none)

    bool isValid() const { return object.Get() != nullptr; }
};

// What every event carries.
struct BaseEventData {
    bool used = false;
    void Use() { used = true; }
};

// The state of one pointer and one of its buttons, handed to every pointer handler.
// - pointerId 0 is the mouse or the first finger down; further fingers are 1, 2, ...
// - Positions are screen pixels with (0, 0) at the bottom-left.
// - pointerPress is the object that received the press (or, without a press handler, the one that will
//   take the click); pointerDrag the one that takes drag events; pointerEnter the deepest hovered object.
struct PointerEventData : BaseEventData {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vec2 position;
    Vec2 delta; // movement since last frame
    Vec2 pressPosition;
    Vec2 scrollDelta;    // wheel notches this frame; y > 0 is away from the user
    float clickTime = 0; // unscaled time of the last press
    int clickCount = 0;  // 2 for the second press within kDoubleClickTime on the same object
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> rawPointerPress; // the object hit at the press, whether or not it handles it
    Ref<SceneObject> lastPress;
    Ref<SceneObject> pointerDrag;
    std::vector<Ref<SceneObject>> hovered; // pointerEnter and its ancestors that got OnPointerEnter
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    // The camera to convert this pointer's screen positions with (nullptr for overlay canvases).
    Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera.Get(); }
    Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera.Get(); }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }

    static constexpr float kDoubleClickTime = 0.3f;
};

} // namespace engine
