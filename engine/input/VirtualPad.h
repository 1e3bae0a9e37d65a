#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

namespace engine {

// A virtual game controller for tests and scripted play. SDL lays it out as a full game controller (buttons and axes in
// SDL's own order), so the game controller layer reads it like a real pad. Sony vendor and product ids
// give a PlayStation-type pad; any other ids give a generic one.
// The changes reach the game with the next frame's event pump; Sync() flushes them as one update, so a
// press and a release with a Sync between them both land in the same frame.
// NOTE: detach every pad before the application shuts down; SDL_Quit drops them without telling us.
class VirtualPad {
public:
    static constexpr uint16_t kSony = 0x054C;
    static constexpr uint16_t kDualShock4 = 0x05C4;
    static constexpr uint16_t kDualShock4Slim = 0x09CC;
    static constexpr uint16_t kDualSense = 0x0CE6;

    VirtualPad(uint16_t vendor, uint16_t product, std::string name = "Virtual pad") : m_name(std::move(name)) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.vendor_id = vendor;
        desc.product_id = product;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = m_name.c_str();
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return;
        m_joystick = SDL_JoystickOpen(index);
        m_id = m_joystick ? SDL_JoystickInstanceID(m_joystick) : -1;
    }
    ~VirtualPad() { Detach(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool ok() const { return m_joystick != nullptr; }
    int32_t id() const { return m_id; }

    void Button(SDL_GameControllerButton button, bool down) {
        if (m_joystick) SDL_JoystickSetVirtualButton(m_joystick, button, down ? 1 : 0);
    }
    // Sticks: -1..1 with y down, as SDL reports them.
    void Axis(SDL_GameControllerAxis axis, float value) {
        if (m_joystick) SDL_JoystickSetVirtualAxis(m_joystick, axis, ToRaw(value));
    }
    // Triggers: 0 released .. 1 fully pulled.
    void Trigger(SDL_GameControllerAxis axis, float amount) { Axis(axis, amount * 2 - 1); }
    static void Sync() { SDL_JoystickUpdate(); }

    void Detach() {
        if (!m_joystick) return;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == m_id) SDL_JoystickDetachVirtual(i);
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
    }

private:
    static int16_t ToRaw(float v) {
        const float clamped = v < -1 ? -1 : (v > 1 ? 1 : v);
        return static_cast<int16_t>(clamped < 0 ? clamped * 32768.0f : clamped * 32767.0f);
    }

    std::string m_name;
    SDL_Joystick* m_joystick = nullptr;
    int32_t m_id = -1;
};

} // namespace engine
