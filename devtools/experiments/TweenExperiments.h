#pragma once
#include <memory>
#include <string>

#include "engine/assets/TemplateFields.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Material;
} // namespace engine

namespace game {

// Experiments with tweens: a blinking picture, shaking children, a character picture's quake, a wipe.

// Fades `target` out and in over cd × 0.5 s each way, for ever, after `delay`.
class Test_ImageBlink : public engine::Behaviour {
public:
    engine::Ref<engine::Image> target;
    float cd = 1;
    float delay = 0;

    void OnEnable() override;
    void ReadFields(const engine::TemplateFields& f) override;

private:
    bool m_started = false;
};

// While enabled every child shakes (TransformExtension::DOPunchShake); disabled, they stop.
class Test_ShakeAll : public engine::Behaviour {
public:
    float freq = 1;
    float amp = 1;
    engine::Vec3 shakeScale{1, 1, 1};

    void OnEnable() override;
    void OnDisable() override;
    void ReadFields(const engine::TemplateFields& f) override;
};

// Each left click stops `im`'s shake and, for a `param` other than 0 (an integer, in hundredths),
// starts a new one of that strength.
class Test_ShakeQuakeExpression : public engine::Behaviour {
public:
    engine::Ref<engine::Image> im;
    std::string param = "0";
    float time = 0;

    void Update() override;
    // What a click does.
    void Quake();
    void ReadFields(const engine::TemplateFields& f) override;
};

// A wipe of `image`: its own copy of `matOri` starts full ("_Fill" 1); each left click wipes it to
// half over five seconds.
class Test_Scrow : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    std::shared_ptr<engine::Material> matOri, mat;

    void OnEnable() override;
    void Update() override;
    void ReadFields(const engine::TemplateFields& f) override;
};

} // namespace game
