/*
 * Swaps the sprites of a list of images so that at most one entry looks selected, with the list
 * and both looks of each entry read from the template.
 */
#include "framework/ui/UIImageGroup.h"

#include "engine/assets/TemplateFields.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace game {

void UIImageGroup::Select(int num) {
    // Select(-1) passes this test and then equals no i, which is how a selection is cleared.
    if (num >= static_cast<int>(groupStruct.size())) return;
    for (int i = 0; i < static_cast<int>(groupStruct.size()); ++i) {
        const UIImageGroupStruct& entry = groupStruct[i];
        if (engine::Image* image = entry.targetImage.Get()) image->sprite(i == num ? entry.hiSprite : entry.norSprite);
    }
}

void UIImageGroup::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    const std::vector<engine::TemplateFields> entries = f.FieldsList("groupStruct");
    // Sized in full before binding, so the elements handed to Bind don't move as the list fills.
    groupStruct.assign(entries.size(), UIImageGroupStruct{});
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].Bind("targetImage", groupStruct[i].targetImage);
        groupStruct[i].norSprite = entries[i].Sprite("norSprite");
        groupStruct[i].hiSprite = entries[i].Sprite("hiSprite");
    }
}

} // namespace game
