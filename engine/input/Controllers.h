#pragma once
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

// Buttons by position, whatever the pad prints on them: Action1 is the bottom face button, Action2 the
// right one, Action3 the left one, Action4 the top one. LT and RT are the analogue triggers read as buttons.
// Menu is the start (options) button, View the back (share, select) button.
enum class ControllerButton {
    Action1,
    Action2,
    Action3,
    Action4,
    LB,
    RB,
    LT,
    RT,
    Menu,
    View,
    LeftStick,
    RightStick,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};
const char* ControllerButtonName(ControllerButton button); // for logs
// The one mapping between these buttons and SDL's game-controller buttons, both ways. LT and RT have no
// SDL button (SDL reads them as axes): SdlButtonOf gives SDL_CONTROLLER_BUTTON_INVALID (-1) for them, and
// ControllerButtonOfSdl is false for an SDL button the game does not use.
int SdlButtonOf(ControllerButton button);
bool ControllerButtonOfSdl(int sdlButton, ControllerButton& out);

// PlayStation 4 and 5 pads share a style: the same face symbols and the game's swapped confirm button.
enum class ControllerStyle { Other = 0, PlayStation4 = 5 };

// One game controller and its state this frame. Sticks read -1..1 with y up; triggers 0..1.
// Edges (pressed, released) cover the whole frame: a button pressed and released between two frames
// reports both, and is not held.
class ControllerDevice {
public:
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kTriggerThreshold = 0.5f; // a trigger past this reads as pressed
    static constexpr float kTriggerRelease = 0.4f;   // and reads as released again below this

    int32_t id() const { return m_id; } // the SDL joystick instance id; -1 for the null device
    const std::string& name() const { return m_name; }
    ControllerStyle style() const { return m_style; }
    bool isPlayStationStyle() const { return m_style == ControllerStyle::PlayStation4; }
    bool attached() const { return m_attached; }

    bool IsHeld(ControllerButton button) const { return Bit(m_held, button); }
    bool WasPressed(ControllerButton button) const { return Bit(m_pressed, button); }
    bool WasReleased(ControllerButton button) const { return Bit(m_released, button); }
    bool AnyButtonWasPressed() const { return m_pressed.any(); }
    bool AnyButtonHeld() const { return m_held.any(); }

    Vec2 leftStick() const { return DeadZoned(m_leftStick); } // both past the dead zone
    Vec2 rightStick() const { return DeadZoned(m_rightStick); }
    float leftTrigger() const { return m_leftTrigger; }
    float rightTrigger() const { return m_rightTrigger; }
    // The d-pad and the left stick as one value: the d-pad when any of its buttons is held (or was pressed
    // this frame, so a tap shorter than a frame still counts), otherwise the stick past its dead zone.
    Vec2 direction() const;

    // Scales a stick so that the dead zone reads 0 and full deflection 1.
    static Vec2 DeadZoned(Vec2 stick);

    // The device every query falls back to when no pad is attached: never attached, nothing pressed.
    static const ControllerDevice& Null();

private:
    friend class Controllers;
    static constexpr size_t kButtonCount = static_cast<size_t>(ControllerButton::Count);
    using Buttons = std::bitset<kButtonCount>;
    static bool Bit(const Buttons& bits, ControllerButton b) {
        const auto i = static_cast<size_t>(b);
        return i < kButtonCount && bits.test(i);
    }

    void BeginFrame();
    bool SetButton(ControllerButton button, bool down); // true on a press
    bool SetAxis(int sdlAxis, float value);             // true when the pad counts as used
    void ReleaseAll();

    int32_t m_id = -1;
    std::string m_name;
    ControllerStyle m_style = ControllerStyle::Other;
    bool m_attached = false;
    Buttons m_held;
    Buttons m_pressed;
    Buttons m_released;
    Vec2 m_leftStick;
    Vec2 m_rightStick;
    float m_leftTrigger = 0;
    float m_rightTrigger = 0;
};

// Controllers: the game controllers the game can read, built on SDL's game controller layer.
// - Pads attach and detach through SDL's device events; each is read by button position (above).
// - The active device is the one used last (a button press, a trigger pull or a stick past its dead zone),
//   or the first attached one when none has been used. When it detaches, the earliest remaining pad takes
//   over. Without pads the active device is ControllerDevice::Null().
// - Notifications: onAttached, then onActiveDeviceChanged when the new pad became active; onDetached (the
//   device reads attached() false), then onActiveDeviceChanged with the successor (or the null device).
// - A device reference is good for the current frame; it stays readable (detached) until the next frame
//   starts. Keep id() to find a pad later.
// - Input calls the frame hooks; nothing else needs to.
// - Not promised: which pad is active after two pads are used in the same frame (the later event wins).
class Controllers {
public:
    static const ControllerDevice& activeDevice();
    static std::vector<const ControllerDevice*> devices(); // attached pads, in attach order
    static const ControllerDevice* Find(int32_t id);       // nullptr when no attached pad has that id

    static inline Event<const ControllerDevice&> onAttached;
    static inline Event<const ControllerDevice&> onDetached;
    static inline Event<const ControllerDevice&> onActiveDeviceChanged;
    // Drops every handler of the three notifications (screens that subscribed must not outlive a scene).
    static void ResetBindAction();

    // Frame hooks, called by Input.
    static void BeginFrame();
    static void HandleEvent(const SDL_Event& e);
    static void Shutdown(); // closes every pad, forgets them and drops the handlers

private:
    static void Attach(int deviceIndex);
    static void Detach(int32_t id);
    static void MarkUsed(ControllerDevice& device);
    static void SetActive(ControllerDevice* device);
};

} // namespace engine
