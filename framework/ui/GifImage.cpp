/*
 * Loads picture sequences from JSON and steps through them on the image of the component's object.
 * Load builds the frame list, ReadFields hooks it up, and Update adds up scaled time and shows one
 * sprite whenever kFrameTime has passed.
 */
#include "framework/ui/GifImage.h"

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateFields.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/util/Extensions.h"

namespace game {

std::shared_ptr<GifDataObject> GifDataObject::Load(const std::string& path) {
    std::shared_ptr<const nlohmann::json> json = engine::Resources::LoadJson(path);
    if (!json) return nullptr;
    auto data = std::make_shared<GifDataObject>();
    const engine::TemplateFields fields(*json, "GifDataObject '" + path + "'");
    for (const std::string& frame : fields.StringList("sprites"))
        data->sprites.push_back(engine::Resources::LoadSprite(frame));
    return data;
}

void GifImage::Update() {
    if (!dataobj || dataobj->sprites.empty()) return;
    engine::Application::KeepAwake(); // the frames change on a timer of their own
    playTime += engine::Time::deltaTime();
    if (playTime < kFrameTime) return;
    // The overshoot is dropped, not carried over: a step of 0.25 s advances one picture, not two.
    playTime = 0;
    // A sequence swapped for a shorter one starts again from its first frame.
    if (gifNum < 0 || gifNum >= static_cast<int>(dataobj->sprites.size())) gifNum = 0;
    if (engine::Image* image = GameExtension::GetImage(&owner())) image->sprite(dataobj->sprites[gifNum]);
    // gifNum is already the picture after the one on screen; the modulo wraps it from the last
    // back to 0.
    gifNum = (gifNum + 1) % static_cast<int>(dataobj->sprites.size());
}

void GifImage::ReadFields(const engine::TemplateFields& f) {
    Behaviour::ReadFields(f);
    const std::string path = f.String("dataobj");
    // An empty path keeps the current sequence, while one that cannot be loaded sets it to null,
    // which makes Update return at once.
    if (!path.empty()) dataobj = GifDataObject::Load(path);
}

} // namespace game
