#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Material;
class TemplateFields;
} // namespace engine

namespace game {

// The first child of every close-up template: its sorted picture layers (stored arranged, inside masks)
// and their dissolve.
// - InitCloseUp gives every layer of spRs the close-up's own copy of oriMat, so two close-ups at once
//   dissolve apart.
// - ShowOffCloseup dissolves it on the per-frame hub: "_Dissloveamount" falls from 1 by each frame's
//   time, and one frame after it is below 0 the close-up goes back to its pool.
class CloseupBuilder : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> spRs;
    std::shared_ptr<engine::Material> oriMat;

    const std::shared_ptr<engine::Material>& mat() const { return m_mat; }

    void InitCloseUp();
    void ShowOffCloseup();

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    engine::Routine Disslove(engine::Ref<CloseupBuilder> self);

    std::shared_ptr<engine::Material> m_mat;
};

} // namespace game
