/*
 * Measures unscaled time between frames and feeds it to the particle system only while the time
 * scale is practically zero.
 */
#include "stage/scenes/RealTimeParticle.h"

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/app/Time.h"
#include "engine/scene/SceneObject.h"

namespace game {

void RealTimeParticle::Awake() {
    _particle = owner().GetComponent<engine::ParticleSystem>();
    _timeAtLastFrame = engine::Time::unscaledTime();
}

void RealTimeParticle::Update() {
    const float now = engine::Time::unscaledTime();
    // Measured on running frames too, so the first paused frame advances by one frame, not by all
    // the time since Awake.
    _deltaTime = now - _timeAtLastFrame;
    _timeAtLastFrame = now;
    if (std::fabs(engine::Time::timeScale()) >= 1e-6f) return;
    if (engine::ParticleSystem* ps = _particle.Get()) {
        ps->Simulate(_deltaTime, false);
        ps->Play();
    }
}

} // namespace game
