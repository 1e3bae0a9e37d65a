#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class ParticleSystem;
} // namespace engine

namespace game {

// Keeps the particle system on its object moving while the game is paused: when the engine's time scale
// is 0 it advances the particles by the real time since its last frame.
class RealTimeParticle : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> _particle;
    float _deltaTime = 0.0f;
    float _timeAtLastFrame = 0.0f;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace game
