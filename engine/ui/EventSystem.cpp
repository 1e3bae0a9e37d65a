/*
 * Turns polled pointer states into enter, exit, press, drag, click and scroll calls on scene
 * objects, and keeps the selected object. ProcessFrame polls the input and, for each pointer,
 * raycasts, updates hover, handles press, drag and release per button, and scrolls last; pointers
 * missing from the poll are then retired. Press, drag and scroll receivers are searched from the
 * hit object upwards, and Execute makes the calls. Handlers may change the scene, so objects are
 * held as Refs and checked again between calls. The event system's state sits in the one State
 * behind S(), without locking, so calls belong on one thread.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// The button index doubles as the PointerButton value: ProcessPointer and the manual input cast
// between the two.
constexpr int kButtonCount = 3;

// Everything the event system keeps about one pointer.
struct PointerRecord {
    // One set of event data per button, so two buttons can press and drag different objects at
    // once. Hover belongs to the pointer as a whole, and CopyHover writes it into each set.
    PointerEventData buttons[kButtonCount];
    Ref<SceneObject> enter;
    std::vector<Ref<SceneObject>> hovered;
    bool known = false; // seen on an earlier frame, so delta means something
    Vec2 lastPosition;
};

struct State {
    std::unique_ptr<PointerInput> input = std::make_unique<DevicePointerInput>();
    // Records are held by pointer so that ProcessFrame can take one out of the map and go on using
    // it while retiring it.
    std::map<int, std::unique_ptr<PointerRecord>> pointers;
    std::vector<PointerState> polled;
    std::vector<RaycastResult> hits;
    Ref<SceneObject> selected;
    Ref<SceneObject> firstSelected;
    // True while select and deselect handlers run; SetSelectedGameObject refuses nested calls
    // meanwhile.
    bool selecting = false;
    bool enabled = true;
};

State& S() {
    static State state;
    return state;
}

// Whether the event is one that a non-interactable Selectable swallows.
enum class Gate { Always, Interactable };

// The live handler components of `object` for interface H.
template <typename H> std::vector<Ref<Behaviour>> HandlersOf(const SceneObject& object) {
    std::vector<Ref<Behaviour>> out;
    if (!object.activeInHierarchy()) return out;
    std::vector<Behaviour*> behaviours;
    object.GetComponents(behaviours);
    for (Behaviour* b : behaviours)
        if (b->isActiveAndEnabled() && dynamic_cast<H*>(b)) out.emplace_back(b);
    return out;
}

// A disabled handler does not count, so the upward search goes on to the parent. A handler that is
// not interactable does count, which keeps its events from bubbling past it.
template <typename H> bool HasHandler(const SceneObject& object) {
    return !HandlersOf<H>(object).empty();
}

// The first object from `object` upwards with a live H handler.
template <typename H> SceneObject* FindHandlerObject(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->parent())
        if (HasHandler<H>(*o)) return o;
    return nullptr;
}

// Calls `call` on every live H handler of `object`. Gate once here: a Selectable that is not
// interactable takes the event without running it. Returns whether any handler was there.
template <typename H, typename Data, typename Call>
bool Execute(SceneObject* object, Data& data, Gate gate, Call call) {
    if (!object) return false;
    const std::vector<Ref<Behaviour>> handlers = HandlersOf<H>(*object); // handlers may add or remove components
    for (const Ref<Behaviour>& ref : handlers) {
        Behaviour* b = ref.Get();
        if (!b || !b->isActiveAndEnabled()) continue; // an earlier handler switched it off
        // Only the component that is itself a Selectable is skipped; another handler on the same
        // object still runs.
        if (gate == Gate::Interactable)
            if (auto* selectable = dynamic_cast<Selectable*>(b); selectable && !selectable->IsInteractable()) continue;
        // The cast cannot give null, because HandlersOf kept only components that implement H.
        call(*dynamic_cast<H*>(b), data);
    }
    // True even when each handler was skipped: the result tells that a receiver existed, not that
    // it ran.
    return !handlers.empty();
}

// The nearest common ancestor of two objects (either may be null).
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    if (!a || !b) return nullptr;
    // Walking up from `a` makes the first match the nearest one. Going from a panel to a button
    // inside it gives the panel, so the panel gets no exit event.
    for (SceneObject* x = a; x; x = x->parent())
        if (b->IsChildOf(*x)) return x;
    return nullptr;
}

void CopyHover(PointerRecord& record) {
    for (PointerEventData& data : record.buttons) {
        data.pointerEnter = record.enter;
        data.hovered = record.hovered;
    }
}

void SendExitAndEnter(PointerRecord& record, PointerEventData& data, SceneObject* target) {
    SceneObject* old = record.enter.Get();
    // The same live target needs no work. Two nulls go on, because the old object may have been
    // destroyed and `hovered` must still drop its dead entries.
    if (old == target && target) return;
    SceneObject* common = CommonRoot(old, target);
    // Bookkeeping first, so exit handlers already see the pointer's new target.
    record.enter = Ref<SceneObject>(target);
    // From C to D, where A holds B and D, and B holds C, the common object is A: C and then B
    // exit, and D enters. The list goes from C, B, A to A, D. Both walks run from the child
    // upwards.
    std::vector<Ref<SceneObject>> exiting;
    for (SceneObject* o = old; o && o != common; o = o->parent())
        exiting.emplace_back(o);
    std::vector<Ref<SceneObject>> kept;
    for (const Ref<SceneObject>& h : record.hovered)
        if (std::find(exiting.begin(), exiting.end(), h) == exiting.end() && h.Get()) kept.push_back(h);
    std::vector<Ref<SceneObject>> entering;
    for (SceneObject* o = target; o && o != common; o = o->parent())
        entering.emplace_back(o);
    record.hovered = kept;
    record.hovered.insert(record.hovered.end(), entering.begin(), entering.end());
    CopyHover(record);
    for (const Ref<SceneObject>& ref : exiting)
        Execute<IPointerExitHandler>(ref.Get(), data, Gate::Always,
                                     [](IPointerExitHandler& h, PointerEventData& e) { h.OnPointerExit(e); });
    for (const Ref<SceneObject>& ref : entering)
        Execute<IPointerEnterHandler>(ref.Get(), data, Gate::Always,
                                      [](IPointerEnterHandler& h, PointerEventData& e) { h.OnPointerEnter(e); });
}

// Pressing the selected object, or a child without its own select handler, keeps the selection;
// pressing anything else clears it. Nothing new is selected here.
void DeselectIfSelectionChanged(SceneObject* current) {
    SceneObject* selectHandler = FindHandlerObject<ISelectHandler>(current);
    if (selectHandler != S().selected.Get()) EventSystem::SetSelectedGameObject(nullptr);
}

void ProcessPress(PointerEventData& data, SceneObject* current) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    DeselectIfSelectionChanged(current);
    Ref<SceneObject> currentRef(current); // deselect handlers may destroy or move things

    SceneObject* pressed = FindHandlerObject<IPointerDownHandler>(currentRef.Get());
    // An object that handles clicks but not presses still becomes pointerPress, since
    // ProcessRelease needs it there to send the click.
    if (!pressed) pressed = FindHandlerObject<IPointerClickHandler>(currentRef.Get());
    const float now = Time::unscaledTime();
    // The time is measured from the previous press, not the first, so a quick series keeps
    // counting: 1, 2, 3. A press on nothing, on another object or after too long starts again at
    // 1.
    if (pressed && data.lastPress == pressed && now - data.clickTime < PointerEventData::kDoubleClickTime)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = Ref<SceneObject>(pressed);
    data.rawPointerPress = currentRef;
    data.lastPress = Ref<SceneObject>(pressed);
    // Searched apart from the press target: in a draggable list with a pressable row, the row
    // takes the press and the list the drag. It is set before any movement, so `dragging` tells
    // whether a drag really began.
    data.pointerDrag = Ref<SceneObject>(FindHandlerObject<IDragHandler>(currentRef.Get()));

    // The press fields are already filled in here, so handlers can read clickCount and the
    // targets.
    Execute<IPointerDownHandler>(pressed, data, Gate::Interactable,
                                 [](IPointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); });
    Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.Get(), data, Gate::Interactable,
        [](IInitializePotentialDragHandler& h, PointerEventData& e) { h.OnInitializePotentialDrag(e); });
}

bool ShouldStartDrag(const PointerEventData& data) {
    if (!data.useDragThreshold) return true;
    return Vec2::Distance(data.pressPosition, data.position) >= EventSystem::kDragThreshold;
}

void ProcessDrag(PointerEventData& data) {
    // A pointer at rest sends no drag events, even while a drag is under way.
    if (!data.pointerDrag.Get() || !data.IsPointerMoving()) return;
    // The frame that crosses the threshold sends the begin event and, further down, the first drag
    // event as well.
    if (!data.dragging && ShouldStartDrag(data)) {
        data.dragging = true;
        Execute<IBeginDragHandler>(data.pointerDrag.Get(), data, Gate::Interactable,
                                   [](IBeginDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); });
    }
    if (!data.dragging) return;
    if (data.pointerPress.Get() && data.pointerPress != data.pointerDrag) {
        // The drag took over: the press ends here, and no click will follow.
        SceneObject* press = data.pointerPress.Get();
        // The fields are cleared before the handler runs, and ProcessRelease later finds no press
        // to finish. If one object takes both press and drag, this block is skipped and a click
        // can still follow the drag.
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
        Execute<IPointerUpHandler>(press, data, Gate::Interactable,
                                   [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
    }
    Execute<IDragHandler>(data.pointerDrag.Get(), data, Gate::Interactable,
                          [](IDragHandler& h, PointerEventData& e) { h.OnDrag(e); });
}

void ProcessRelease(PointerEventData& data, SceneObject* current) {
    Ref<SceneObject> press = data.pointerPress;
    Ref<SceneObject> drag = data.dragging ? data.pointerDrag : Ref<SceneObject>();
    // Decided before the up handlers run, as they may change the scene. Releasing over a child of
    // the pressed object still clicks, because the search climbs to the same handler. The null
    // check keeps a press on nothing from matching a release on nothing.
    const bool click =
        data.eligibleForClick && press.Get() && FindHandlerObject<IPointerClickHandler>(current) == press.Get();
    Execute<IPointerUpHandler>(press.Get(), data, Gate::Interactable,
                               [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
    if (click)
        Execute<IPointerClickHandler>(press.Get(), data, Gate::Interactable,
                                      [](IPointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); });
    if (drag.Get())
        Execute<IEndDragHandler>(drag.Get(), data, Gate::Interactable,
                                 [](IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });
    // Cleared only after the calls, so the up, click and end-drag handlers can still read what was
    // pressed and dragged.
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
}

void ProcessPointer(PointerRecord& record, const PointerState& state) {
    // A pointer first seen at (300, 200) gets a delta of zero, not a jump of (300, 200) from the
    // origin.
    const Vec2 delta = record.known ? state.position - record.lastPosition : Vec2{};
    record.known = true;
    record.lastPosition = state.position;

    EventSystem::RaycastAll(state.position, S().hits);
    const RaycastResult top = S().hits.empty() ? RaycastResult{} : S().hits.front();
    // Each button's data is brought up to date before any handler runs; hover and scroll events
    // then use the data of button 0.
    for (int b = 0; b < kButtonCount; ++b) {
        PointerEventData& data = record.buttons[b];
        data.used = false;
        data.pointerId = state.id;
        data.button = static_cast<PointerButton>(b);
        data.position = state.position;
        data.delta = delta;
        data.scrollDelta = {};
        data.pointerCurrentRaycast = top;
    }
    SendExitAndEnter(record, record.buttons[0], top.object.Get());
    for (int b = 0; b < kButtonCount; ++b) {
        PointerEventData& data = record.buttons[b];
        // A press and a release in the same poll are both handled, in that order, so a quick tap
        // still clicks. Movement in the release frame is sent as a drag before the drag ends.
        if (state.pressed[b]) ProcessPress(data, top.object.Get());
        if (state.held[b] || state.released[b]) ProcessDrag(data);
        if (state.released[b]) ProcessRelease(data, top.object.Get());
    }
    if (state.scroll.x != 0 || state.scroll.y != 0) {
        PointerEventData& data = record.buttons[0];
        data.scrollDelta = state.scroll;
        SceneObject* target = FindHandlerObject<IScrollHandler>(top.object.Get());
        Execute<IScrollHandler>(target, data, Gate::Interactable,
                                [](IScrollHandler& h, PointerEventData& e) { h.OnScroll(e); });
    }
}

// A pointer that went away: finish what it held and leave what it hovered.
void RetirePointer(PointerRecord& record) {
    // With null as the current object no click can match; the press gets its up event and a
    // running drag its end event.
    for (PointerEventData& data : record.buttons)
        if (data.pointerPress.Get() || data.pointerDrag.Get()) ProcessRelease(data, nullptr);
    SendExitAndEnter(record, record.buttons[0], nullptr);
}

// The first criterion that differs decides, so a higher sortingOrder beats any depth. Distance is
// the one where the smaller value wins. Equal results are on top of neither, which keeps
// SortTopFirst stable.
bool ResultOnTop(const RaycastResult& a, const RaycastResult& b) {
    if (a.pass != b.pass) return a.pass > b.pass;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.canvasOrder != b.canvasOrder) return a.canvasOrder > b.canvasOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
}

// A stable insertion sort: a point hits few graphics, and std::stable_sort would take a heap buffer on
// every frame.
void SortTopFirst(std::vector<RaycastResult>& results) {
    for (size_t i = 1; i < results.size(); ++i) {
        if (!ResultOnTop(results[i], results[i - 1])) continue;
        // With depths 1, 3, 2 and the rest equal, 3 moves before 1, and then 2 moves before 1 but
        // stops at 3, giving 3, 2, 1.
        RaycastResult moving = std::move(results[i]);
        size_t k = i;
        for (; k > 0 && ResultOnTop(moving, results[k - 1]); --k)
            results[k] = std::move(results[k - 1]);
        results[k] = std::move(moving);
    }
}

} // namespace

void DevicePointerInput::Poll(std::vector<PointerState>& out) {
    out.clear();
    const int touches = Input::touchCount();
    for (int i = 0; i < touches; ++i) {
        const Input::Touch* touch = Input::GetTouch(i);
        if (!touch) continue;
        PointerState p;
        p.id = touch->index;
        p.position = touch->position;
        // A finished or cancelled touch is still reported with `released` set, so its press ends
        // the normal way. Once it drops out of the poll, ProcessFrame retires it.
        const bool ended = touch->phase == Input::TouchPhase::Ended || touch->phase == Input::TouchPhase::Canceled;
        p.pressed[0] = touch->phase == Input::TouchPhase::Began;
        p.released[0] = ended;
        p.held[0] = !ended;
        out.push_back(p);
    }
    // The mouse is left out while there are touches, so one finger does not also act as a mouse.
    if (touches > 0 || !Input::mousePresent()) return;
    PointerState mouse;
    mouse.id = 0;
    mouse.position = Input::mousePosition();
    for (int b = 0; b < kButtonCount; ++b) {
        mouse.held[b] = Input::GetMouseButton(b);
        mouse.pressed[b] = Input::GetMouseButtonDown(b);
        mouse.released[b] = Input::GetMouseButtonUp(b);
    }
    mouse.scroll = Input::mouseScrollDelta();
    out.push_back(mouse);
}

PointerState& ManualPointerInput::Get(int id) {
    // The reference points into m_pointers and holds only until a pointer is added or removed. An
    // unknown id is added on first use.
    for (PointerState& p : m_pointers)
        if (p.id == id) return p;
    PointerState p;
    p.id = id;
    m_pointers.push_back(p);
    return m_pointers.back();
}

void ManualPointerInput::Move(int id, Vec2 position) {
    Get(id).position = position;
}

void ManualPointerInput::Press(int id, PointerButton button) {
    PointerState& p = Get(id);
    const int b = static_cast<int>(button);
    p.held[b] = true;
    p.pressed[b] = true;
}

void ManualPointerInput::Release(int id, PointerButton button) {
    PointerState& p = Get(id);
    const int b = static_cast<int>(button);
    // `pressed` is left as it is, so Press and Release before the same Poll reach the event system
    // as one complete tap.
    p.held[b] = false;
    p.released[b] = true;
}

void ManualPointerInput::Scroll(int id, Vec2 delta) {
    // Scrolls add up until the next Poll: (0, 1) and then (0, 2) arrive as (0, 3).
    Get(id).scroll += delta;
}

void ManualPointerInput::Remove(int id) {
    std::erase_if(m_pointers, [id](const PointerState& p) { return p.id == id; });
}

void ManualPointerInput::Poll(std::vector<PointerState>& out) {
    out = m_pointers;
    // Presses, releases and scroll last for one poll; position and held buttons stay until
    // changed.
    for (PointerState& p : m_pointers) {
        for (int b = 0; b < kButtonCount; ++b)
            p.pressed[b] = p.released[b] = false;
        p.scroll = {};
    }
}

void EventSystem::ProcessFrame() {
    State& s = S();
    // While disabled nothing is polled or retired, so presses and hover stay recorded as they
    // were.
    if (!s.enabled || !s.input) return;
    s.input->Poll(s.polled);
    // By index and by value: handlers run inside the walk, and a copy of the list would allocate every frame.
    for (size_t i = 0; i < s.polled.size(); ++i) {
        const PointerState state = s.polled[i];
        std::unique_ptr<PointerRecord>& slot = s.pointers[state.id];
        if (!slot) slot = std::make_unique<PointerRecord>();
        ProcessPointer(*slot, state);
    }
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
        // Runs after the present pointers are handled. The id is copied because the map entry may
        // be erased below.
        const int id = it->first;
        const bool present =
            std::any_of(s.polled.begin(), s.polled.end(), [id](const PointerState& p) { return p.id == id; });
        if (present) {
            ++it;
            continue;
        }
        // Taken out of the map before its last events, so handlers asking GetPointerData for this
        // id get null.
        std::unique_ptr<PointerRecord> record = std::move(it->second);
        it = s.pointers.erase(it);
        RetirePointer(*record);
    }
}

void EventSystem::SetPointerInput(std::unique_ptr<PointerInput> input) {
    S().input = input ? std::move(input) : std::make_unique<DevicePointerInput>();
}

// Drops presses, hover and selection without sending events, and goes back to device input.
void EventSystem::Reset() {
    State& s = S();
    s.pointers.clear();
    s.hits.clear();
    s.selected.Reset();
    s.firstSelected.Reset();
    s.selecting = false;
    s.enabled = true;
    s.input = std::make_unique<DevicePointerInput>();
}

bool EventSystem::enabled() {
    return S().enabled;
}
void EventSystem::enabled(bool value) {
    S().enabled = value;
}

void EventSystem::RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    // By index with the size read each time: a raycaster that goes away mid-walk leaves no dangling
    // pointer (at worst the next one is skipped for this frame), and no copy of the list is made.
    const std::vector<BaseRaycaster*>& raycasters = BaseRaycaster::all();
    for (size_t i = 0; i < raycasters.size(); ++i)
        if (BaseRaycaster* r = raycasters[i]; r->isActiveAndEnabled()) r->Raycast(screenPoint, results);
    SortTopFirst(results);
}

bool EventSystem::IsPointerOverGameObject(int id) {
    auto it = S().pointers.find(id);
    // Answers from the last processed frame, without a new raycast.
    return it != S().pointers.end() && it->second->enter.Get() != nullptr;
}

const PointerEventData* EventSystem::GetPointerData(int id, PointerButton button) {
    auto it = S().pointers.find(id);
    if (it == S().pointers.end()) return nullptr;
    const int b = static_cast<int>(button);
    if (b < 0 || b >= kButtonCount) return nullptr;
    // Points into the pointer's record, so it must not be kept: it dangles once the pointer is
    // retired or Reset is called.
    return &it->second->buttons[b];
}

SceneObject* EventSystem::currentSelectedGameObject() {
    return S().selected.Get();
}
SceneObject* EventSystem::firstSelectedGameObject() {
    return S().firstSelected.Get();
}
void EventSystem::firstSelectedGameObject(SceneObject* object) {
    S().firstSelected = Ref<SceneObject>(object);
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    State& s = S();
    if (s.selecting) {
        Log::Warning("EventSystem: SetSelectedGameObject called from a select handler; ignored");
        return;
    }
    if (s.selected.Get() == object) return;
    Ref<SceneObject> old = s.selected;
    Ref<SceneObject> next(object);
    // Deselect handlers that ask for the current selection already get the new object.
    s.selected = next; // bookkeeping before any handler runs
    s.selecting = true;
    BaseEventData data;
    Execute<IDeselectHandler>(old.Get(), data, Gate::Always,
                              [](IDeselectHandler& h, BaseEventData& e) { h.OnDeselect(e); });
    // A deselect handler may have called Reset, which clears the selection; `next` is then not
    // told it was selected.
    if (s.selected == next)
        Execute<ISelectHandler>(next.Get(), data, Gate::Always,
                                [](ISelectHandler& h, BaseEventData& e) { h.OnSelect(e); });
    s.selecting = false;
}

} // namespace engine
