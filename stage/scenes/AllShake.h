#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class SceneObject;
class TemplateFields;
} // namespace engine

namespace game {

// Shakes its targets each time it is enabled: every target's position for `time` s with `strength`,
// `vibrato` and randomness `randomss`, without snapping.
class AllShake : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> targets;
    float time = 1.0f;
    float strength = 1.0f;
    int vibrato = 10;
    float randomss = 90.0f;

    void ReadFields(const engine::TemplateFields& fields) override;

protected:
    void OnEnable() override;
};

} // namespace game
