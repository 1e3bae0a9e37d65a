#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace game {

// The per-frame hub: one object of the game scene ("MONO CENTER") that runs, each frame, an optional
// first-update callback (which may consume the frame) and otherwise the chain of update callbacks the
// modules subscribed (input poll, dialog window, hover window), in subscription order. Timed routines
// that must outlive the screens that started them are hosted on its object, so they end with the scene.
// The writable preferences are flushed when the application quits or goes to the background.
class MonoCenter : public engine::Behaviour {
public:
    static inline engine::Ref<MonoCenter> Instance; // the running hub; empty after ShutDown
    // Creates the hub object in the active scene and makes it the instance, running.
    static MonoCenter& CreatMonoCenter();

    bool state = false;
    engine::Event<> UpdateEvents;
    std::function<void()> FirstUpdateEvents;
    bool firstState = false;

    void Init() { state = true; }
    // Stops the callbacks and drops the update chain; the object (and its routines) stays until the
    // scene is unloaded. FirstUpdateEvents is left as it is.
    void ShutDown();

    void Update() override;
    void OnDestroy() override;

private:
    void Awake() override;
    uint64_t m_quitSub = 0;
    uint64_t m_pauseSub = 0;
};

} // namespace game
