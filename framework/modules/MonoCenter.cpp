/*
 * Drives the modules' per-frame callbacks and ties preference saving to application events.
 * CreatMonoCenter switches the hub on, Update does its work while it is on, and ShutDown switches
 * it off; the application subscriptions last until OnDestroy.
 */
#include "framework/modules/MonoCenter.h"

#include "engine/app/Application.h"
#include "engine/scene/SceneObject.h"
#include "framework/modules/PreferenceFlush.h"

namespace game {

MonoCenter& MonoCenter::CreatMonoCenter() {
    engine::SceneObject& obj = engine::SceneObject::Create("MONO CENTER");
    MonoCenter& hub = obj.AddComponent<MonoCenter>();
    Instance = engine::Ref<MonoCenter>(hub);
    hub.state = true;
    return hub;
}

void MonoCenter::Awake() {
    // Settings must reach the disk even when the platform kills a backgrounded game.
    m_quitSub = engine::Application::onQuitting.Subscribe([] { FlushPreferences(); });
    m_pauseSub = engine::Application::onPause.Subscribe([](bool background) {
        if (background) FlushPreferences();
    });
}

void MonoCenter::ShutDown() {
    state = false;
    UpdateEvents.Clear();
    // A newer hub may already hold the slot, so an old one clears it just when it is still its
    // own.
    if (Instance == this) Instance.Reset();
}

void MonoCenter::Update() {
    if (!state) return;
    if (FirstUpdateEvents) {
        auto first = FirstUpdateEvents; // a copy: the callback may clear itself
        first();
        if (firstState) {
            // Lowered after each use: the callback must raise it again to take the next frame as
            // well.
            firstState = false;
            return;
        }
    }
    UpdateEvents.Invoke();
}

void MonoCenter::OnDestroy() {
    engine::Application::onQuitting.Unsubscribe(m_quitSub);
    engine::Application::onPause.Unsubscribe(m_pauseSub);
    if (Instance == this) Instance.Reset();
}

} // namespace game
