#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class TemplateFields;
} // namespace engine

namespace game {

// One numbered event of a background: the hook it runs, how long a script waits on it, and the number a
// load replays afterwards (-1 leaves the saved number as it is).
struct BGEvent {
    std::string eventListener; // a hook registered on the event script; empty: no event
    int eventTime = 0;         // ms
    int eventid = -1;
};

// The event script of a background template: the base of every scene script. The template lists its
// events in `eventListener` (the index is the event number); a scene script registers its hooks by name
// (Behaviour::RegisterMethod, a fixed table per class), and TriggerEvent runs the one an event names.
// - Nothing happens for an inactive template, a number outside the list or an entry without a hook; the
//   time of such an event is -1. A name the script has not registered is logged and runs nothing.
// - The fades darken the stage through the layer-1 "Mask" filter. They are returned unstarted, for the
//   caller to start on the per-frame hub (MonoCenter), so that they outlive the template.
class BackGroundEvent : public engine::Behaviour {
public:
    std::vector<BGEvent> eventListener;
    engine::Ref<engine::Animator> anima;

    void TriggerEvent(int id);
    int GetEventTime(int id) const;
    void PlayAnima(const std::string& animaName);

    // Black over time/2 ms, then `action`, then clear at once.
    static engine::Routine FadeLoop(std::function<void()> action, int time);
    // `action1`, a wait of actionTime ms, black over time ms, `action2`; the screen stays black.
    static engine::Routine FadeIn(std::function<void()> action1, std::function<void()> action2, int actionTime,
                                  int time);
    // Black over time ms, then `action`; the screen stays black.
    static engine::Routine FadeOut(std::function<void()> action, int time);
    // Waits the event's time, then shows the characters again.
    engine::Routine IE_DoEvent(int id);

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    const BGEvent* Entry(int id) const;
};

} // namespace game
