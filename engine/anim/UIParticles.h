#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

// Draws the ParticleSystem on its own object as part of a canvas: one quad per particle, rebuilt
// every frame. Not a raycast target unless told so.
class UIParticles final : public Graphic {
public:
    UIParticles() { raycastTarget(false); }

protected:
    void OnPopulateMesh(MeshBuilder& mesh) override;
    void LateUpdate() override { SetVerticesDirty(); }
};

} // namespace engine
