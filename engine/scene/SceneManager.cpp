/*
 * Keeps the registered scene builders, the active and persistent scenes, and at most one waiting
 * request of each kind. LoadScene and LoadSceneAsync only record a request; ProcessLoads later
 * carries it out through SwapTo, which tears down the old scene, builds the new one and runs the
 * loaded callbacks. All of it shares one State object, reached through S().
 */
#include "engine/scene/SceneManager.h"

#include <map>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

struct Registered {
    std::string name;
    SceneManager::Builder builder;
};

struct State {
    std::map<int, Registered> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    // -1 means no request. A later LoadScene overwrites an earlier one that has not run yet.
    int pendingIndex = -1;
    std::shared_ptr<SceneManager::AsyncLoad> async;
    std::vector<std::function<void(Scene&)>> loadedCallbacks;
};

State& S() {
    // Built on first use, so scenes can be registered before main without depending on the order
    // of static initialisation.
    static State s;
    return s;
}

void SwapTo(int buildIndex) {
    State& s = S();
    auto it = s.builders.find(buildIndex);
    if (it == s.builders.end()) return;
    if (s.active) s.active->DestroyAll();
    // Empties the destroy queue before the new scene exists, so requests made under the old scene
    // are not left to run during the new one.
    SceneObject::FlushDestroys();
    // Must be in place before the builder runs, since SceneObject::Create puts objects without a
    // parent into the active scene.
    s.active = std::make_unique<Scene>(buildIndex, it->second.name);
    Log::Info("SceneManager: loading scene " + std::to_string(buildIndex) + " (" + it->second.name + ")");
    SceneManager::Builder builder = it->second.builder; // the builder may register scenes in turn
    if (builder) builder(*s.active);
    // A copy, so a callback may register another one without disturbing this loop; the new one
    // first runs at the next load.
    auto callbacks = s.loadedCallbacks;
    for (auto& cb : callbacks)
        cb(*s.active);
    // Pictures only the old scene drew give back their pixels; those the new one holds stay.
    Resources::ReleaseUnusedPictures();
}

} // namespace

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    S().builders[buildIndex] = {std::move(name), std::move(builder)};
}

bool SceneManager::IsRegistered(int buildIndex) {
    return S().builders.count(buildIndex) != 0;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (!IsRegistered(buildIndex)) {
        Log::Error("SceneManager: no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    S().pendingIndex = buildIndex;
    return true;
}

std::shared_ptr<SceneManager::AsyncLoad> SceneManager::LoadSceneAsync(int buildIndex, bool allowActivation) {
    auto load = std::make_shared<AsyncLoad>();
    load->m_buildIndex = buildIndex;
    load->m_allow = allowActivation;
    if (!IsRegistered(buildIndex)) {
        Log::Error("SceneManager: no scene with build index " + std::to_string(buildIndex));
        // An unknown index still gives a usable handle that is already done, so a caller polling
        // isDone() does not wait forever. Its progress stays 0.
        load->m_done = true;
        return load;
    }
    S().async = load;
    return load;
}

Scene& SceneManager::ActiveScene() {
    State& s = S();
    if (!s.active) s.active = std::make_unique<Scene>(-1, "Default");
    return *s.active;
}

Scene& SceneManager::PersistentScene() {
    State& s = S();
    if (!s.persistent) s.persistent = std::make_unique<Scene>(-2, "DontDestroyOnLoad");
    return *s.persistent;
}

int SceneManager::ActiveBuildIndex() {
    return S().active ? S().active->buildIndex() : -1;
}

bool SceneManager::HasPendingLoad() {
    // An async load held back by allowSceneActivation(false) counts as pending too.
    return S().pendingIndex >= 0 || S().async != nullptr;
}

void SceneManager::ProcessLoads() {
    State& s = S();
    if (s.async) {
        // Our loads are synchronous builders, so preparation is instant; only activation waits.
        s.async->m_progress = 0.9f;
        if (s.async->m_allow) {
            // The slot is emptied before the swap, so a builder or callback can request another
            // async load without having it wiped; that one waits for the next call.
            auto load = std::move(s.async);
            s.async.reset();
            SwapTo(load->m_buildIndex);
            load->m_progress = 1.0f;
            load->m_done = true;
        }
    }
    if (s.pendingIndex >= 0) {
        const int index = s.pendingIndex;
        // Cleared before the swap for the same reason. With both kinds pending, the async scene is
        // built first and then replaced by this one.
        s.pendingIndex = -1;
        SwapTo(index);
    }
}

void SceneManager::OnSceneLoaded(std::function<void(Scene&)> callback) {
    S().loadedCallbacks.push_back(std::move(callback));
}

void SceneManager::Shutdown() {
    State& s = S();
    // Objects go while the scenes, builders and callbacks are still there, so destroy hooks can
    // still reach the active and persistent scenes.
    if (s.active) s.active->DestroyAll();
    if (s.persistent) s.persistent->DestroyAll();
    SceneObject::FlushDestroys();
    s.active.reset();
    s.persistent.reset();
    s.builders.clear();
    s.pendingIndex = -1;
    s.async.reset();
    s.loadedCallbacks.clear();
}

} // namespace engine
