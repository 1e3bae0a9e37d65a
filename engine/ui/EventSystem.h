#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class SceneObject;

// The state of one pointer in one frame, as a PointerInput reports it.
struct PointerState {
    int id = 0;
    Vec2 position;
    bool held[3] = {false, false, false};     // by PointerButton
    bool pressed[3] = {false, false, false};  // went down this frame
    bool released[3] = {false, false, false}; // went up this frame
    Vec2 scroll;
};

// Where pointers come from. The default reads Input's mouse and touches; tests and scripted play
// install a ManualPointerInput instead.
class PointerInput {
public:
    virtual ~PointerInput() = default;
    // Fills `out` with this frame's pointers. A pointer missing from the list has gone away.
    virtual void Poll(std::vector<PointerState>& out) = 0;
};

// The mouse as pointer 0 while no finger is down; otherwise one pointer per finger, numbered by the
// order the fingers went down (Input::Touch::index), each acting as a left button.
class DevicePointerInput final : public PointerInput {
public:
    void Poll(std::vector<PointerState>& out) override;
};

// Pointers moved and pressed by hand. Edges (pressed, released, scroll) last for the next Poll only.
class ManualPointerInput final : public PointerInput {
public:
    void Move(int id, Vec2 position);
    void Press(int id, PointerButton button = PointerButton::Left);
    void Release(int id, PointerButton button = PointerButton::Left);
    void Scroll(int id, Vec2 delta);
    void Remove(int id); // the pointer goes away (a lifted finger)
    void Poll(std::vector<PointerState>& out) override;

private:
    PointerState& Get(int id);
    std::vector<PointerState> m_pointers;
};

// EventSystem: pointer events and the current selection for every canvas.
// - Once per frame (after input, before Start and Update) each pointer is raycast through every live
//   raycaster; hits sort top-most first: later camera pass (overlays last), then higher sorting order,
//   then later-enabled root canvas, then later in draw order (deeper and later siblings on top), then nearer.
// - Per pointer, in this order: exit and enter (exit from the old hovered object up to the common
//   ancestor, then enter from the new one up), then for each button: press, drag, release; then scroll.
// - Press goes to the first object from the hit upwards with a press handler; release goes to that
//   same object. Click follows release when the release lands on the object that would take a click
//   and the press was not turned into a drag of another object.
// - Drag starts once the pointer has moved kDragThreshold pixels from the press (begin drag, then drag
//   each frame the pointer moves, end drag on release); if the drag receiver is not the press receiver,
//   the press receiver gets its release at once and no click follows.
// - Scroll goes to the first scroll handler from the hit upwards.
// - A pointer that goes away is released and exits everything it hovered.
// - Handlers may destroy or deactivate anything; the event system re-checks its Refs after each call.
// - Not promised: events for pointers over objects with no raycaster (3-D colliders use Physics).
class EventSystem {
public:
    static constexpr float kDragThreshold = 10.0f;

    // Frame hook.
    static void ProcessFrame();

    // The pointer source; nullptr restores the device source.
    static void SetPointerInput(std::unique_ptr<PointerInput> input);
    // Drops pointer and selection state and restores the device source (tests, shut-down).
    static void Reset();
    // Pointer events are not processed while disabled; the selection stays.
    static bool enabled();
    static void enabled(bool value);

    // Every hit at `screenPoint`, top-most first.
    static void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& results);
    // Whether pointer `id` is over an object that a raycaster hits.
    static bool IsPointerOverGameObject(int id = 0);
    // The state of pointer `id` and button; nullptr when that pointer is not known.
    static const PointerEventData* GetPointerData(int id, PointerButton button = PointerButton::Left);

    // The selected object for controller and keyboard navigation. Selecting sends OnDeselect to the old
    // one, then OnSelect to the new one (unless a deselect handler already changed the selection).
    static SceneObject* currentSelectedGameObject();
    static void SetSelectedGameObject(SceneObject* object);
    // The object that was selected first (navigation starts there when nothing is selected).
    static SceneObject* firstSelectedGameObject();
    static void firstSelectedGameObject(SceneObject* object);
};

} // namespace engine
