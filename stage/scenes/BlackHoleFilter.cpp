/*
 * Covers a background swap with a hole that grows and collapses, driven partly by a routine and
 * partly by tween callbacks. ShowChange clears the last run and starts IE_ShowChange, which opens
 * the hole; the end of the growth tween calls Swap, and the end of the shrink tween that Swap
 * starts calls Close. The hole's Z scale is the shared state: tweens move it and LateUpdate turns
 * it into the shader's radius. A missing camera or stage skips just its own part.
 */
#include "stage/scenes/BlackHoleFilter.h"

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/Image.h"
#include "framework/modules/MonoCenter.h"
#include "framework/util/Extensions.h"
#include "stage/camera/CameraManager.h"
#include "stage/camera/MouseMove.h"
#include "stage/chat/ChatManager.h"
#include "stage/presenter/UIChatExpression.h"

namespace game {

namespace {

constexpr float kWideFov = 100.0f;
constexpr float kHomeFov = 60.0f;
// The sign is the direction of growth; LateUpdate divides by its size, so a full-grown hole gives
// a radius of 20 / 20 = 1.
constexpr float kHoleDepth = -20.0f;

engine::Camera* BackgroundCamera() {
    return CameraManager::HasInstance() ? CameraManager::Instance().bgcam.Get() : nullptr;
}

MouseMove* Parallax() {
    if (!CameraManager::HasInstance()) return nullptr;
    engine::Camera* main = CameraManager::Instance().cam.Get();
    return main ? main->owner().GetComponent<MouseMove>() : nullptr;
}

UIChatExpression* Stage() {
    return ChatManager::HasInstance() ? ChatManager::Instance().uichatExpression.Get() : nullptr;
}

} // namespace

void BlackHoleFilter::ReadFields(const engine::TemplateFields& f) {
    engine::Behaviour::ReadFields(f);
    f.Bind("target", target);
    f.Bind("particle", particle);
    mat = engine::ReadMaterial(f, "mat", nullptr);
}

void BlackHoleFilter::ShowChange(int changeID, int eventID) {
    // A second wormhole takes over: the first one's swap and close must not act on this one.
    engine::Routines::Stop(m_routine);
    // Swap and Close hang on the completion of scale tweens, so stopping the routine alone would
    // leave them pending.
    KillHoleTweens();
    // An old narrowing to 60 would otherwise pull against the new widening to 100.
    if (engine::Camera* bg = BackgroundCamera()) engine::Tweens::Kill(*bg);
    MonoCenter* hub = MonoCenter::Instance.Get();
    engine::SceneObject& host = hub ? hub->owner() : owner();
    m_running = true;
    m_routine = engine::Routines::Start(host, IE_ShowChange(changeID, eventID));
}

engine::Routine BlackHoleFilter::IE_ShowChange(int changeID, int eventID) {
    if (MouseMove* parallax = Parallax()) parallax->move_switch = false;
    if (CameraManager::HasInstance())
        if (engine::Camera* main = CameraManager::Instance().cam.Get())
            main->owner().transform().localPosition({0, 0, 0});
    if (engine::Camera* bg = BackgroundCamera()) engine::Tweens::FieldOfView(*bg, kWideFov, 2.0f);
    co_await engine::WaitSeconds(0.5);
    OpenHole();
    engine::SceneObject* hole = target.Get();
    if (!hole) {
        // Without a hole the swap still happens when the hole would have covered the screen.
        engine::Log::Warning("BlackHoleFilter: " + owner().Path() + " has no target; the background swaps bare");
        co_await engine::WaitSeconds(2.0);
        Swap(changeID, eventID);
    } else {
        engine::Tweens::Scale(hole->transform(), engine::Vec3{1, 1, kHoleDepth}, 2.0f)
            .SetEase(engine::Ease::Linear)
            .OnComplete([this, changeID, eventID] { Swap(changeID, eventID); });
        co_await engine::WaitSeconds(2.0);
    }
    if (engine::Camera* bg = BackgroundCamera()) engine::Tweens::FieldOfView(*bg, kHomeFov, 1.5f);
}

void BlackHoleFilter::OpenHole() {
    owner().SetActive(true);
    if (engine::ParticleSystem* ps = particle.Get()) ps->Play();
    engine::SceneObject* hole = target.Get();
    if (!hole) return;
    engine::Transform& t = hole->transform();
    // The hole opens at the centre of the stage, whatever the camera's shake left behind.
    t.localPosition({0, 0, 0});
    // Z 0 means radius 0, which also resets a hole taken over half grown.
    t.localScale({1, 1, 0});
    TransformExtension::DOPunchShake(&t, 10.0f, 1.0f, {0.1f, 0.1f, 0.0f});
    engine::Image* image = hole->GetComponent<engine::Image>();
    if (!image) return;
    // A null mat leaves the image its own material.
    if (mat && image->material() != mat) image->material(mat);
    std::shared_ptr<engine::Material> material = image->material();
    if (!material) return;
    // The material keeps the values of the last run, so each transition starts them from 0.
    material->SetFloat("_FlashAmount", 0);
    material->SetFloat("_Ref", 0);
    material->SetFloat("_Radius", 0);
    engine::Tweens::MaterialFloat(*image, material, "_Ref", 1, 2.0f);
    // This loop never completes by itself, so Close has to kill it through the image.
    engine::Tweens::MaterialFloat(*image, material, "_FlashAmount", 1, 0.2f)
        .SetEase(engine::Ease::InOutElastic)
        .SetLoops(-1, engine::LoopType::Restart);
}

void BlackHoleFilter::Swap(int changeID, int eventID) {
    if (UIChatExpression* stage = Stage()) {
        stage->ChatBGChange(changeID);
        // This comes after the change, because the change forgets the saved event number and the
        // id counts in the new background's list.
        if (eventID != -1) stage->ChatBGEventListener(eventID);
    }
    engine::SceneObject* hole = target.Get();
    if (!hole) {
        // With nothing to shrink, the transition ends here, at 2.5 s instead of 5.5 s.
        Close();
        return;
    }
    // This tween is cut short: it would run from 4.1 s to 6.1 s, but Close kills it at 5.5 s, 1.4
    // s into its 2 s.
    if (engine::Image* image = hole->GetComponent<engine::Image>())
        if (std::shared_ptr<engine::Material> material = image->material())
            engine::Tweens::MaterialFloat(*image, material, "_Ref", 0, 2.0f).SetDelay(1.6f);
    engine::Tweens::Scale(hole->transform(), engine::Vec3{1, 1, 0}, 1.0f)
        .SetEase(engine::Ease::Linear)
        .SetDelay(2.0f)
        .OnComplete([this] { Close(); });
}

void BlackHoleFilter::Close() {
    KillHoleTweens();
    // Set outright, since the narrowing tween ended at 4.0 s and something else may have moved the
    // camera since.
    if (engine::Camera* bg = BackgroundCamera()) bg->fieldOfView(kHomeFov);
    if (MouseMove* parallax = Parallax()) parallax->move_switch = true;
    if (engine::ParticleSystem* ps = particle.Get()) ps->Stop();
    m_running = false;
    owner().SetActive(false);
}

// The scale tweens belong to the transform and the material ones to the image, so both are killed;
// the background camera's are left alone.
void BlackHoleFilter::KillHoleTweens() {
    engine::SceneObject* hole = target.Get();
    if (!hole) return;
    engine::Tweens::Kill(hole->transform());
    if (engine::Image* image = hole->GetComponent<engine::Image>()) engine::Tweens::Kill(*image);
}

void BlackHoleFilter::LateUpdate() {
    engine::SceneObject* hole = target.Get();
    engine::Image* image = hole ? hole->GetComponent<engine::Image>() : nullptr;
    const std::shared_ptr<engine::Material>& material = image ? image->material() : mat;
    if (!hole || !material) return;
    // For example, Z -10 gives 10 / 20 = 0.5, and Z 0 closes the hole.
    const float radius = std::fabs(hole->transform().localScale().z) / -kHoleDepth;
    if (material->GetFloat("_Radius") != radius) material->SetFloat("_Radius", radius);
}

} // namespace game
