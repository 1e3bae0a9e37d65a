#pragma once
#include <optional>
#include <vector>

#include "devtools/experiments/LineRenderer.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Experiments with lines: a jumping wave, a trembling outline, two arms that follow the pointer, a
// half circle, the phone's ray fan. Each draws through a LineRenderer.

// Every frame, seventeen fixed points of `line` jump to random heights (a sound wave's look).
class Test_LineRendererJump : public engine::Behaviour {
public:
    engine::Ref<LineRenderer> line;
    static constexpr int kPointsNeeded = 24; // the highest point set is 23

    void Update() override;
    void ReadFields(const engine::TemplateFields& f) override;

private:
    bool m_warned = false;
};

// Every frame each point of its own line trembles within ±2 of where it started; `offset` runs from 0
// to 10 at two a second and starts again.
class Test_LineRendererShow : public engine::Behaviour {
public:
    engine::Ref<LineRenderer> line;
    std::vector<engine::Vec3> oriPoses;
    float offset = 0;

    void Start() override; // after the template has given the line its points
    void Update() override;
};

// Two arms from the object's centre, rotated after the pointer by up to `max` degrees.
class Test_MouseRotate : public engine::Behaviour {
public:
    engine::Ref<LineRenderer> line1, line2;
    float max = 10;

    void OnEnable() override;
    void Update() override;
    void ReadFields(const engine::TemplateFields& f) override;

private:
    // Point 0 of each arm, at the object's centre.
    void PlaceRoots();
};

// A half circle of radius `r` in `n` steps on `line`. Fewer than one step draws nothing (logged).
class Test_SpliteCircle : public engine::Behaviour {
public:
    engine::Ref<LineRenderer> line;
    float r = 100;
    int n = 12;
    float angle = 0;

    void OnEnable() override;
    // Lays the half circle on the line; false (logged) when n < 1 or there is no line.
    bool Split();
    void ReadFields(const engine::TemplateFields& f) override;
};

// A ray from the main camera through the pointer (yellow) and a fan of seven rays around it; the first
// that hits a collider is drawn blue, the misses red.
class Test_Phone : public engine::Behaviour {
public:
    void Update() override;
    // Casts the fan around `ray`; the first hit, or nullopt.
    std::optional<engine::RaycastHit> RayCast(const engine::Ray& ray, float distance);
};

} // namespace game
