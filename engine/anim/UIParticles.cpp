/*
 * Hands the mesh of the particle system on the same object to the canvas, marking it for
 * rebuilding when the system's draw step differs from the last one seen.
 */
#include "engine/anim/UIParticles.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void UIParticles::OnPopulateMesh(MeshBuilder& mesh) {
    if (const ParticleSystem* ps = owner().GetComponent<ParticleSystem>()) ps->BuildMesh(mesh);
}

void UIParticles::LateUpdate() {
    const ParticleSystem* ps = owner().GetComponent<ParticleSystem>();
    // Without a system the step counts as 0. m_drawnStep starts at the largest value, so the first
    // LateUpdate marks the mesh in either case.
    const uint64_t step = ps ? ps->drawStep() : 0;
    if (step == m_drawnStep) return;
    m_drawnStep = step;
    SetVerticesDirty();
}

} // namespace engine
