#pragma once
#include <cstdint>

#include "engine/ui/Graphic.h"

namespace engine {

// Draws the ParticleSystem on its own object as part of a canvas: one quad per particle, rebuilt
// whenever the system's drawStep moves. Not a raycast target unless told so.
class UIParticles final : public Graphic {
public:
    UIParticles() { raycastTarget(false); }

protected:
    void OnPopulateMesh(MeshBuilder& mesh) override;
    void LateUpdate() override;

private:
    uint64_t m_drawnStep = ~uint64_t{0};
};

} // namespace engine
