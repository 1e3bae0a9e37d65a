/*
 * Gives a set of images the same look at once. The group holds references to its members and asks
 * each to show one of its own three sprites, so members may have different pictures for the same
 * look.
 */
#include "framework/ui/ReactionImageGroup.h"

#include "engine/assets/TemplateFields.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/util/Extensions.h"

namespace game {

// Does nothing when the object has no image. The sprite is passed on as it is, so an unset look
// replaces the current picture too.
void ReactionImage::Show(const std::shared_ptr<engine::Sprite>& sprite) {
    if (engine::Image* image = GameExtension::GetImage(&owner())) image->sprite(sprite);
}

void ReactionImage::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    HighLightSprite = f.Sprite("HighLightSprite");
    NorSprite = f.Sprite("NorSprite");
    PressedSprite = f.Sprite("PressedSprite");
}

// References that no longer give an object are skipped here and in the two methods below.
void ReactionImageGroup::SetImagesHighLight() {
    for (const engine::Ref<ReactionImage>& ref : images)
        if (ReactionImage* image = ref.Get()) image->Show(image->HighLightSprite);
}

void ReactionImageGroup::SetImagesNor() {
    for (const engine::Ref<ReactionImage>& ref : images)
        if (ReactionImage* image = ref.Get()) image->Show(image->NorSprite);
}

void ReactionImageGroup::SetImagesPressed() {
    for (const engine::Ref<ReactionImage>& ref : images)
        if (ReactionImage* image = ref.Get()) image->Show(image->PressedSprite);
}

void ReactionImageGroup::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    f.BindList("images", images);
}

} // namespace game
