#pragma once
#include "engine/input/Controllers.h"

namespace game {

// The game's confirm and cancel buttons. Confirm is Action1 and cancel Action2, except on a
// PlayStation 4 style pad, where the two swap. No other button is ever swapped.
// The queries read false for a device that is not attached (the null device included).
inline engine::ControllerButton ConfirmButton(const engine::ControllerDevice& device) {
    return device.isPlayStationStyle() ? engine::ControllerButton::Action2 : engine::ControllerButton::Action1;
}
inline engine::ControllerButton CancelButton(const engine::ControllerDevice& device) {
    return device.isPlayStationStyle() ? engine::ControllerButton::Action1 : engine::ControllerButton::Action2;
}
inline bool ConfirmPressed(const engine::ControllerDevice& device) {
    return device.attached() && device.WasPressed(ConfirmButton(device));
}
inline bool ConfirmReleased(const engine::ControllerDevice& device) {
    return device.attached() && device.WasReleased(ConfirmButton(device));
}
inline bool CancelPressed(const engine::ControllerDevice& device) {
    return device.attached() && device.WasPressed(CancelButton(device));
}

} // namespace game
