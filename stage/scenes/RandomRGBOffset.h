#pragma once
#include <memory>
#include <random>
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class TemplateFields;
} // namespace engine

namespace game {

// A colour-split flicker: cycles of a random length up to 1 s, the first three quarters with the
// material's float `paramName` at 0, the last quarter at a random value from −2 to 2. `rgbOffsetMat` is
// the material of the image on the same object when the template names none.
class RandomRGBOffset : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> rgbOffsetMat;
    std::string paramName = "_Offset";
    float waitTime = 0.0f;
    float cdTime = 0.0f;
    bool state = true;

    void ReadFields(const engine::TemplateFields& fields) override;

protected:
    void Awake() override;
    void Update() override;

private:
    std::mt19937 m_random{56u};
};

} // namespace game
