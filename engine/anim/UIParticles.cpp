#include "engine/anim/UIParticles.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void UIParticles::OnPopulateMesh(MeshBuilder& mesh) {
    if (const ParticleSystem* ps = owner().GetComponent<ParticleSystem>()) ps->BuildMesh(mesh);
}

} // namespace engine
