#pragma once
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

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

// Wires a panel's rows to its handlers: resolution toggle i picks level i + 1, each on/off pair calls
// its handler with on ([0]) or off ([1]), each dial calls its handler with its slider. The game's page
// and the lobby's panel name their rows and handlers alike.
template <class Panel> void WireRows(Panel& panel) {
    for (size_t i = 0; i < panel.viewResolution.size(); ++i)
        if (engine::Toggle* toggle = panel.viewResolution[i].Get())
            toggle->onValueChanged += [&panel, level = static_cast<int>(i) + 1](bool on) {
                if (on) panel.Toggle_SetResolution(level);
            };
    using Handler = void (Panel::*)(bool);
    const std::pair<std::vector<engine::Ref<engine::Toggle>>*, Handler> rows[] = {
        {&panel.viewFullScreen, &Panel::Toggle_SetFullScreen},
        {&panel.viewSecoundContent, &Panel::Toggle_OpenSecoundContent},
        {&panel.viewTextSFX, &Panel::Toggle_OpenTextSFX}};
    for (const auto& [toggles, handler] : rows)
        for (size_t i = 0; i < toggles->size() && i < 2; ++i)
            if (engine::Toggle* toggle = (*toggles)[i].Get())
                toggle->onValueChanged += [&panel, handler, state = i == 0](bool on) {
                    if (on) (panel.*handler)(state);
                };
    using SliderHandler = void (Panel::*)(engine::Slider&);
    const std::pair<engine::Slider*, SliderHandler> sliders[] = {
        {panel.viewTextSpeed.Get(), &Panel::Slider_TextPlaySpeed},
        {panel.viewSFXVolume.Get(), &Panel::Slider_SFXVolume},
        {panel.viewBFMVolume.Get(), &Panel::Slider_BGMVolume}};
    for (const auto& [slider, handler] : sliders)
        if (slider) slider->onValueChanged += [&panel, handler, slider](float) { (panel.*handler)(*slider); };
}

} // namespace SettingRows
} // namespace game
