#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIViewer.h"

namespace engine {
class Graphic;
class Image;
class RectTransform;
class Sprite;
} // namespace engine

namespace game {

// UISecoundPartTween: the second part's intro over the frozen picture of the scene, 2.6 s in all.
// The picture pauses under a caption and an outline blur ("_Addition", "_width" of the blur materials),
// slides away to the right, and the transcript opens with its first message; then the intro closes.
// Its routine ends when the screen is hidden.
class UISecoundPartTween : public UIBase {
public:
    static constexpr float kDuration = 2.6f;

    engine::Ref<engine::RectTransform> root;
    engine::Ref<engine::Graphic> outlineBlur;
    engine::Ref<engine::Graphic> outlineBlur1;
    engine::Ref<engine::Image> pauseText;
    engine::Ref<engine::Image> oriImage;

    // sp2 may be null (no capture): the intro plays over an empty picture.
    void ShowSecoundPart(std::shared_ptr<engine::Sprite> sp2);
    engine::Routine IE_Show();

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    void SetMaterialFloat(engine::Graphic* graphic, const char* parameter, float value);
};

} // namespace game
