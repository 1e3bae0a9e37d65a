#include "stage/scenes/BackGroundEvent.h"

#include "engine/anim/Animator.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "stage/chat/ChatManager.h"
#include "stage/presenter/UIChatExpression.h"

namespace game {

namespace {

UIChatExpression* Stage() {
    return ChatManager::HasInstance() ? ChatManager::Instance().uichatExpression.Get() : nullptr;
}

void Mask(const char* colour, int ms) {
    if (UIChatExpression* stage = Stage()) stage->SetFilter(1, "Mask", std::string(colour) + "-" + std::to_string(ms));
}

} // namespace

void BackGroundEvent::ReadFields(const engine::TemplateFields& f) {
    engine::Behaviour::ReadFields(f);
    f.Bind("anima", anima);
    eventListener.clear();
    for (const engine::TemplateFields& entry : f.FieldsList("eventListener"))
        eventListener.push_back({entry.String("eventListener"), entry.Int("eventTime", 0), entry.Int("eventid", -1)});
}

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
    if (entry->eventid != -1)
        if (UIChatExpression* stage = Stage()) stage->eventid = entry->eventid;
}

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

engine::Routine BackGroundEvent::FadeLoop(std::function<void()> action, int time) {
    Mask("000000FF", time / 2);
    co_await engine::WaitSeconds(time / 2000.0);
    if (action) action();
    Mask("00000000", time / 2);
}

engine::Routine BackGroundEvent::FadeIn(std::function<void()> action1, std::function<void()> action2, int actionTime,
                                        int time) {
    if (action1) action1();
    co_await engine::WaitSeconds(actionTime / 1000.0);
    Mask("000000FF", time);
    co_await engine::WaitSeconds(time / 1000.0);
    if (action2) action2();
    Mask("000000FF", 10);
}

engine::Routine BackGroundEvent::FadeOut(std::function<void()> action, int time) {
    Mask("000000FF", time);
    co_await engine::WaitSeconds(time / 1000.0);
    if (action) action();
}

engine::Routine BackGroundEvent::IE_DoEvent(int id) {
    const int ms = GetEventTime(id);
    if (ms > 0) co_await engine::WaitSeconds(ms / 1000.0);
    if (UIChatExpression* stage = Stage())
        if (engine::SceneObject* root = stage->expressionsRoot.Get()) root->SetActive(true);
}

} // namespace game
