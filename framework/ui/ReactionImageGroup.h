#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Sprite;
} // namespace engine

namespace game {

// The three looks of one image (the image on its own object): highlighted, normal and pressed.
class ReactionImage : public engine::Behaviour {
public:
    std::shared_ptr<engine::Sprite> HighLightSprite;
    std::shared_ptr<engine::Sprite> NorSprite;
    std::shared_ptr<engine::Sprite> PressedSprite;

    void Show(const std::shared_ptr<engine::Sprite>& sprite);
    void ReadFields(const engine::TemplateFields& fields) override;
};

// Switches a set of images together between their highlighted, normal and pressed looks.
class ReactionImageGroup : public engine::Behaviour {
public:
    std::vector<engine::Ref<ReactionImage>> images;

    void SetImagesHighLight();
    void SetImagesNor();
    void SetImagesPressed();
    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
