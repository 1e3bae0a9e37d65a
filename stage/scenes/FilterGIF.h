#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Sprite;
class TemplateFields;
} // namespace engine

namespace game {

// A picture loop: every `cd` seconds `target` shows the next picture of `sps`, back to the first after
// the last (the first change shows picture 1). One picture keeps showing it.
class FilterGIF : public engine::Behaviour {
public:
    engine::Ref<engine::Image> target;
    std::vector<std::shared_ptr<engine::Sprite>> sps;
    float cd = 0.1f;
    float t = 0.0f;
    int index = 0;

    void ReadFields(const engine::TemplateFields& fields) override;

protected:
    void Update() override;
};

} // namespace game
