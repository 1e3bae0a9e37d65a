#pragma once
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "stage/scenes/BackGroundEvent.h"

namespace engine {
class Image;
class SceneObject;
class TemplateFields;
} // namespace engine

namespace game {

// The wreck of 白鹭号 in 陆遥's nightmare (background 507): locations under a fade, the shots, the rush
// toward the wreck (one at a time: Near2 stops the one Near1 started), and the sphere and the door, whose
// state the stage keeps in eventid2 (19 to 22) so that a load restores them.
class BGEventTrigger507 : public BackGroundEvent {
public:
    std::vector<engine::Ref<engine::SceneObject>> expressions;
    engine::Ref<engine::Image> sphere;
    engine::Ref<engine::SceneObject> door;
    engine::RoutineHandle ie_Jump;

    BGEventTrigger507();
    void ReadFields(const engine::TemplateFields& fields) override;

private:
    engine::Routine IE_Rush();
    void Location(const std::string& state);
    void SetStage2(int value);
};

} // namespace game
