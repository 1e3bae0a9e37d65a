/*
 * Subscribes a component to the application's pause event from Awake until OnDestroy, and hands
 * each resume on to the settings manager.
 */
#include "frontend/settings/DebugCheckEventSystem.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "frontend/settings/GameSettingManager.h"

namespace game {

void DebugCheckEventSystem::Awake() {
    m_token = engine::Application::onPause += [this](bool isPause) { OnApplicationPause(isPause); };
}

void DebugCheckEventSystem::OnDestroy() {
    engine::Application::onPause.Unsubscribe(m_token);
}

void DebugCheckEventSystem::OnApplicationPause(bool isPause) {
    engine::Log::Info(std::string("ispause") + (isPause ? "True" : "False"));
    // False means the application came back; going into the background only writes the log line.
    if (!isPause) SetOriResolution();
}

void DebugCheckEventSystem::SetOriResolution() {
    GameSettingManager::Instance().SetOriResolution();
}

} // namespace game
