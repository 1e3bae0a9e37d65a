#pragma once
#include <memory>

#include "engine/assets/TemplateFields.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Material;
} // namespace engine

namespace game {

class GifImage;
struct GifDataObject;

// The rest of the experiments: a flicker timer, a picture sequence, a masking picture's material, and
// the empty ones developers put in a scene as placeholders.

// A light's settings, held for the flicker timer; nothing lights a scene from it.
struct ExperimentLight {
    engine::Color color = engine::Color::White();
    float intensity = 1;
};

// A flicker timer: every longTime seconds (longTimecd ± 3) the switch turns on, and while it is on a
// second timer runs. The light itself is never touched.
class Test_AutoLight : public engine::Behaviour {
public:
    ExperimentLight light;
    float longTimecd = 5, shortTimecd = 0.2f, frequence = 1;
    float longTiming = 0, shortTiming = 0, longTime = 0, shortTime = 0, freq = 0;
    bool lightSwitch = false;

    void OnEnable() override;
    void Update() override;
    void ReadFields(const engine::TemplateFields& f) override;

private:
    bool m_started = false;
};

// On its first enable gives the picture sequence `dataobj` to `gifImage`.
class TestGif : public engine::Behaviour {
public:
    std::shared_ptr<GifDataObject> dataobj;
    engine::Ref<GifImage> gifImage;

    void OnEnable() override;
    void ReadFields(const engine::TemplateFields& f) override;

private:
    bool m_started = false;
};

// On its first enable gives the masking picture `sm` (an image carrying a Mask) the material `mat`.
class TestSpriteMask : public engine::Behaviour {
public:
    engine::Ref<engine::Image> sm;
    std::shared_ptr<engine::Material> mat;

    void OnEnable() override;
    void ReadFields(const engine::TemplateFields& f) override;

private:
    bool m_started = false;
};

// Empty experiments: they hold nothing and do nothing.
class Test_Chat : public engine::Behaviour {};
class Test_Calendar : public engine::Behaviour {};
class Test_SoundManager : public engine::Behaviour {};
class TestGo : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> backGround2Root;
    void ChatBGChangeCrossScroll(float value, float angle, float time) { (void)value, (void)angle, (void)time; }
};

} // namespace game
