#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class SceneObject;
class TemplateFields;
class Tween;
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

    // Starts a routine on the per-frame hub (on this script's object when there is none), so that it
    // runs to its end whatever happens to the background.
    engine::RoutineHandle StartOnHub(engine::Routine routine);

protected:
    // The steps the scene scripts share.
    // A location change under a fade: black over t/2 ms, `action`, clear at once.
    void L(int t, std::function<void()> action);
    // Light k alone: every active light off, then light k on (an index outside the list lights none).
    static void Lights(const std::vector<engine::Ref<engine::SceneObject>>& lights, int k);
    // Every active light off.
    static void LightsOff(const std::vector<engine::Ref<engine::SceneObject>>& lights);
    // The camera rig's root jumps to `to` (local) with power p, n jumps over d seconds, linear; nullptr
    // without a rig.
    static engine::Tween* Jump(float p, int n, float d, engine::Vec3 to = {});
    // Waits dt seconds and plays sound effect `id`, n times.
    static engine::Routine Shots(int id, int n, float dt);
    static void PlaySFX(int id);
    // A "Mask" filter of the stage: eight hex digits RRGGBBAA and a time in ms.
    static void Mask(int layer, const char* colour, int ms);
    static void ParallaxLevel(float level);
    static void SetActive(const engine::Ref<engine::SceneObject>& object, bool active);
    // Registers the hook `name` as playing the state `state`.
    void RegisterState(std::string name, std::string state);

private:
    const BGEvent* Entry(int id) const;
};

} // namespace game
