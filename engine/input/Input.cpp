/*
 * Turns SDL events into keyboard, mouse and touch state that callers poll. BeginFrame clears the
 * last frame's edges and movement, ages the touches and replays the injected events. Real events
 * go through the same HandleEvent and must come after BeginFrame, or their edges are wiped before
 * they can be read. The Inject methods only queue SDL events, so injected input shows from the
 * next BeginFrame on. Keys, mouse and touches live in one shared state, which Shutdown resets.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/core/Log.h"
#include "engine/input/Controllers.h"
#include "engine/input/Cursor.h"

namespace engine {
namespace {

struct TouchEntry {
    Input::Touch touch;
    bool endPending = false; // went up in the frame it began: reported Ended next frame
    // A finger waiting to be reported as ended is already up, so later events with its id must not
    // reach it.
    bool live() const {
        return !endPending && touch.phase != Input::TouchPhase::Ended && touch.phase != Input::TouchPhase::Canceled;
    }
};

struct PinchPair {
    bool valid = false;
    int64_t first = 0;
    int64_t second = 0;
    float distance = 0;
};

// The held sets last until release; the down and up sets, mouseDelta and wheel cover one frame and
// are cleared by BeginFrame.
struct InputState {
    std::unordered_set<int32_t> keysHeld;
    std::unordered_set<int32_t> keysDown;
    std::unordered_set<int32_t> keysUp;
    std::array<bool, Input::kMouseButtonCount> mouseHeld{};
    std::array<bool, Input::kMouseButtonCount> mouseDown{};
    std::array<bool, Input::kMouseButtonCount> mouseUp{};
    Vec2 mousePosition;
    Vec2 mouseDelta;
    Vec2 wheel;
    bool realMouseSeen = false;
    std::vector<TouchEntry> touches; // ordered by index
    PinchPair pinchBefore;           // the first two fingers as the previous frame ended
    bool touchLimitLogged = false;
    std::vector<SDL_Event> injected;
};

InputState& State() {
    static InputState state;
    return state;
}

// Mouse coordinates come in window points from the top-left; the UI works in drawable pixels from the
// bottom-left. Pixel rows are counted, so the top row of a 1080-pixel screen is row 1079.
Vec2 WindowScale() {
    const Vec2 screen = Application::screenSize();
    // Without a window or a usable size the scale is 1, which also keeps ScreenToWindow from
    // dividing by zero.
    if (SDL_Window* window = Application::window()) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0 && screen.x > 0 && screen.y > 0)
            return {screen.x / static_cast<float>(w), screen.y / static_cast<float>(h)};
    }
    return {1, 1};
}

Vec2 WindowToScreen(float x, float y) {
    const Vec2 scale = WindowScale();
    return {x * scale.x, Application::screenSize().y - 1 - y * scale.y};
}

// Inverse of WindowToScreen. With 1080 rows and a scale of 2, row 879 gives (1080 - 1 - 879) / 2 =
// 100, and 1079 - 100 * 2 is 879 again.
Vec2 ScreenToWindow(Vec2 p) {
    const Vec2 scale = WindowScale();
    return {p.x / scale.x, (Application::screenSize().y - 1 - p.y) / scale.y};
}

// Touches come normalised 0..1 from the top-left.
Vec2 TouchToScreen(float x, float y) {
    const Vec2 screen = Application::screenSize();
    return {x * screen.x, (1 - y) * screen.y};
}

// Right is 1 and middle is 2 here, while SDL numbers the middle button before the right one.
// Unknown buttons give -1, which ValidButton turns away.
int MouseButtonFromSdl(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return -1;
    }
}

// The index is not checked here, so callers must test ValidButton first.
uint8_t MouseButtonToSdl(int button) {
    constexpr uint8_t kSdl[Input::kMouseButtonCount] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE,
                                                        SDL_BUTTON_X1, SDL_BUTTON_X2};
    return kSdl[button];
}

bool ValidButton(int button) {
    return button >= 0 && button < Input::kMouseButtonCount;
}

void HandleKey(int32_t key, bool down, bool repeat) {
    InputState& s = State();
    if (down) {
        // Repeats are dropped, so a key that ReleaseAll let go while it was physically down needs
        // a new press to count again.
        if (repeat || !s.keysHeld.insert(key).second) return;
        s.keysDown.insert(key);
    } else if (s.keysHeld.erase(key) > 0) {
        // A key tapped within one frame keeps both edges although it is no longer held, so the tap
        // can still be read.
        s.keysUp.insert(key);
    }
}

void MoveMouse(Vec2 position) {
    InputState& s = State();
    s.mouseDelta += position - s.mousePosition;
    s.mousePosition = position;
}

void HandleMouseButton(int button, bool down) {
    InputState& s = State();
    // An event that changes nothing makes no edge, which lets ReleaseAll call this for each
    // button.
    if (!ValidButton(button) || s.mouseHeld[button] == down) return;
    s.mouseHeld[button] = down;
    (down ? s.mouseDown : s.mouseUp)[button] = true;
}

// One id can be listed twice, once ended and once pressed anew, so only the live entry matches.
TouchEntry* LiveTouch(int64_t fingerId) {
    for (TouchEntry& t : State().touches)
        if (t.touch.fingerId == fingerId && t.live()) return &t;
    return nullptr;
}

// With indexes 0 and 2 in use this gives 1. An ended touch keeps its index until AgeTouches
// removes it.
int FreeTouchIndex() {
    int index = 0;
    for (const TouchEntry& t : State().touches) // ordered by index, so the first gap is the lowest free one
        if (t.touch.index == index) ++index;
    return index;
}

void BeginTouch(int64_t fingerId, Vec2 position) {
    InputState& s = State();
    if (TouchEntry* existing = LiveTouch(fingerId)) { // a lost up event: carry on with the same finger
        existing->touch.deltaPosition += position - existing->touch.position;
        existing->touch.position = position;
        return;
    }
    if (static_cast<int>(s.touches.size()) >= Input::kMaxTouches) {
        if (!s.touchLimitLogged)
            Log::Warning("Input: more than " + std::to_string(Input::kMaxTouches) +
                         " touches at once; further fingers ignored");
        s.touchLimitLogged = true;
        return;
    }
    TouchEntry entry;
    entry.touch.fingerId = fingerId;
    entry.touch.index = FreeTouchIndex();
    entry.touch.position = position;
    // Inserting before the first higher index keeps the order that FreeTouchIndex and the pinch
    // pair rely on.
    const auto at = std::find_if(s.touches.begin(), s.touches.end(),
                                 [&](const TouchEntry& t) { return t.touch.index > entry.touch.index; });
    s.touches.insert(at, entry);
}

void MoveTouch(int64_t fingerId, Vec2 position, bool ending) {
    TouchEntry* t = LiveTouch(fingerId);
    if (!t) return; // a finger that went down before we listened, or one past the limit
    t->touch.deltaPosition += position - t->touch.position;
    t->touch.position = position;
    if (ending) {
        // A finger that goes down and up in one frame reads Began now, Ended in the next frame,
        // and is gone in the one after.
        if (t->touch.phase == Input::TouchPhase::Began)
            t->endPending = true;
        else
            t->touch.phase = Input::TouchPhase::Ended;
    } else if (t->touch.phase != Input::TouchPhase::Began) {
        // Began is kept for its whole frame; otherwise a move right after the press would hide it.
        t->touch.phase = Input::TouchPhase::Moved;
    }
}

// The pair is the two lowest indexes. A touch that has just ended belongs to it as long as it is
// listed.
PinchPair CurrentPinch() {
    const std::vector<TouchEntry>& touches = State().touches;
    if (touches.size() < 2) return {};
    return {true, touches[0].touch.fingerId, touches[1].touch.fingerId,
            Vec2::Distance(touches[0].touch.position, touches[1].touch.position)};
}

void AgeTouches() {
    InputState& s = State();
    // Removal comes before the phases change: a touch already reported as Ended or Canceled goes
    // now, while a pending one becomes Ended below and stays for one more frame.
    std::erase_if(s.touches, [](const TouchEntry& t) { return !t.endPending && !t.live(); });
    const float step = Time::unscaledDeltaTime();
    for (TouchEntry& t : s.touches) {
        t.touch.age += step;
        t.touch.deltaPosition = {};
        t.touch.phase = t.endPending ? Input::TouchPhase::Ended : Input::TouchPhase::Stationary;
        t.endPending = false;
    }
}

void Queue(const SDL_Event& e) {
    State().injected.push_back(e);
}

} // namespace

void Input::BeginFrame() {
    InputState& s = State();
    // Taken before new events move the touches, so pinchDelta measures the change within this
    // frame.
    s.pinchBefore = CurrentPinch();
    AgeTouches();
    s.keysDown.clear();
    s.keysUp.clear();
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.mouseDelta = {};
    s.wheel = {};
    Controllers::BeginFrame();
    std::vector<SDL_Event> injected;
    // Swapped out first, so an event injected while these are handled waits for the next frame and
    // cannot disturb the loop.
    injected.swap(s.injected);
    for (const SDL_Event& e : injected)
        HandleEvent(e);
}

void Input::HandleEvent(const SDL_Event& e) {
    InputState& s = State();
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0);
        break;
    case SDL_MOUSEMOTION:
        // SDL also makes mouse events out of touches; those move the pointer but do not prove that
        // there is a mouse.
        if (e.motion.which != SDL_TOUCH_MOUSEID) s.realMouseSeen = true;
        MoveMouse(WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID) s.realMouseSeen = true;
        // The pointer moves before the button changes, so a press is read at its own position.
        MoveMouse(WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        HandleMouseButton(MouseButtonFromSdl(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel reports reversed values; the factor brings both kinds to the same sense.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        s.wheel += Vec2{e.wheel.preciseX, e.wheel.preciseY} * flip;
        break;
    }
    case SDL_FINGERDOWN:
        BeginTouch(e.tfinger.fingerId, TouchToScreen(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        MoveTouch(e.tfinger.fingerId, TouchToScreen(e.tfinger.x, e.tfinger.y), e.type == SDL_FINGERUP);
        break;
    case SDL_WINDOWEVENT:
        // Key releases go elsewhere once focus is lost, so without this a key could stay held.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
        break;
    default:
        Controllers::HandleEvent(e);
        break;
    }
}

void Input::Shutdown() {
    State() = InputState{};
    Controllers::Shutdown();
    Cursor::Shutdown();
}

// Gives each held key and button a normal up edge but marks fingers Canceled, so readers can tell
// this from a finger that was lifted. The results last until the next BeginFrame.
void Input::ReleaseAll() {
    InputState& s = State();
    for (int32_t key : s.keysHeld)
        s.keysUp.insert(key);
    s.keysHeld.clear();
    for (int b = 0; b < kMouseButtonCount; ++b)
        HandleMouseButton(b, false);
    for (TouchEntry& t : s.touches) {
        if (t.live() || t.endPending) t.touch.phase = TouchPhase::Canceled;
        // Left set, this would make AgeTouches turn the Canceled touch into an Ended one.
        t.endPending = false;
    }
}

bool Input::GetKey(int32_t key) {
    return State().keysHeld.contains(key);
}
bool Input::GetKeyDown(int32_t key) {
    return State().keysDown.contains(key);
}
bool Input::GetKeyUp(int32_t key) {
    return State().keysUp.contains(key);
}

// Mouse buttons count here but touches do not. anyHeld counts touches too, even in the frame that
// reports their end.
bool Input::anyKeyDown() {
    const InputState& s = State();
    return !s.keysDown.empty() || std::ranges::any_of(s.mouseDown, [](bool down) { return down; });
}

bool Input::anyHeld() {
    const InputState& s = State();
    return !s.keysHeld.empty() || std::ranges::any_of(s.mouseHeld, [](bool held) { return held; }) || touchCount() > 0;
}

// The string belongs to SDL and may change with the next call, so copy it to keep it.
const char* Input::KeyName(int32_t key) {
    return SDL_GetKeyName(key);
}

Vec2 Input::mousePosition() {
    return State().mousePosition;
}
Vec2 Input::mouseDelta() {
    return State().mouseDelta;
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && State().mouseHeld[button];
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().mouseDown[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && State().mouseUp[button];
}
Vec2 Input::mouseScrollDelta() {
    return State().wheel;
}

bool Input::mousePresent() {
    // Until a mouse event arrives, a machine with video up and no touch device is taken to have a
    // mouse.
    return State().realMouseSeen || (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetNumTouchDevices() == 0);
}

Vec2 Input::ToReferencePosition(Vec2 screenPosition, Vec2 screenSize) {
    if (screenSize.x <= 0 || screenSize.y <= 0) return {};
    // Each axis scales on its own: x 640 on a screen 1280 wide becomes 960.
    return {screenPosition.x * 1920.0f / screenSize.x, screenPosition.y * 1080.0f / screenSize.y};
}

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}

// `i` is a place in the list, not Touch::index: with indexes 0 and 2 listed, GetTouch(1) gives
// index 2. Adding or removing touches can invalidate the pointer, so don't keep it across frames.
const Input::Touch* Input::GetTouch(int i) {
    const std::vector<TouchEntry>& touches = State().touches;
    if (i < 0 || i >= static_cast<int>(touches.size())) return nullptr;
    return &touches[static_cast<size_t>(i)].touch;
}

float Input::pinchDistance() {
    return CurrentPinch().distance;
}

float Input::pinchDelta() {
    const PinchPair now = CurrentPinch();
    const PinchPair& before = State().pinchBefore;
    // When a finger joins, leaves or is replaced, the two distances belong to different pairs, and
    // 0 avoids a jump.
    if (!now.valid || !before.valid || now.first != before.first || now.second != before.second) return 0;
    return now.distance - before.distance;
}

void Input::InjectKey(int32_t key, bool down) {
    // The zeroed event leaves `repeat` at 0, so HandleKey takes a down as a fresh press.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    Queue(e);
}

void Input::InjectMouseMove(Vec2 position) {
    // Goes back to window points because HandleEvent converts again. Rounding to whole points can
    // shift the result: with a scale of 2, x 101 becomes 51 and comes back as 102.
    const Vec2 w = ScreenToWindow(position);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int32_t>(std::lround(w.x));
    e.motion.y = static_cast<int32_t>(std::lround(w.y));
    Queue(e);
}

void Input::InjectMouseButton(int button, bool down) {
    if (!ValidButton(button)) {
        Log::Warning("Input: no mouse button " + std::to_string(button) + "; injection ignored");
        return;
    }
    // The button lands where the queued moves before it leave the pointer.
    Vec2 at = State().mousePosition;
    // The last queued move wins. HandleEvent moves the pointer to the button's position, so using
    // the current position alone would undo that move.
    for (const SDL_Event& queued : State().injected)
        if (queued.type == SDL_MOUSEMOTION)
            at = WindowToScreen(static_cast<float>(queued.motion.x), static_cast<float>(queued.motion.y));
    const Vec2 w = ScreenToWindow(at);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = MouseButtonToSdl(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int32_t>(std::lround(w.x));
    e.button.y = static_cast<int32_t>(std::lround(w.y));
    Queue(e);
}

void Input::InjectWheel(Vec2 delta) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = static_cast<int32_t>(std::lround(delta.x));
    e.wheel.y = static_cast<int32_t>(std::lround(delta.y));
    // HandleEvent reads only this precise pair; a delta of 0.25 would be lost in the rounded
    // fields.
    e.wheel.preciseX = delta.x;
    e.wheel.preciseY = delta.y;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Queue(e);
}

void Input::InjectFinger(int64_t fingerId, TouchPhase phase, Vec2 position) {
    const Vec2 screen = Application::screenSize();
    // The size is a divisor below, so an empty screen drops the injection.
    if (screen.x <= 0 || screen.y <= 0) return;
    SDL_Event e{};
    switch (phase) {
    case TouchPhase::Began:
        e.type = SDL_FINGERDOWN;
        break;
    case TouchPhase::Moved:
        e.type = SDL_FINGERMOTION;
        break;
    case TouchPhase::Ended:
        e.type = SDL_FINGERUP;
        break;
    default:
        Log::Warning("Input: a finger can only be injected as Began, Moved or Ended");
        return;
    }
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = position.x / screen.x;
    // Undoes the flip in TouchToScreen: y 270 of 1080 is sent as 0.75 and comes back as 270.
    e.tfinger.y = 1 - position.y / screen.y;
    Queue(e);
}

} // namespace engine
