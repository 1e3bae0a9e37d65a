#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "framework/modules/ModuleManagerBase.h"

namespace engine {
class ControllerDevice;
}

namespace game {

// The one place where the game scene polls mouse, keyboard and controller each frame and hands each
// press to a single consumer: one-shot click events, the dialog click, the hovered chat button, the
// general left and right clicks, key bindings and the chat controls.
// FIXME: least form: the fields, Init and an empty per-frame step; the polling comes with the input work.
class InputCenter : public ModuleManagerBase<InputCenter> {
public:
    engine::Event<> clickLeft;
    engine::Event<> clickRight;
    engine::OrderedMap<std::string, std::function<void()>> clickLeftActions;
    std::function<void()> btnClick;
    std::function<void()> dialogClick;
    std::function<void()> firstEvent;
    engine::OrderedMap<std::string, std::function<void()>> escEvents;
    engine::OrderedMap<int32_t, std::function<void()>> keyAction;
    bool inputState = true;
    bool overClickLeft = false;
    const engine::ControllerDevice* inputDevice = nullptr;
    float scroolWheelDowncd = 0.0f;
    float ctrlDuation = 0.0f;
    float oriTweenTimeScale = 1.0f;

    // Opens the module, subscribes the per-frame step to the hub and empties the registries.
    void Init(ModuleType type) override;
    // FIXME: least form: does nothing yet.
    void Step();
};

} // namespace game
