#pragma once
#include <string>
#include <vector>

#include "stage/scenes/BackGroundEvent.h"

namespace engine {
class SceneObject;
class TemplateFields;
} // namespace engine

namespace game {

// 程栩's house as its lights go out (background 208): locations under a fade, each with one light on,
// the door, the broken window, the house and the people shown or hidden, and a rush toward the house.
class BGEventTrigger208 : public BackGroundEvent {
public:
    engine::Ref<engine::SceneObject> door;
    engine::Ref<engine::SceneObject> broken;
    engine::Ref<engine::SceneObject> house;
    engine::Ref<engine::SceneObject> people;
    std::vector<engine::Ref<engine::SceneObject>> lights;

    BGEventTrigger208();
    void ReadFields(const engine::TemplateFields& fields) override;

private:
    void Location(int n);
    engine::Routine IE_Rush();
};

} // namespace game
