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

struct UIImageGroupStruct {
    engine::Ref<engine::Image> targetImage;
    std::shared_ptr<engine::Sprite> norSprite;
    std::shared_ptr<engine::Sprite> hiSprite;
};

// A row of images of which one shows its highlighted picture and the others their normal one.
class UIImageGroup : public engine::Behaviour {
public:
    std::vector<UIImageGroupStruct> groupStruct;

    // Entry num highlighted, every other entry normal; a negative num sets all to normal, and a num
    // at or past the entry count changes nothing.
    void Select(int num);
    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
