/*
 * Animates and lays out points on LineRenderer lines, and casts a fan of debug rays under the
 * pointer. The behaviours here only write points; the LineRenderer draws them in its own
 * LateUpdate. Only the half circle sizes its line itself, while the other line experiments need a
 * line that already has its points. References are resolved on each call, so a missing line skips
 * the work instead of being dereferenced.
 */
#include "devtools/experiments/LineExperiments.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "devtools/experiments/ExperimentRandom.h"
#include "engine/app/Application.h"
#include "engine/app/Time.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {
// One moving point: its index on the line, its fixed z and the largest height either way. {2, 10,
// 15} puts point 2 at (0, y, 10) with y between -15 and 15.
struct JumpPoint {
    int index;
    float z;
    float range;
};
// Every index must stay below kPointsNeeded, the only bound Update checks before it writes. Points
// not listed, such as 5 and 6, keep the place they have.
constexpr JumpPoint kJumpPoints[] = {
    {1, 0, 6},     {2, 10, 15},   {3, 20, 6},    {4, 35, 20},    {7, 315, 6},   {8, 330, 15},
    {9, 340, 6},   {10, 350, 15}, {11, 360, 6},  {14, 655, 15},  {15, 670, 15}, {16, 680, 6},
    {17, 690, 15}, {20, 980, 20}, {21, 990, 10}, {22, 1000, 18}, {23, 1015, 6},
};
} // namespace

// The line is checked again every frame, so one that gets its points later starts jumping then.
// The warning is logged once only, or it would repeat each frame.
void Test_LineRendererJump::Update() {
    LineRenderer* l = line.Get();
    if (!l || l->positionCount() < kPointsNeeded) {
        if (!m_warned) engine::Log::Warning("Test_LineRendererJump: needs a line of 24 points; nothing jumps");
        m_warned = true;
        return;
    }
    for (const JumpPoint& p : kJumpPoints)
        l->SetPosition(p.index, {0, RandomRange(-p.range, p.range), p.z});
}

void Test_LineRendererJump::ReadFields(const engine::TemplateFields& f) {
    f.Bind("line", line);
}

// Keeps a copy of the starting points. Update trembles around this copy and not around the current
// points, so the outline never drifts away.
void Test_LineRendererShow::Start() {
    line = engine::Ref<LineRenderer>(owner().GetComponent<LineRenderer>());
    if (LineRenderer* l = line.Get()) oriPoses = l->positions;
}

void Test_LineRendererShow::Update() {
    LineRenderer* l = line.Get();
    if (!l) return;
    // Bounded by both lists, since the line may have been resized after Start. The z of each point
    // is flattened to 0.
    for (size_t i = 0; i < oriPoses.size() && i < l->positions.size(); ++i)
        l->positions[i] = {oriPoses[i].x + RandomRange(-2, 2), oriPoses[i].y + RandomRange(-2, 2), 0};
    // Adds 2 per second, so a round takes five seconds. The clamp and the reset together mean that
    // no value of 10 or more is left after Update.
    offset = std::clamp(offset + 2 * engine::Time::deltaTime(), 0.0f, 10.0f);
    if (offset >= 10) offset = 0;
}

void Test_MouseRotate::OnEnable() {
    PlaceRoots();
}

// The roots sit 60 above and below the object along the world's up, so they do not tilt with it.
// Each line needs at least two points of its own, as SetPosition refuses an index the line does
// not have.
void Test_MouseRotate::PlaceRoots() {
    const engine::Vec3 position = owner().transform().position();
    const engine::Vec3 left{-1, 0, 0}, up{0, 1, 0};
    if (LineRenderer* l = line1.Get()) l->SetPosition(0, position + left * 0.5f + up * 60);
    if (LineRenderer* l = line2.Get()) l->SetPosition(0, position + left * 0.5f - up * 60);
}

void Test_MouseRotate::Update() {
    const engine::Vec2 screen = engine::Application::screenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    const engine::Vec2 mouse = engine::Input::mousePosition();
    // Runs from -0.5 to 0.5 across the screen with 0 at the centre. With max 10, a pointer at the
    // right edge and half height gives v = (0.5, 0) and angles (0, -5, 0).
    const engine::Vec2 v{mouse.x / screen.x - 0.5f, mouse.y / screen.y - 0.5f};
    engine::Transform& transform = owner().transform();
    transform.localEulerAngles(engine::Vec3{v.y, -v.x, 0} * max);
    PlaceRoots(); // the canvas lays the object out after its first enable: follow it
    const engine::Vec3 position = transform.position();
    const engine::Vec3 left{-1, 0, 0};
    // Read after the rotation is set, so the arm tips follow this frame's tilt while the roots
    // stay upright.
    const engine::Vec3 ownUp = transform.TransformDirection({0, 1, 0});
    if (LineRenderer* l = line1.Get()) l->SetPosition(1, position + left * 0.5f + ownUp * 33);
    if (LineRenderer* l = line2.Get()) l->SetPosition(1, position + left * 0.5f - ownUp * 28);
}

void Test_MouseRotate::ReadFields(const engine::TemplateFields& f) {
    f.Bind("line1", line1);
    f.Bind("line2", line2);
    max = f.Float("max", max);
}

void Test_SpliteCircle::OnEnable() {
    Split();
}

bool Test_SpliteCircle::Split() {
    LineRenderer* l = line.Get();
    if (!l) {
        engine::Log::Warning("Test_SpliteCircle: no line to draw on");
        return false;
    }
    if (n < 1) {
        engine::Log::Warning("Test_SpliteCircle: " + std::to_string(n) + " steps; a half circle needs at least one");
        return false;
    }
    // Steps k = 0 to n need n + 1 points, and they start at index 1; point 0 is not written here.
    // With n = 2 and r = 10 the line has four points, and points 1 to 3 are (10, 0), (0, 10) and
    // (-10, 0).
    l->positionCount(n + 2);
    angle = engine::kPi / static_cast<float>(n);
    for (int k = 0; k <= n; ++k) {
        const float a = static_cast<float>(k) * angle;
        engine::Log::Info("Test_SpliteCircle: " + std::to_string(a / 360.0f));
        l->SetPosition(k + 1, {r * std::cos(a), r * std::sin(a), 0});
    }
    return true;
}

void Test_SpliteCircle::ReadFields(const engine::TemplateFields& f) {
    f.Bind("line", line);
    r = f.Float("r", r);
    n = f.Int("n", n);
}

void Test_Phone::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    engine::DebugLines::World(ray.origin, ray.GetPoint(2), {1, 1, 0, 1});
    (void)RayCast(ray, 100);
}

// Tries the rays from the lowest, 0.15 below the given direction, to the highest, 0.15 above it,
// and returns at the first hit. That is the lowest ray that hits, not the nearest hit, and the
// rays above it are neither cast nor drawn. Without a main camera the fan opens along the world's
// up.
std::optional<engine::RaycastHit> Test_Phone::RayCast(const engine::Ray& ray, float distance) {
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vec3 up = camera ? camera->owner().transform().TransformDirection({0, 1, 0}) : engine::Vec3{0, 1, 0};
    engine::DebugLines::World(ray.origin, ray.origin + up * 1.5f, {0, 1, 0, 1});
    for (int i = -3; i <= 3; ++i) {
        const engine::Ray fan{ray.origin, (ray.direction + up * (0.05f * static_cast<float>(i))).Normalized()};
        if (std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(fan, distance)) {
            engine::DebugLines::World(fan.origin, fan.GetPoint(distance), {0, 0, 1, 1});
            return hit;
        }
        engine::DebugLines::World(fan.origin, fan.GetPoint(distance), {1, 0, 0, 1});
    }
    return std::nullopt;
}

} // namespace game
