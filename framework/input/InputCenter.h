#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "framework/modules/ModuleManagerBase.h"
#include "framework/modules/MonoCenter.h"

namespace engine {
class ControllerDevice;
}

namespace game {

// InputCenter: the one place where the game scene polls mouse, keyboard and controller each frame and
// hands each press to a single consumer. Screens register actions here instead of polling.
// - Nothing is read while the game engine is not started or play is not enabled (Esc alone still
//   works while the menu holds play).
// - firstEvent, while set, owns every frame: it runs and nothing else is read.
// - Per frame, in this order: key bindings, the chat controls (hold-to-skip, auto, log, hide, badges),
//   then one click consumer: the dialog click, else the one-shot click events (all of them, once),
//   the hovered chat button, the general left click; else the general right click.
// - While inputState is off (the over-mask fades, the settings dialog is open) no click reaches a
//   consumer, except that a left click still runs the one-shot click events.
// - At engine time scale 0 key bindings and the chat controls work, clicks do not.
// - Every consuming click plays menu sound 1003, except the general left click.
// - Confirm is Action1 and cancel Action2, swapped on a PlayStation 4 style pad.
// - Actions may register or delete one-shot events while they run: the events run over a copy.
class InputCenter : public ModuleManagerBase<InputCenter> {
public:
    static constexpr int kClickSound = 1003;
    static constexpr float kSkipCoolDown = 0.1f; // after the skip key is released
    static constexpr float kWheelRepeat = 0.1f;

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
    // The pad in use, looked up on every query: a kept pointer would dangle once the pad is unplugged,
    // and the screens ask their questions also while the per-frame step is idle.
    const engine::ControllerDevice& inputDevice() const;
    float scroolWheelDowncd = 0.0f;
    float ctrlDuation = 0.0f;
    float oriTweenTimeScale = 1.0f;

    // Leaves the hub's update chain: the game-over slot clearing may run while the hub still ticks.
    ~InputCenter() override;
    // Opens the module, subscribes the per-frame step to the hub and empties the registries.
    void Init(ModuleType type) override;

    // Registration. Handlers of clickLeft and clickRight are removed by the token their Register returned.
    engine::Event<>::Token RegisterClickLeft(std::function<void()> action);
    void UnRegisterClickLeft(engine::Event<>::Token token);
    engine::Event<>::Token RegisterClickRight(std::function<void()> action);
    void UnRegisterClickRight(engine::Event<>::Token token);
    // A one-shot left-click event: runs once, then removes itself. A name already registered keeps its action.
    void RegisterClickEvent(const std::string& name, std::function<void()> action);
    void DeleteClickEvent(const std::string& name);
    void DeleteAllClickEvent();
    void Register(int32_t key, std::function<void()> action); // replaces an earlier binding of the key
    void UnRegister(int32_t key);
    // Esc backs out one level: it runs the newest registered action (the action removes itself or
    // registers the next level); with none registered it opens the menu while the settings button shows.
    void RegisterEscEvent(const std::string& name, std::function<void()> action);
    void DelectEscEvent(const std::string& name);
    void Escape();

    // Controller queries of this frame; false without an attached device.
    bool ControllerAction1() const;        // confirm pressed
    bool ControllerAction2() const;        // cancel pressed
    bool ControllerAction1Release() const; // confirm released
    bool ControllerAction3() const;
    bool ControllerAction4() const;
    bool ControllerMenu() const; // false while the settings or save/load screen shows
    bool ControllerLTisPressed() const;
    bool ControllerLTisReleased() const;
    bool ControllerRTisPressed() const;
    bool ControllerRTisReleased() const;
    bool ControllerLBisReleased() const; // NOTE: despite the name, true on the press of the bumper
    bool ControllerRBisReleased() const;
    // The wheel turned towards the user, at most once per kWheelRepeat, while the chat box shows.
    bool scroolWheelDown();

    // 0 or more: remembers the tweens' global time scale and sets it; negative: restores the remembered one.
    void SetTweenTimeScale(float value);
    void SetCursor();
    // Drops every handler of the controller layer's device notifications (game over).
    static void ResetBindAction();

    // The per-frame step (the hub's first update event).
    void Step();

private:
    void LeaveStepHub();
    void PlayClickSound();
    // Runs every one-shot event over a copy of the names, in registration order.
    void RunClickEvents();
    void RunKeyBindings();
    void ChatControls();
    void ChatControlsStart();
    void SkipKey();
    void Clicks();
    bool PrimaryClick();

    // The hub whose update chain runs Step, and the token of that subscription there.
    engine::Ref<MonoCenter> m_stepHub;
    engine::Event<>::Token m_stepToken = 0;
};

} // namespace game
