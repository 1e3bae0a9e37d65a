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

// An image that shows one of a list of pictures, with an optional flash overlay (outShow) that grows
// and fades out over kFlashTime each time the index changes.
class UISpriteGroup : public engine::Behaviour {
public:
    static constexpr float kFlashTime = 0.2f;

    engine::Ref<engine::Image> image;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::Ref<engine::Image> outShow;
    int num = -1; // the last index flashed

    // Shows sprites[index]; flashes when index differs from the last flashed one. An index outside
    // the list is logged and changes nothing.
    void SetSprite(int index);
    void ReadFields(const engine::TemplateFields& fields) override;

private:
    void Flash(engine::Image& overlay);
};

} // namespace game
