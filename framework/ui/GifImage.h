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

// The frames of a picture sequence, in order. A JSON asset {"sprites": ["UITexture/...", ...]}.
struct GifDataObject {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;

    // The asset at resource path `path`; nullptr (logged by Resources) when there is none.
    static std::shared_ptr<GifDataObject> Load(const std::string& path);
};

// Plays a picture sequence on the image of its object at ten pictures per second of scaled time.
// At most one frame advances per engine frame, so slow frames stretch the sequence; with the time
// scale at 0 it stops.
class GifImage : public engine::Behaviour {
public:
    static constexpr float kFrameTime = 0.1f;

    std::shared_ptr<GifDataObject> dataobj;
    int gifNum = 0;     // the next frame
    float playTime = 0; // seconds since the last frame

    void Update() override;
    void ReadFields(const engine::TemplateFields& fields) override;
};

} // namespace game
