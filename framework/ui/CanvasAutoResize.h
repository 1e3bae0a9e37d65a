#pragma once
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Canvas;
class CanvasScaler;
} // namespace engine

namespace game {

// Fits the canvas of its object to the 1920×1080 reference frame once, at start: a screen-space camera
// canvas scaled with the screen size, matching height on screens wider than 16:9 and width otherwise.
class CanvasAutoResize : public engine::Behaviour {
public:
    static constexpr float kReferenceAspect = 1.7777778f;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasScaler> canvasScaler;

    void Start() override;
    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
