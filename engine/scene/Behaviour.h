#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// A component with lifecycle hooks. The order is fixed (see SceneObject.h):
// - Awake once, when its object is first active in the hierarchy (enabled or not).
// - OnEnable each time it becomes enabled and active in the hierarchy; OnDisable when it stops being so.
// - Start once, in the Start phase of the first frame in which it is enabled and active, before its
//   first Update. Behaviours enabled during a frame's Update get Start and Update from the next frame.
// - Update and LateUpdate each frame while enabled and active, in the order they were enabled.
// - OnDestroy when it is destroyed, if Awake ran.
class Behaviour : public Component {
public:
    ~Behaviour() override;
    bool enabled() const { return m_enabled; }
    void enabled(bool value);
    bool isActiveAndEnabled() const { return m_isLive; }

    // Named parameterless methods, for "call this method by name after a delay" (Invoke).
    // Only registered names can be invoked: nothing is looked up by reflection.
    void RegisterMethod(std::string name, std::function<void()> method);
    // Calls the named method after `seconds` of scaled time, unless this behaviour is destroyed first.
    // An unregistered name logs a warning and does nothing. Returns false in that case.
    bool Invoke(const std::string& name, float seconds);
    bool HasMethod(const std::string& name) const;
    const std::vector<std::pair<std::string, std::function<void()>>>& methodsForInvoke() const { return m_methods; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Behaviour() = default;
    explicit Behaviour(ComponentKind kind) : Component(kind) {}

private:
    friend class SceneObject;
    friend class BehaviourRunner;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_isLive = false;  // enabled and active in the hierarchy, OnEnable delivered
    int m_runnerIndex = -1; // slot in BehaviourRunner's update list
    int m_startIndex = -1;  // slot in BehaviourRunner's start list
    std::vector<std::pair<std::string, std::function<void()>>> m_methods;
};

} // namespace engine
