#pragma once
#include <string>
#include <vector>

#include "stage/scenes/BackGroundEvent.h"

namespace engine {
class SceneObject;
class TemplateFields;
} // namespace engine

namespace game {

// Among the drowned (background 210): locations under a fade with one light each, the way back from the
// void, and the rush of the drowned, whose camera bounce runs until ResetCameraShake or a camera reset.
class BGEventTrigger210 : public BackGroundEvent {
public:
    std::vector<engine::Ref<engine::SceneObject>> lights;
    engine::Ref<engine::SceneObject> monster;

    BGEventTrigger210();
    void ReadFields(const engine::TemplateFields& fields) override;

private:
    void Location(int n, bool light);
    engine::Routine IE_Back();
    engine::Routine IE_Rush();
};

} // namespace game
