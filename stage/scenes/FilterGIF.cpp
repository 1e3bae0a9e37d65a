/*
 * Adds up scaled frame time and, once it passes `cd`, steps an index round the loaded sprites and
 * puts that sprite on the image.
 */
#include "stage/scenes/FilterGIF.h"

#include <string>

#include "engine/app/Time.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateFields.h"
#include "engine/ui/Image.h"

namespace game {

void FilterGIF::ReadFields(const engine::TemplateFields& f) {
    engine::Behaviour::ReadFields(f);
    f.Bind("target", target);
    cd = f.Float("cd", cd);
    sps.clear();
    // A path that loads nothing is left out, so the later pictures move up and the loop has no
    // gap.
    for (const std::string& path : f.StringList("sps"))
        if (std::shared_ptr<engine::Sprite> picture = engine::Resources::LoadSprite(path))
            sps.push_back(std::move(picture));
}

void FilterGIF::Update() {
    t += engine::Time::deltaTime();
    if (t <= cd || sps.empty()) return;
    t = 0;
    index = index + 1 >= static_cast<int>(sps.size()) ? 0 : index + 1;
    if (engine::Image* image = target.Get()) image->sprite(sps[static_cast<size_t>(index)]);
}

} // namespace game
