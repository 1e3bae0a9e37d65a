#pragma once
#include <string>
#include <vector>

#include "stage/scenes/BackGroundEvent.h"

namespace engine {
class SceneObject;
class TemplateFields;
} // namespace engine

namespace game {

// The lighthouse stairs (background 202): the climb animations, each followed by the camera's stair
// bounce (after 1.5 s, or at once for the roof), a black-out from 0.7 s into the bounce and, 0.9 s later,
// the camera home and the next floor shown (`forthFloor` for the climb to the fourth floor).
class BGEventTrigger202 : public BackGroundEvent {
public:
    engine::Ref<engine::SceneObject> forthFloor;

    BGEventTrigger202();
    void ReadFields(const engine::TemplateFields& fields) override;

private:
    engine::Routine CameraShake(bool forth, float time, std::function<void()> action);
};

} // namespace game
