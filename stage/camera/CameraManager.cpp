/*
 * Moves the stage camera on three levels that add up: script shakes and moves tween the topmost
 * root, choice glides tween camRoot, and the wiggle routine writes the main camera's local
 * position. Init finds these transforms once, and the operations test them before use. CameraMove
 * parses a script command and hands it to Shake, Move or Wiggle. The flag wiggleState is shared
 * with the running routine, which eases home and ends by itself once the flag drops. Glides run
 * their callback with or without a rig, because callers wait on it.
 */
#include "stage/camera/CameraManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/app/Time.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "framework/modules/GameManager.h"
#include "framework/modules/MonoCenter.h"
#include "framework/util/Extensions.h"
#include "stage/camera/MouseMove.h"
#include "stage/chat/ChatManager.h"
#include "stage/presenter/ExpressionId.h"

namespace game {
namespace {

constexpr float kShakeStrength = 10.0f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;
constexpr float kMoveSpan = 10.0f;
constexpr float kEaseHomeTime = 0.7f;
constexpr float kGlideTime = 0.5f;
// A choice glide stops short of the bind point: a little above it and 40 units in front of the stage.
const engine::Vec3 kGlideOffset{0, -15, 40};

// A missing parent, child or camera component all give nullptr, so Init can store the result
// without further tests.
engine::Camera* CameraOfChild(const engine::SceneObject* parent, size_t index) {
    const engine::SceneObject* child = parent ? parent->GetChild(index) : nullptr;
    return child ? child->GetComponent<engine::Camera>() : nullptr;
}

// Gives at least one part, even for an empty text, so callers may use back() and parts[0] freely.
// Empty parts are kept: "3--2" gives "3", "" and "2".
std::vector<std::string> SplitParts(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t hyphen = text.find('-'); hyphen != std::string::npos; hyphen = text.find('-', start)) {
        parts.push_back(text.substr(start, hyphen - start));
        start = hyphen + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::optional<float> ParseFloat(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // The number must fill the whole text, so "1x" is refused, and so are "inf", "nan" and values
    // too large for a float.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A move part: a number, or "R" and a number for its negative (the separator takes the minus sign).
std::optional<float> ParseMovePart(const std::string& text) {
    if (text.find('R') == std::string::npos) return ParseFloat(text);
    const std::optional<float> value = ParseFloat(text.substr(1));
    if (!value) return std::nullopt;
    return -*value;
}

void LogBadParam(const std::string& func, const std::string& param) {
    engine::Log::Warning("CameraManager: CameraMove " + func + " cannot read '" + param + "'; the camera stays");
}

// A critically damped spring toward `target` that arrives in about `smoothTime` seconds.
engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite. The wiggle needs it, since the time it passes shrinks to zero
    // and just below on the last step of a leg.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vec3 change = current - target;
    const engine::Vec3 temp = (velocity + change * omega) * dt;
    // Written back to the caller, who must pass the same velocity on the next step for the motion
    // to stay smooth.
    velocity = (velocity - temp * omega) * decay;
    return target + (change + temp) * decay;
}

// A wiggle step moves only while play runs and the engine's time is not stopped.
bool WiggleMoves() {
    // Without a GameManager, play counts as running. The time scale test also protects the
    // wiggle's division by that scale.
    const bool playing = !GameManager::HasInstance() || GameManager::Instance().gameState;
    return playing && engine::Time::timeScale() > 0.0f;
}

} // namespace

void CameraManager::Init(ModuleType type) {
    ModuleBase::Init(type);
    engine::Camera* main = engine::Camera::main();
    cam = engine::Ref<engine::Camera>(main);
    if (!main) {
        engine::Log::Warning("CameraManager: the scene has no main camera; camera moves do nothing");
    } else {
        engine::SceneObject* root = main->owner().parent();
        engine::SceneObject* top = &main->owner();
        while (top->parent())
            top = top->parent();
        // A main camera without a parent leaves camRoot empty; glides then run their action at
        // once.
        camRoot = engine::Ref<engine::Transform>(root ? &root->transform() : nullptr);
        m_cameraRoot = engine::Ref<engine::Transform>(&top->transform());
        captureCamBG = engine::Ref<engine::Camera>(CameraOfChild(root, 1));
        captureCamUI = engine::Ref<engine::Camera>(CameraOfChild(root, 2));
        captureCamnull = engine::Ref<engine::Camera>(CameraOfChild(root, 3));
        bgcam = engine::Ref<engine::Camera>(CameraOfChild(&main->owner(), 1));
        m_mouseMove = engine::Ref<MouseMove>(main->owner().GetComponent<MouseMove>());
    }
    OpenModule();
}

engine::Transform* CameraManager::cameraRoot() const {
    return m_cameraRoot.Get();
}

void CameraManager::CameraMove(const std::string& func, const std::string& param) {
    std::string name = func;
    // Command names match in any case, so "Shake" works like "shake". The unsigned char keeps
    // bytes above 127 within the range tolower accepts.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::vector<std::string> parts = SplitParts(param);
    if (name == "shake") {
        // The time is the last part in both forms: "1000" uses the default strength of 10, while
        // "20-1000" shakes with strength 20.
        const std::optional<int> ms = ParseWholeNumber(parts.back());
        const std::optional<float> strength = parts.size() == 1 ? kShakeStrength : ParseFloat(parts[0]);
        if (!ms || !strength) return LogBadParam(name, param);
        // A plain shake starts afresh; a shake with its own strength adds to what runs.
        if (parts.size() == 1)
            if (engine::Transform* root = cameraRoot()) engine::Tweens::Kill(*root);
        // The time is counted in units of 500, so 1000 lasts 2 s.
        Shake(IntExternsion::Except(*ms, 500), *strength);
    } else if (name == "move") {
        Move(param);
    } else if (name == "wiggle") {
        const std::optional<float> freq = parts.size() == 2 ? ParseFloat(parts[0]) : std::nullopt;
        const std::optional<float> amp = parts.size() == 2 ? ParseFloat(parts[1]) : std::nullopt;
        if (!freq || !amp) return LogBadParam(name, param);
        // The amplitude divides the distance to give the time of a leg, so 0 would make a leg that
        // never ends.
        if (*amp <= 0.0f) {
            engine::Log::Warning("CameraManager: a wiggle needs an amplitude above 0, got '" + param +
                                 "'; the camera stays");
            return;
        }
        Wiggle(*freq, *amp);
        // Only the wiggle is remembered; a shake or a move leaves the saved command as it was.
        saveFunc = "wiggle";
        saveParam = param;
    }
}

void CameraManager::Shake(float seconds, float strength) {
    engine::Transform* root = cameraRoot();
    if (!root) return;
    const engine::Ref<engine::Transform> ref(root);
    // OnKill runs when the shake ends and also when it is cut short, so the root returns to zero
    // either way. The Ref covers a root that has gone by then.
    engine::Tweens::ShakePosition(*root, seconds, strength, kShakeVibrato, kShakeRandomness).OnKill([ref] {
        if (engine::Transform* done = ref.Get()) done->localPosition({0, 0, 0});
    });
}

void CameraManager::Move(const std::string& param) {
    engine::Transform* root = cameraRoot();
    const std::vector<std::string> parts = SplitParts(param);
    // All seven parts are read before any tween is touched, so a bad parameter leaves a running
    // move alone.
    if (parts.size() != 7) return LogBadParam("move", param);
    float v[6] = {};
    for (size_t i = 0; i < 6; ++i) {
        const std::optional<float> value = ParseMovePart(parts[i]);
        if (!value) return LogBadParam("move", param);
        v[i] = *value;
    }
    const std::optional<int> ms = ParseWholeNumber(parts[6]);
    if (!ms) return LogBadParam("move", param);
    if (!root) return;
    engine::Tweens::Kill(*root, true);
    const float d = IntExternsion::Except(*ms, 1500);
    // For x and y, 0.5 is the centre and a whole unit is 10 in space: 0.6 gives (0.6 - 0.5) * 10 =
    // 1. The z part is used as it is. The time is counted in units of 1500, so 3000 takes 2 s.
    engine::Tweens::LocalMove(*root, {(v[0] - 0.5f) * kMoveSpan, (v[1] - 0.5f) * kMoveSpan, v[2]}, d);
    engine::Tweens::LocalRotate(*root, {v[3], v[4], v[5]}, d);
}

void CameraManager::CameraStopMove() {
    // Paused, not killed: the root stays where it is, and the tween remains until a later Kill
    // removes it.
    if (engine::Transform* root = cameraRoot()) engine::Tweens::Pause(*root);
    wiggleState = false;
    saveFunc.clear();
    saveParam.clear();
}

void CameraManager::CameraReset(bool isTween) {
    saveFunc.clear();
    saveParam.clear();
    engine::Transform* root = cameraRoot();
    if (!root) return;
    // Removes paused tweens as well, which could otherwise pull the root away from zero again.
    engine::Tweens::Kill(*root);
    if (isTween) {
        engine::Tweens::Move(*root, {0, 0, 0}, kGlideTime);
        return;
    }
    root->localPosition({0, 0, 0});
    root->localRotation({});
    root->localScale({1, 1, 1});
}

void CameraManager::CameraMoveAction(int point, std::function<void()> action) {
    const UIChatExpression* stage =
        ChatManager::HasInstance() ? ChatManager::Instance().uichatExpression.Get() : nullptr;
    const std::optional<engine::Vec3> at = stage ? stage->BindPointWorldPosition(point) : std::nullopt;
    if (!at) {
        engine::Log::Warning("CameraManager: no bind point " + std::to_string(point) +
                             " to glide to; the camera stays");
        // A choice waits for this action before it opens, so it must run even when there is
        // nowhere to glide.
        if (action) action();
        return;
    }
    // A bind point at (100, 50, 0) gives the target (100, 65, -40).
    CameraMoveAction(*at - kGlideOffset, std::move(action));
}

void CameraManager::CameraMoveAction(engine::Vec3 targetpos, std::function<void()> action) {
    Glide(targetpos, kGlideTime, std::move(action));
}

void CameraManager::CameraResetAction(float time, std::function<void()> action) {
    Glide({0, 0, 0}, time, std::move(action));
}

void CameraManager::Glide(engine::Vec3 target, float seconds, std::function<void()> action) {
    engine::Transform* rig = camRoot.Get();
    if (!rig) {
        if (action) action();
        return;
    }
    // A glide cut short (a newer glide, a reset, game over killing the tweens) still calls back: a choice
    // waits on it to take clicks.
    engine::Tweens::Move(*rig, target, seconds).OnKill([action = std::move(action)] {
        if (action) action();
    });
}

void CameraManager::SetParallaxLevel(float level) {
    if (MouseMove* parallax = m_mouseMove.Get()) parallax->level = level;
}

void CameraManager::SetParallax(bool on) {
    if (MouseMove* parallax = m_mouseMove.Get()) parallax->move_switch = on;
}

void CameraManager::Wiggle(float freq, float amp) {
    // The old routine must go first: it watches the same wiggleState, so two routines would both
    // write the camera's position. It gets no chance to restore the parallax, but the new one does
    // that when it ends.
    if (wiggleState && engine::Routines::IsRunning(ie_Wiggle)) engine::Routines::Stop(ie_Wiggle);
    // Set before the routine starts, because its outer loop tests the flag on entry.
    wiggleState = true;
    MonoCenter* hub = MonoCenter::Instance.Get();
    engine::SceneObject* host = hub ? &hub->owner() : (cam.Get() ? &cam.Get()->owner() : nullptr);
    if (!host) return;
    ie_Wiggle = engine::Routines::Start(*host, IE_Wiggle(freq, amp));
}

engine::Routine CameraManager::IE_Wiggle(float freq, float amp) {
    // The parallax is switched off for the whole wiggle and comes back after the camera has
    // reached home.
    SetParallax(false);
    // Kept across the legs and into the ease home, so a change of target doesn't make the camera
    // jerk.
    engine::Vec3 velocity{};
    // The distribution needs its lower bound first, so the sign of freq is dropped; freq sets how
    // far from home a target may lie on x and y.
    std::uniform_real_distribution<float> spread(-std::fabs(freq), std::fabs(freq));
    while (wiggleState) {
        const engine::Camera* camera = cam.Get();
        if (!camera) co_return;
        const engine::Vec3 target{spread(m_random), spread(m_random), 0};
        // Distance over amp is the time of the leg in seconds: 3 units at amp 2 take 1.5 s.
        float t = engine::Vec3::Distance(camera->transform().localPosition(), target) / amp;
        while (t >= 0 && wiggleState) {
            co_await engine::WaitFrames(1);
            // Fetched again after each wait, since the camera may have gone between frames.
            engine::Camera* moving = cam.Get();
            if (!moving) co_return;
            // Skips the step without lowering t, so a held leg later resumes with the time it had
            // left.
            if (!WiggleMoves()) continue;
            const float dt = engine::Time::deltaTime();
            t -= dt;
            engine::Transform& transform = moving->transform();
            // The remaining time serves as the smooth time, so the spring tightens as the leg runs
            // out and brings the camera close to its target.
            transform.localPosition(
                SmoothDamp(transform.localPosition(), target, velocity, t / engine::Time::timeScale(), dt));
        }
    }
    // This loop doesn't test wiggleState, so the way home runs to its end.
    for (float t = kEaseHomeTime; t >= 0;) {
        co_await engine::WaitFrames(1);
        engine::Camera* moving = cam.Get();
        if (!moving) co_return;
        if (!WiggleMoves()) continue;
        const float dt = engine::Time::deltaTime();
        t -= dt;
        engine::Transform& transform = moving->transform();
        transform.localPosition(
            SmoothDamp(transform.localPosition(), {0, 0, 0}, velocity, t / engine::Time::timeScale(), dt));
    }
    // Clears the small distance the spring leaves, so the parallax starts from exactly zero.
    if (engine::Camera* moving = cam.Get()) moving->transform().localPosition({0, 0, 0});
    SetParallax(true);
}

} // namespace game
