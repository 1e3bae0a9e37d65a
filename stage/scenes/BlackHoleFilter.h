#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class ParticleSystem;
class SceneObject;
class TemplateFields;
} // namespace engine

namespace game {

// The wormhole between two backgrounds, on the stage (inactive between transitions). ShowChange starts a
// 5.5 s routine on the per-frame hub:
// - 0 s: the tilt parallax goes off, the main camera home, the background camera widens to 100 over 2 s.
// - 0.5 s: the hole shows; its particles play, `target` shakes without end, `_Ref` opens to 1 over 2 s,
//   `_FlashAmount` flashes in an endless elastic loop, and `target`'s Z scale grows to -20 over 2 s.
// - 2.5 s (the end of that growth): the background is swapped, and the event `eventID` of the new one
//   triggered unless it is -1; the camera narrows back to 60 over 1.5 s. `_Ref` closes from 4.1 s and the
//   Z scale shrinks to 0 from 4.5 s.
// - 5.5 s: every tween of the hole ends, the background camera is at 60, the parallax back on, the hole
//   hidden.
// The shader draws the hole's radius from |Z scale| / 20, pushed into `_Radius` each frame.
// A wormhole started while one runs takes over: the first one's routine and tweens are killed, so its
// close can no longer end the second one's hole.
class BlackHoleFilter : public engine::Behaviour {
public:
    static constexpr float kSeconds = 5.5f;

    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::ParticleSystem> particle;
    std::shared_ptr<engine::Material> mat;

    void ShowChange(int changeID, int eventID);
    // Whether a transition is running (from the call to its close).
    bool Running() const { return m_running; }

    void ReadFields(const engine::TemplateFields& fields) override;

protected:
    void LateUpdate() override;

private:
    engine::Routine IE_ShowChange(int changeID, int eventID);
    void OpenHole();
    void Swap(int changeID, int eventID);
    void Close();
    void KillHoleTweens();

    engine::RoutineHandle m_routine;
    bool m_running = false;
};

} // namespace game
