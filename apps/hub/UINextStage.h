#pragma once
#include <memory>

#include "framework/ui/UIButtonChoose.h"

namespace engine {
class Sprite;
}

namespace game {

// The hub's next-stage button: a game button with three picture pairs (picture and hover picture).
// - SetChange(0) shows the resting pair, 1 the change pair (towards the night), 2 the up-floor pair;
//   any other state changes nothing.
// - A click plays the menu click and runs the action the hub binds.
class UINextStage : public UIButtonChoose {
public:
    std::shared_ptr<engine::Sprite> oriImage, oriHoverImage;
    std::shared_ptr<engine::Sprite> changeImage, changeHoverImage;
    std::shared_ptr<engine::Sprite> upFloorImage, upFloorHoverImage;
    int changeState = 0;

    void SetChange(int state);

    void ReadFields(const engine::TemplateFields& f) override;
};

} // namespace game
