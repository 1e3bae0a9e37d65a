/*
 * Gives background scenes their common tools: hooks called by name, fades, lights, sounds and
 * camera moves. ReadFields loads the event list, and TriggerEvent takes an index into it, runs the
 * named hook and may set the stage's eventid. A derived scene registers its hooks in its
 * constructor, often with RegisterState for a plain animator state or with L for a change behind a
 * black screen. Routines started through StartOnHub run on the shared hub, so they can go on after
 * the scene is gone. Most helpers do nothing when the stage or the camera is absent.
 */
#include "stage/scenes/BackGroundEvent.h"

#include "engine/anim/Animator.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "framework/modules/MonoCenter.h"
#include "stage/camera/CameraManager.h"
#include "stage/chat/ChatManager.h"
#include "stage/presenter/UIChatExpression.h"
#include "story/script/CallManager.h"

namespace game {

namespace {

UIChatExpression* Stage() {
    return ChatManager::HasInstance() ? ChatManager::Instance().uichatExpression.Get() : nullptr;
}

} // namespace

engine::RoutineHandle BackGroundEvent::StartOnHub(engine::Routine routine) {
    MonoCenter* hub = MonoCenter::Instance.Get();
    // Without a hub the routine runs on the scene's own object instead.
    return engine::Routines::Start(hub ? hub->owner() : owner(), std::move(routine));
}

// The action runs t / 2 ms after the call, not at once, so whatever it captures must last until
// then.
void BackGroundEvent::L(int t, std::function<void()> action) {
    StartOnHub(FadeLoop(std::move(action), t));
}

void BackGroundEvent::LightsOff(const std::vector<engine::Ref<engine::SceneObject>>& lights) {
    for (const engine::Ref<engine::SceneObject>& light : lights)
        if (engine::SceneObject* object = light.Get(); object && object->activeSelf()) object->SetActive(false);
}

// Leaves at most one light of the list on. All go off before the index is checked, which is why a
// bad index ends in darkness and not in the former light.
void BackGroundEvent::Lights(const std::vector<engine::Ref<engine::SceneObject>>& lights, int k) {
    LightsOff(lights);
    if (k < 0 || static_cast<size_t>(k) >= lights.size()) {
        engine::Log::Warning("BackGroundEvent: no light " + std::to_string(k) + " of " + std::to_string(lights.size()) +
                             "; the scene stays dark");
        return;
    }
    SetActive(lights[static_cast<size_t>(k)], true);
}

// Returns null without a camera root, so a caller must check before it chains anything to the
// tween.
engine::Tween* BackGroundEvent::Jump(float p, int n, float d, engine::Vec3 to) {
    engine::Transform* root = CameraManager::HasInstance() ? CameraManager::Instance().cameraRoot() : nullptr;
    if (!root) return nullptr;
    return &engine::Tweens::LocalJump(*root, to, p, n, d).SetEase(engine::Ease::Linear);
}

engine::Routine BackGroundEvent::Shots(int id, int n, float dt) {
    for (int i = 0; i < n; ++i) {
        co_await engine::WaitSeconds(dt);
        PlaySFX(id);
    }
}

void BackGroundEvent::PlaySFX(int id) {
    CallManager::Instance().PlaySFX(id, false);
}

void BackGroundEvent::Mask(int layer, const char* colour, int ms) {
    // The filter takes colour and duration as one text: black over 250 ms is "000000FF-250".
    if (UIChatExpression* stage = Stage())
        stage->SetFilter(layer, "Mask", std::string(colour) + "-" + std::to_string(ms));
}

void BackGroundEvent::ParallaxLevel(float level) {
    if (CameraManager::HasInstance()) CameraManager::Instance().SetParallaxLevel(level);
}

void BackGroundEvent::SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

void BackGroundEvent::RegisterState(std::string name, std::string state) {
    RegisterMethod(std::move(name), [this, state = std::move(state)] { PlayAnima(state); });
}

void BackGroundEvent::ReadFields(const engine::TemplateFields& f) {
    engine::Behaviour::ReadFields(f);
    f.Bind("anima", anima);
    // Emptied first so that a second read does not append to the old list; an event's id is its
    // position here.
    eventListener.clear();
    for (const engine::TemplateFields& entry : f.FieldsList("eventListener"))
        eventListener.push_back({entry.String("eventListener"), entry.Int("eventTime", 0), entry.Int("eventid", -1)});
}

// The common gate for TriggerEvent and GetEventTime: an inactive scene, an id out of range and an
// entry without a hook name all count as no event. The pointer leads into eventListener and holds
// only until that list changes.
const BGEvent* BackGroundEvent::Entry(int id) const {
    if (!owner().activeInHierarchy() || id < 0 || static_cast<size_t>(id) >= eventListener.size()) return nullptr;
    const BGEvent& entry = eventListener[static_cast<size_t>(id)];
    return entry.eventListener.empty() ? nullptr : &entry;
}

void BackGroundEvent::TriggerEvent(int id) {
    const BGEvent* entry = Entry(id);
    if (!entry) return;
    // Invoke logs a name that has no hook and runs nothing.
    Invoke(entry->eventListener, 0.0f);
    // An eventid of -1, the default, leaves the stage's value alone. Any other is written after
    // the hook has been invoked, and also when the name had no hook.
    if (entry->eventid != -1)
        if (UIChatExpression* stage = Stage()) stage->eventid = entry->eventid;
}

// Gives -1 for no event, which differs from 0, an event without delay.
int BackGroundEvent::GetEventTime(int id) const {
    const BGEvent* entry = Entry(id);
    return entry ? entry->eventTime : -1;
}

void BackGroundEvent::PlayAnima(const std::string& animaName) {
    if (engine::Animator* animator = anima.Get())
        animator->Play(animaName);
    else
        engine::Log::Warning("BackGroundEvent: " + owner().Path() + " has no animator for " + animaName);
}

// Half the time darkens and half clears, with the action in between while the screen is black. For
// 500 ms the mask closes over 250 ms, the action runs at 0.25 s and the mask opens over another
// 250 ms.
engine::Routine BackGroundEvent::FadeLoop(std::function<void()> action, int time) {
    Mask(1, "000000FF", time / 2);
    co_await engine::WaitSeconds(time / 2000.0);
    if (action) action();
    Mask(1, "00000000", time / 2);
}

// Runs action1 in the open, waits actionTime ms, then darkens over `time` ms and runs action2
// behind the black. The last mask is black too, so the screen stays dark until something else
// clears it.
engine::Routine BackGroundEvent::FadeIn(std::function<void()> action1, std::function<void()> action2, int actionTime,
                                        int time) {
    if (action1) action1();
    co_await engine::WaitSeconds(actionTime / 1000.0);
    Mask(1, "000000FF", time);
    co_await engine::WaitSeconds(time / 1000.0);
    if (action2) action2();
    Mask(1, "000000FF", 10);
}

// Darkens and runs the action once the screen is black; like FadeIn it does not clear the mask.
engine::Routine BackGroundEvent::FadeOut(std::function<void()> action, int time) {
    Mask(1, "000000FF", time);
    co_await engine::WaitSeconds(time / 1000.0);
    if (action) action();
}

// Waits out the event's time and then shows the stage's expressions; it does not run the hook
// itself. For no event (-1) or a time of 0 there is no wait, but the expressions are still shown.
engine::Routine BackGroundEvent::IE_DoEvent(int id) {
    const int ms = GetEventTime(id);
    if (ms > 0) co_await engine::WaitSeconds(ms / 1000.0);
    if (UIChatExpression* stage = Stage())
        if (engine::SceneObject* root = stage->expressionsRoot.Get()) root->SetActive(true);
}

} // namespace game
