#pragma once
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Slider;
class Toggle;
} // namespace engine

namespace game {

class UIImageGroup;

// The three kinds of row of a settings page, shared by the in-game page and the lobby's panel:
// - a choice row: one toggle per choice and a highlight image per label (the resolution levels);
// - an on/off row: a choice row of two, [0] on and [1] off, whose chosen check fills in when picked;
// - a dial row: a slider whose handle turns with the value (−720° over a range of 1).
namespace SettingRows {

constexpr float kKnobTurn = -720.0f;
constexpr float kCheckFill = 0.3f;

// Highlights entry `index` and switches toggle `index` on and every other off, without notifying.
// A negative index highlights nothing and switches every toggle off.
void ShowChoice(UIImageGroup* images, const std::vector<engine::Ref<engine::Toggle>>& toggles, int index);
// Shows an on/off row: entry and toggle 0 for on, 1 for off.
void ShowOnOff(UIImageGroup* images, const std::vector<engine::Ref<engine::Toggle>>& toggles, bool on);
// The player picked on or off: the entry highlights, and the chosen toggle's check image fills in over
// 0.3 s of unscaled time.
void PickOnOff(UIImageGroup* images, const std::vector<engine::Ref<engine::Toggle>>& toggles, bool on);
// Turns the slider's handle to the slider's value.
void TurnKnob(engine::Slider& slider);

} // namespace SettingRows
} // namespace game
