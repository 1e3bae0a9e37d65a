#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace game {

class ShadowZ;

// One layer of a forged stack: how far it rises above the layer below, and its drawn elements.
struct UIForgedLayer {
    float distance = 0;
    std::vector<engine::Ref<ShadowZ>> uis;
};

// A stack of flat layers that lifts toward the viewer (Up) and sinks back (Down), giving buttons and
// cards a thick, forged look.
// - Up: layer k rises by the sum of the distances of layers 0 … k, taken from where each element is
//   now, and its extrusion grows to that same depth. With isOffset a raised layer also shifts by
//   (its distance − the sum) sideways, so the first layer does not shift.
// - Down: every element returns to its resting position (ShadowZ::oriPos) and its depth to 0.
// - Both first finish the element's running lift (its rectangle's and its depth's tweens), then tween
//   over kDuration on unscaled time, so the chat's skip speed never changes them.
// - An Up after an Up lifts again from the raised position; the buttons always alternate.
// - A stack without layers ignores Up, Down and Loop.
class ForgedLayer : public engine::Behaviour {
public:
    static constexpr float kDuration = 0.2f;

    std::vector<UIForgedLayer> targets; // bottom to top
    bool isOffset = false;

    void Up();
    void Down();
    // A press pulse: Down, then Up kDuration later.
    void Loop();
    engine::Routine IE_Loop();

    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
