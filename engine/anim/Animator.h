#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class SceneObject;

// Plays named states, each a clip, on its object and the objects below it.
// - Play(state) starts a state from normalizedTime (0 by default; playing the current state restarts it)
//   and applies its pose at once. CrossFade blends from the current pose over a duration.
// - Each Update advances the state by deltaTime × speed × state speed, on scaled or unscaled time, then
//   applies the pose. A state whose clip plays once holds its last pose and fires onStateEnd once.
// - Transitions: from a state (or any state, from = "") to another, taken on a trigger, once the state
//   reaches an exit time (normalized), or both. At most one transition is taken per frame. A trigger
//   stays set until a transition uses it or ResetTrigger clears it.
// - The first state added is the default, played when the animator becomes live, or on its first
//   Update when it had no states then (unless a state was played before that).
// - A curve whose object or component is missing is skipped with one warning per animator.
// - Not promised: blending of sprites and active flags (the incoming state's value wins at once).
class Animator final : public Behaviour {
public:
    enum class UpdateMode { Scaled, Unscaled };

    void AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    bool HasState(const std::string& name) const { return FindState(name) >= 0; }
    void AddTransition(std::string from, std::string to, std::string trigger, float exitTime = -1.0f,
                       float duration = 0.0f);
    const std::string& defaultState() const { return m_defaultState; }
    void defaultState(std::string name) { m_defaultState = std::move(name); }

    // False (logged) for an unknown state; nothing changes then.
    bool Play(const std::string& state, float normalizedTime = 0.0f);
    bool CrossFade(const std::string& state, float duration, float normalizedTime = 0.0f);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const { return m_triggers.count(name) != 0; }

    float speed() const { return m_speed; }
    void speed(float value) { m_speed = value; }
    UpdateMode updateMode() const { return m_updateMode; }
    void updateMode(UpdateMode value) { m_updateMode = value; }

    // The state playing (the target of a running cross-fade), "" before any.
    const std::string& currentState() const { return m_current.name; }
    // Seconds into the current state ÷ its length; above 1 for a looping state that went round.
    float normalizedTime() const;
    bool IsInTransition() const { return m_fadeDuration > 0; }
    // Whether a state is playing that has not reached its end (a looping state never does).
    bool isPlaying() const;

    // Advances by `seconds` (already scaled) and applies the pose. Update calls this.
    void Advance(float seconds);
    // Applies the current pose without advancing.
    void Sample();

    // A state (by name) that plays once reached its end.
    Event<const std::string&> onStateEnd;

    // Looks up the pictures of sprite keys that carry only a name. Set once by the resource layer.
    static void SetSpriteLookup(std::function<std::shared_ptr<Sprite>(const std::string&)> lookup);

    void ReadFields(const TemplateFields& fields) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1.0f;
    };
    struct Transition {
        std::string from, to, trigger;
        float exitTime = -1.0f;
        float duration = 0.0f;
    };
    struct Playing {
        std::string name;
        int state = -1; // index into m_states
        float time = 0;
        bool ended = false;
    };
    int FindState(const std::string& name) const; // -1 when unknown
    const AnimationClip* ClipOf(const Playing& p) const;
    float StateSpeed(const Playing& p) const;
    void Step(Playing& p, float seconds) const;
    bool TakeTransition();
    void Apply(const AnimationCurve& curve, Vec4 value, const Keyframe* held);
    SceneObject* Resolve(const std::string& path);
    void Warn(const std::string& what);
    float Normalized(const Playing& p) const;

    std::vector<State> m_states;
    std::vector<Transition> m_transitions;
    std::unordered_set<std::string> m_triggers;
    std::unordered_set<std::string> m_warned;
    std::string m_defaultState;
    Playing m_current;
    Playing m_previous; // the state faded out of
    float m_fadeDuration = 0;
    float m_fadeElapsed = 0;
    float m_speed = 1.0f;
    UpdateMode m_updateMode = UpdateMode::Scaled;
};

} // namespace engine
