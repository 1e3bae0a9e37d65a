#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
class TemplateFields;
} // namespace engine

namespace game {

// The jitter of the "Memory" filter. Each frame: every 0.1 s the bar `target1` jumps to a random x of
// the reference screen, every 0.15 s the bar `target2` to a random y, and the main targets (set by the
// filter: the current background's root, and on layer 2 the characters' root) shift by up to one unit
// each way from where they stood when they were set.
// ClearTargets puts the main targets back where they stood and forgets them.
class FilterMemory : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> target1;
    engine::Ref<engine::RectTransform> target2;
    engine::Ref<engine::RectTransform> mainTarget;
    engine::Ref<engine::RectTransform> mainTarget2;
    float t1 = 0.0f;
    float t2 = 0.0f;

    void SetTargets(engine::RectTransform* main, engine::RectTransform* main2);
    void ClearTargets();

    void ReadFields(const engine::TemplateFields& fields) override;

protected:
    void Update() override;

private:
    engine::Vec2 m_home;
    engine::Vec2 m_home2;
};

} // namespace game
