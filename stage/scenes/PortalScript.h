#pragma once
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class SceneObject;
class TemplateFields;
} // namespace engine

namespace game {

// A portal that opens and closes for ever while its object is shown: the opening (0.8 s), then the idle
// swirl over it (2 s), both gone as the closing plays (1 s), and again. The three phases are objects of
// the template, shown and hidden: nothing is made or destroyed while it runs.
class PortalScript : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> portalOpen;
    engine::Ref<engine::SceneObject> portalIdle;
    engine::Ref<engine::SceneObject> portalClose;

    void ReadFields(const engine::TemplateFields& fields) override;

protected:
    void OnEnable() override;

private:
    engine::Routine IE_Portal();
};

} // namespace game
