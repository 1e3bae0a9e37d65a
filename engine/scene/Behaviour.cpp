/*
 * Keeps a behaviour's enabled flag in step with its place in the runner's lists and its enable
 * hooks, and calls registered methods by name after a delay. The delayed call is a routine hosted
 * by the owning object, which looks the method up again when it wakes.
 */
#include "engine/scene/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/BehaviourRunner.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Behaviour::enabled(bool value) {
    if (m_enabled == value) return;
    m_enabled = value;
    SceneObject& obj = owner();
    if (!obj.activeInHierarchy() || !m_awoken || IsDestroying()) return;
    if (value && !m_isLive) {
        // State and runner membership change before the hook, so a hook that calls enabled(false)
        // finds the behaviour live and takes it out again.
        m_isLive = true;
        BehaviourRunner::Add(*this);
        OnEnable();
    } else if (!value && m_isLive) {
        m_isLive = false;
        BehaviourRunner::Remove(*this);
        OnDisable();
    }
}

void Behaviour::RegisterMethod(std::string name, std::function<void()> method) {
    for (auto& [n, m] : m_methods)
        if (n == name) {
            // Replacing keeps names unique, and a call already pending runs the newer method.
            m = std::move(method);
            return;
        }
    m_methods.emplace_back(std::move(name), std::move(method));
}

bool Behaviour::HasMethod(const std::string& name) const {
    for (auto& [n, m] : m_methods)
        if (n == name) return true;
    return false;
}

namespace {
Routine InvokeLater(Ref<Behaviour> self, std::string name, float seconds) {
    co_await WaitSeconds(seconds);
    Behaviour* b = self.Get();
    if (!b) co_return;
    for (auto& [n, m] : b->methodsForInvoke())
        if (n == name) {
            auto method = m; // the method may re-register itself
            method();
            co_return;
        }
}
} // namespace

bool Behaviour::Invoke(const std::string& name, float seconds) {
    if (!HasMethod(name)) {
        Log::Warning("Behaviour: no method '" + name + "' to invoke on '" + owner().Path() + "'");
        return false;
    }
    // Started without stopOnDisable, so the call still comes if the object is inactive by then.
    Routines::Start(owner(), InvokeLater(Ref<Behaviour>(this), name, seconds));
    return true;
}

Behaviour::~Behaviour() {
    // The runner holds raw pointers, so a remaining slot would dangle.
    if (m_runnerIndex >= 0 || m_startIndex >= 0) BehaviourRunner::Remove(*this);
}

} // namespace engine
