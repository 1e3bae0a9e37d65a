#pragma once
#include <string>
#include <vector>

#include "stage/scenes/BackGroundEvent.h"

namespace engine {
class SceneObject;
class TemplateFields;
} // namespace engine

namespace game {

// The confrontation on the reef (background 603): locations under short fades, the flares in the sky and
// the shots between bind points "999", "4" and "1" of the stage (nothing without them).
class BGEventTrigger603 : public BackGroundEvent {
public:
    std::vector<engine::Ref<engine::SceneObject>> bullets;

    BGEventTrigger603();
    void ReadFields(const engine::TemplateFields& fields) override;

    void Shoot(engine::Vec3 pos, engine::Vec3 targetPos, int soundID);
    void HandleBullet(int id, engine::Vec3 pos, engine::Vec3 targetPos);

private:
    void FadeTo(const std::string& state);
};

} // namespace game
