#pragma once
#include "engine/core/Object.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace engine {
class Image;
class SceneObject;
} // namespace engine

namespace game {

// The full-screen black over-mask used for every fade to and from black.
class UIHoverMask : public UIBase {
public:
    engine::Ref<engine::Image> overMask;
    engine::Ref<engine::SceneObject> gameOverWin;
    engine::Ref<engine::SceneObject> gameOverLose;
    engine::Ref<engine::SceneObject> gameoverLose1;

    // Callers pass alpha 0 or 1. duation ≤ 0: the alpha is set at once and the mask stays shown only
    // when it is not 0. Otherwise it fades from the opposite end over duation seconds; a fade to 0
    // hides the mask when it ends.
    void SetOverMask(float alpha, float duation);

    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
