/*
 * Gives a next-stage button one of three pairs of normal and hover pictures, read from the
 * template, and records which pair is current.
 */
#include "apps/hub/UINextStage.h"

#include "engine/assets/TemplateFields.h"
#include "engine/ui/Image.h"

namespace game {

void UINextStage::SetChange(int state) {
    const std::shared_ptr<engine::Sprite>* pair[3][2] = {
        {&oriImage, &oriHoverImage}, {&changeImage, &changeHoverImage}, {&upFloorImage, &upFloorHoverImage}};
    // An unknown state leaves both the picture and changeState as they were.
    if (state < 0 || state > 2) return;
    changeState = state;
    // A sprite missing from the template keeps the texture used before, so the button is not left
    // blank.
    if (*pair[state][0]) oritexture = *pair[state][0];
    if (*pair[state][1]) hovertexture = *pair[state][1];
    if (engine::Image* picture = image.Get(); picture && oritexture) picture->sprite(oritexture);
}

void UINextStage::ReadFields(const engine::TemplateFields& f) {
    UIButtonChoose::ReadFields(f);
    oriImage = f.Sprite("oriImage");
    oriHoverImage = f.Sprite("oriHoverImage");
    changeImage = f.Sprite("changeImage");
    changeHoverImage = f.Sprite("changeHoverImage");
    upFloorImage = f.Sprite("upFloorImage");
    upFloorHoverImage = f.Sprite("upFloorHoverImage");
}

} // namespace game
