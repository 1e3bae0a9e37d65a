#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Material;
class ParticleSystem;
class TemplateFields;
} // namespace engine

namespace game {

class BackGroundEvent;

// The root of every chat background template: its pictures, their wipe material and its parallax level.
// - InitBGModule(layer) arranges the template for a slot: the camera's parallax and the stage's
//   outline follow it, its pictures get their own copy of the wipe material (fully open), and, unless
//   the template is stored arranged (`state`), each picture is scaled by its depth so that it fills the
//   view at that depth, and each child with a canvas draws at layer + 1, layer + 2, ... in child order.
// - Scroll(angle, value, time) wipes the current background away to `value` and remembers both for saves.
// - Pictures are authored on the background canvas; a layer deeper by 100 world units is twice as large.
class ChatBackGroundModule : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> images;
    std::shared_ptr<engine::Material> matOri; // the wipe material the template names; may be absent
    bool state = false;
    float value = 1.0f;
    float angle = 0.0f;
    int ID = 0;
    float moveOffset = 0.0f;
    bool outline = false;

    // The module's own copy of matOri, made by the first arrangement.
    const std::shared_ptr<engine::Material>& mat() const { return m_mat; }

    void InitBGModule(int layer);
    void Scroll(float angle, float value, int time);
    // The particle systems of the template (they fade in a cross-fade).
    void GetParticleSystems(std::vector<engine::ParticleSystem*>& out) const;

    engine::Ref<BackGroundEvent> backGroundEvent; // the template's event script, or none

    // The event script's time for an event (0 without a script) and its trigger (nothing without one).
    int GetEventTime(int id) const;
    void TriggerEvent(int id);

    void ReadFields(const engine::TemplateFields& fields) override;

private:
    void GiveWipeMaterial();
    void ScaleByDepth();
    int SortChildren(int layer);

    std::shared_ptr<engine::Material> m_mat;
};

} // namespace game
