#pragma once
#include <string>
#include <vector>

#include "stage/scenes/BackGroundEvent.h"

namespace engine {
class SceneObject;
class TemplateFields;
} // namespace engine

namespace game {

// The reef at dusk in the vision (background 209): locations under a fade with one light each, the
// figure hanging in the fog, and the climb into the sky that ends in the wormhole to 215.
class BGEventTrigger209 : public BackGroundEvent {
public:
    engine::Ref<engine::SceneObject> character;
    std::vector<engine::Ref<engine::SceneObject>> lights;

    BGEventTrigger209();
    void ReadFields(const engine::TemplateFields& fields) override;

private:
    engine::Routine IE_Hanging();
    engine::Routine IE_GoSky();
};

} // namespace game
