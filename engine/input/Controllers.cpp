/*
 * Turns SDL controller events into per-frame pad state and decides which pad is active.
 * HandleEvent finds the pad by its joystick instance id and passes the change to its
 * ControllerDevice; when the device answers true, that pad becomes the active one. All of this
 * works on a single ControllerState, which owns the devices and their SDL handles. BeginFrame has
 * to run before the frame's events, because it wipes the edges those events set and frees the pads
 * detached earlier.
 */
#include "engine/input/Controllers.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Deleter for ControllerHandle: resetting or destroying a handle closes the controller, so neither
// Detach nor Shutdown calls SDL's close itself.
struct CloseController {
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};
using ControllerHandle = std::unique_ptr<SDL_GameController, CloseController>;

struct Pad {
    // Held by pointer so the device keeps its address when `pads` grows or shrinks; `active` and
    // the references given to handlers rely on that.
    std::unique_ptr<ControllerDevice> device;
    ControllerHandle handle; // empty once detached
};

struct ControllerState {
    std::vector<Pad> pads;              // attach order; detached pads stay until the next frame starts
    ControllerDevice* active = nullptr; // never a detached pad
};

ControllerState& State() {
    static ControllerState state;
    return state;
}

// Skips detached pads that are still in the list, so late events for them find nothing. The result
// points into the vector: adding or erasing a pad invalidates it.
Pad* FindPad(int32_t id) {
    for (Pad& pad : State().pads)
        if (pad.device->attached() && pad.device->id() == id) return &pad;
    return nullptr;
}

ControllerStyle StyleOf(SDL_GameController* controller) {
    const SDL_GameControllerType type = SDL_GameControllerGetType(controller);
    return (type == SDL_CONTROLLER_TYPE_PS4 || type == SDL_CONTROLLER_TYPE_PS5) ? ControllerStyle::PlayStation4
                                                                                : ControllerStyle::Other;
}

// The raw range is lopsided: -32768 / 32767 is slightly below -1, so the clamp brings it back to
// -1.
float NormalisedAxis(int16_t raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

} // namespace

// There is no default case, so a compiler can warn when a new button lacks a name. Count and
// values outside the enum give "?".
const char* ControllerButtonName(ControllerButton button) {
    switch (button) {
    case ControllerButton::Action1:
        return "Action1";
    case ControllerButton::Action2:
        return "Action2";
    case ControllerButton::Action3:
        return "Action3";
    case ControllerButton::Action4:
        return "Action4";
    case ControllerButton::LB:
        return "LB";
    case ControllerButton::RB:
        return "RB";
    case ControllerButton::LT:
        return "LT";
    case ControllerButton::RT:
        return "RT";
    case ControllerButton::Menu:
        return "Menu";
    case ControllerButton::View:
        return "View";
    case ControllerButton::LeftStick:
        return "LeftStick";
    case ControllerButton::RightStick:
        return "RightStick";
    case ControllerButton::DPadUp:
        return "DPadUp";
    case ControllerButton::DPadDown:
        return "DPadDown";
    case ControllerButton::DPadLeft:
        return "DPadLeft";
    case ControllerButton::DPadRight:
        return "DPadRight";
    case ControllerButton::Count:
        break;
    }
    return "?";
}

// ControllerDevice

const ControllerDevice& ControllerDevice::Null() {
    static const ControllerDevice none;
    return none;
}

// Works on the stick's length, not on each axis, so the direction is kept. A length of 0.6 becomes
// (0.6 - 0.2) / 0.8 = 0.5. A corner reading such as (1, 1), length 1.41, is capped to length 1.
// The early return also keeps a zero length out of the division.
Vec2 ControllerDevice::DeadZoned(Vec2 stick) {
    const float length = stick.Length();
    if (length < kStickDeadZone) return {};
    const float scaled = (std::min(length, 1.0f) - kStickDeadZone) / (1.0f - kStickDeadZone);
    return stick * (scaled / length);
}

Vec2 ControllerDevice::direction() const {
    auto on = [this](ControllerButton b) { return IsHeld(b) || WasPressed(b); };
    // Opposite buttons cancel to 0, and if nothing is left the stick decides. Two neighbouring
    // buttons give a diagonal such as (1, 1), which is not normalised.
    const Vec2 pad{
        static_cast<float>(on(ControllerButton::DPadRight)) - static_cast<float>(on(ControllerButton::DPadLeft)),
        static_cast<float>(on(ControllerButton::DPadUp)) - static_cast<float>(on(ControllerButton::DPadDown))};
    if (pad.x != 0 || pad.y != 0) return pad;
    return DeadZoned(m_leftStick);
}

// Clears the edges only. Held buttons, sticks and triggers carry over, since SDL reports changes
// and sends nothing for a button that stays down.
void ControllerDevice::BeginFrame() {
    m_pressed.reset();
    m_released.reset();
}

bool ControllerDevice::SetButton(ControllerButton button, bool down) {
    const auto i = static_cast<size_t>(button);
    // The range test comes first because bitset::test throws for an index out of range. A repeated
    // state changes nothing, so it makes no second edge.
    if (i >= kButtonCount || m_held.test(i) == down) return false;
    m_held.set(i, down);
    (down ? m_pressed : m_released).set(i);
    // True for a new press only, so letting go of a button does not make a pad the active one.
    return down;
}

// Stores one axis and tells whether it counts as use. A stick counts on every event that leaves it
// past the dead zone; a trigger counts only at the moment it becomes pressed.
bool ControllerDevice::SetAxis(int sdlAxis, float value) {
    // Two thresholds stop a trigger from flickering around one value. Pulled to 0.6 it is pressed,
    // eased to 0.45 it stays held, and below 0.4 it is released. Negative values are stored as 0.
    auto trigger = [this](ControllerButton button, float& stored, float v) {
        stored = std::max(v, 0.0f);
        if (!IsHeld(button) && stored >= kTriggerThreshold) return SetButton(button, true);
        if (IsHeld(button) && stored < kTriggerRelease) SetButton(button, false);
        return false;
    };
    switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        m_leftStick.x = value;
        return DeadZoned(m_leftStick) != Vec2{};
    case SDL_CONTROLLER_AXIS_LEFTY:
        // SDL's y axis grows downwards, so the sign is flipped to make up positive.
        m_leftStick.y = -value;
        return DeadZoned(m_leftStick) != Vec2{};
    case SDL_CONTROLLER_AXIS_RIGHTX:
        m_rightStick.x = value;
        return DeadZoned(m_rightStick) != Vec2{};
    case SDL_CONTROLLER_AXIS_RIGHTY:
        m_rightStick.y = -value;
        return DeadZoned(m_rightStick) != Vec2{};
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return trigger(ControllerButton::LT, m_leftTrigger, value);
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return trigger(ControllerButton::RT, m_rightTrigger, value);
    default:
        return false;
    }
}

// Buttons go through SetButton so that each one held also reports a release edge; sticks and
// triggers have no edges and are simply zeroed.
void ControllerDevice::ReleaseAll() {
    for (size_t i = 0; i < kButtonCount; ++i)
        if (m_held.test(i)) SetButton(static_cast<ControllerButton>(i), false);
    m_leftStick = m_rightStick = {};
    m_leftTrigger = m_rightTrigger = 0;
}

// Controllers

const ControllerDevice& Controllers::activeDevice() {
    const ControllerDevice* active = State().active;
    return active ? *active : ControllerDevice::Null();
}

std::vector<const ControllerDevice*> Controllers::devices() {
    std::vector<const ControllerDevice*> list;
    for (const Pad& pad : State().pads)
        if (pad.device->attached()) list.push_back(pad.device.get());
    return list;
}

const ControllerDevice* Controllers::Find(int32_t id) {
    const Pad* pad = FindPad(id);
    return pad ? pad->device.get() : nullptr;
}

void Controllers::ResetBindAction() {
    onAttached.Clear();
    onDetached.Clear();
    onActiveDeviceChanged.Clear();
}

void Controllers::BeginFrame() {
    // Detached pads are freed here and not in Detach, so references to them last out the frame.
    // `active` cannot dangle, as Detach has already moved it off the pad.
    std::erase_if(State().pads, [](const Pad& pad) { return !pad.device->attached(); });
    for (Pad& pad : State().pads)
        pad.device->BeginFrame();
}

void Controllers::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // `which` is a device index in this event only; in the removal, button and axis events it
        // is the joystick instance id.
        Attach(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        Detach(e.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (Pad* pad = FindPad(e.cbutton.which)) {
            ControllerButton button;
            // An SDL button without a mapping is dropped here, so it neither changes state nor
            // makes the pad active.
            if (!ControllerButtonOfSdl(e.cbutton.button, button)) break;
            if (pad->device->SetButton(button, e.type == SDL_CONTROLLERBUTTONDOWN)) MarkUsed(*pad->device);
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (Pad* pad = FindPad(e.caxis.which))
            if (pad->device->SetAxis(e.caxis.axis, NormalisedAxis(e.caxis.value))) MarkUsed(*pad->device);
        break;
    default:
        break;
    }
}

// Closes the pads without calling onDetached. `active` is cleared before the devices it could
// point to are destroyed.
void Controllers::Shutdown() {
    ControllerState& s = State();
    s.active = nullptr;
    s.pads.clear();
    ResetBindAction();
}

void Controllers::Attach(int deviceIndex) {
    // SDL announces pads present at start-up and hot-plugged ones alike, and may announce one twice.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0) {
        Log::Warning("Controllers: no joystick at device index " + std::to_string(deviceIndex) + "; ignored");
        return;
    }
    // A pad that is already attached keeps its device and state, and no second onAttached is sent.
    if (FindPad(id)) return;
    ControllerHandle handle(SDL_GameControllerOpen(deviceIndex));
    if (!handle) {
        Log::Warning(std::string("Controllers: could not open game controller: ") + SDL_GetError());
        return;
    }
    auto device = std::make_unique<ControllerDevice>();
    device->m_id = id;
    // The joystick's own name: a mapping's name is shared by every pad of the same model.
    const char* name = SDL_JoystickName(SDL_GameControllerGetJoystick(handle.get()));
    if (!name) name = SDL_GameControllerName(handle.get());
    // Both name lookups may give null, which std::string must not be built from.
    device->m_name = name ? name : "";
    device->m_style = StyleOf(handle.get());
    device->m_attached = true;
    // Taken before the move below; moving the unique_ptr leaves the device where it is, so the
    // reference stays good.
    ControllerDevice& added = *device;
    State().pads.push_back({std::move(device), std::move(handle)});
    Log::Info("Controllers: attached \"" + added.name() + "\"" +
              (added.isPlayStationStyle() ? " (PlayStation style)" : ""));

    // The pad is complete and in the list by now, so a handler can already find it by id. `active`
    // and attached() are read only after the handlers have run, as these may have changed them.
    onAttached.Invoke(added);
    if (!State().active && added.attached()) SetActive(&added);
}

void Controllers::Detach(int32_t id) {
    Pad* pad = FindPad(id);
    if (!pad) return;
    // From the handlers on, only this reference is used: `pad` points into the vector and would
    // not survive a handler that adds a pad.
    ControllerDevice& gone = *pad->device;
    // Done before onDetached, so handlers see no button held.
    gone.ReleaseAll();
    gone.m_attached = false;
    pad->handle.reset();
    const bool wasActive = State().active == &gone;
    if (wasActive) State().active = nullptr; // a handler must not read a detached pad as active
    Log::Info("Controllers: detached \"" + gone.name() + "\"");

    onDetached.Invoke(gone);
    if (!wasActive) return;
    // Chosen after the handlers have run. The list is in attach order, so the first attached entry
    // is the pad that has been connected longest.
    ControllerDevice* next = nullptr;
    for (Pad& p : State().pads)
        if (p.device->attached()) {
            next = p.device.get();
            break;
        }
    // Assigned directly because SetActive(nullptr) would return early, `active` being null
    // already, and the change to no pad would go unreported.
    State().active = next;
    onActiveDeviceChanged.Invoke(activeDevice()); // changed from the detached pad, even to none
}

void Controllers::MarkUsed(ControllerDevice& device) {
    if (State().active != &device) SetActive(&device);
}

void Controllers::SetActive(ControllerDevice* device) {
    ControllerState& s = State();
    if (s.active == device) return;
    // Set before the notification, so a handler that asks for activeDevice() gets the new one.
    s.active = device;
    onActiveDeviceChanged.Invoke(activeDevice());
}

namespace {
// SDL's buttons are positional too: A is the bottom face button on every pad. Guide, paddles and the
// touchpad are not used by the game; LT and RT are axes in SDL.
struct SdlButtonPair {
    int sdl;
    ControllerButton button;
};
// Both lookups below scan this table, so a pair added here works in both directions. Each SDL
// button and each ControllerButton may appear only once, or the first entry would hide the later
// one.
constexpr SdlButtonPair kSdlButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, ControllerButton::Action1},
    {SDL_CONTROLLER_BUTTON_B, ControllerButton::Action2},
    {SDL_CONTROLLER_BUTTON_X, ControllerButton::Action3},
    {SDL_CONTROLLER_BUTTON_Y, ControllerButton::Action4},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, ControllerButton::LB},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, ControllerButton::RB},
    {SDL_CONTROLLER_BUTTON_START, ControllerButton::Menu},
    {SDL_CONTROLLER_BUTTON_BACK, ControllerButton::View},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, ControllerButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, ControllerButton::RightStick},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, ControllerButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, ControllerButton::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, ControllerButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, ControllerButton::DPadRight},
};
} // namespace

// `out` is left untouched when the result is false.
bool ControllerButtonOfSdl(int sdlButton, ControllerButton& out) {
    for (const SdlButtonPair& pair : kSdlButtons)
        if (pair.sdl == sdlButton) {
            out = pair.button;
            return true;
        }
    return false;
}

// Count, like the triggers, is not in the table and gives SDL_CONTROLLER_BUTTON_INVALID.
int SdlButtonOf(ControllerButton button) {
    for (const SdlButtonPair& pair : kSdlButtons)
        if (pair.button == button) return pair.sdl;
    return SDL_CONTROLLER_BUTTON_INVALID;
}

} // namespace engine
