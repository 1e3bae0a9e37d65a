/*
 * Resolves resource paths to templates and sprites through per-manager caches, and moves chat
 * backgrounds and close-ups between the scene and their pools. Plain loads go to the resource
 * layer once per path and keep the answer, even an empty one. Pooled spawns bypass these caches:
 * they try the pool's existing set first and load a template when there is none. Both kinds of
 * pool are looked up through the engine manager on every call, so a chapter change takes effect at
 * once.
 */
#include "framework/data/ResourceManager.h"

#include "engine/assets/Pool.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "framework/modules/EngineManager.h"

namespace game {

std::shared_ptr<const engine::Template> ResourceManager::Load(const std::string& path) {
    // Testing for the entry rather than for a non-null value makes a cached miss count as an
    // answer.
    if (auto it = m_resourcePool.find(path); it != m_resourcePool.end()) return it->second;
    std::string error;
    auto tmpl = engine::Resources::LoadTemplate(path, &error);
    m_resourcePool.emplace(path, tmpl);
    return tmpl;
}

std::shared_ptr<engine::Sprite> ResourceManager::LoadUITexture(const std::string& path) {
    if (auto it = m_uiTextures.find(path); it != m_uiTextures.end()) return it->second;
    // The cache key is the path without the "UITexture/" prefix, so callers must not pass the
    // prefix themselves.
    auto sprite = engine::Resources::LoadSprite("UITexture/" + path);
    m_uiTextures.emplace(path, sprite);
    return sprite;
}

std::shared_ptr<const engine::Template> ResourceManager::LoadUITextureGO(const std::string& path) {
    if (auto it = m_textureTemplates.find(path); it != m_textureTemplates.end()) return it->second;
    auto tmpl = engine::Resources::LoadTemplate("UITexture/" + path);
    m_textureTemplates.emplace(path, tmpl);
    return tmpl;
}

engine::SceneObject* ResourceManager::InstantiateSceneObject(const std::string& path, engine::SceneObject* parent) {
    std::string error;
    auto tmpl = Load(path);
    // Load keeps no reason for a failure, and on a cached miss it does not reach the resource
    // layer at all, so the reason is asked for separately.
    if (!tmpl) {
        // The resource layer remembers why the path missed (unsafe, no file, bad JSON) without reading again.
        engine::Resources::LoadTemplate(path, &error);
        engine::Log::Error("gameObj is Null '" + path + "': " + (error.empty() ? "no template at that path" : error));
        return nullptr;
    }
    engine::SceneObject* obj = engine::Templates::Instantiate(tmpl, parent, &error);
    if (!obj) engine::Log::Error("gameObj is Null" + std::string(" ") + error);
    return obj;
}

namespace {

// The result is null both without an engine manager and before a pool has been assigned to it.
engine::Pool* BackGroundPool() {
    EngineManager* engineManager = EngineManager::Instance.Get();
    return engineManager ? engineManager->backGroundPool.get() : nullptr;
}

engine::Pool* CloseUpPool() {
    EngineManager* engineManager = EngineManager::Instance.Get();
    return engineManager ? engineManager->closeUpPool.get() : nullptr;
}

// A copy from the pool's set `name`, else from the template at `path` (which starts the set). With
// `fallback`, a set that fails to spawn is tried once more through the template.
engine::SceneObject* SpawnFromPool(engine::Pool* pool, const char* kind, const std::string& name,
                                   const std::string& path, engine::SceneObject* parent, bool fallback) {
    if (!pool) {
        engine::Log::Error("ResourceManager: no " + std::string(kind) + " pool; '" + name + "' not shown");
        return nullptr;
    }
    if (pool->HasSet(name)) {
        // Without `fallback` a failed spawn ends here with nullptr. With it, control drops through
        // to the template, as it does when the set does not exist.
        engine::SceneObject* copy = pool->Spawn(name, parent);
        if (copy || !fallback) return copy;
    }
    std::string error;
    std::shared_ptr<const engine::Template> tmpl = engine::Resources::LoadTemplate(path, &error);
    if (!tmpl) {
        engine::Log::Error("gameObj is Null '" + path + "': " + error);
        return nullptr;
    }
    return pool->Spawn(tmpl, parent);
}

void ReturnToPool(engine::Pool* pool, const char* kind, engine::SceneObject& target) {
    // With no usable pool the object stays under its present parent and is only made inactive.
    if (!pool || pool->destroyed()) {
        engine::Log::Warning("ResourceManager: no " + std::string(kind) + " pool to take back " + target.Path() +
                             "; it is hidden instead");
        target.SetActive(false);
        return;
    }
    // The move comes before Despawn decides, so an object the pool does not know also ends up
    // under the pool's root, hidden.
    target.SetParent(pool->root(), true);
    if (!pool->Despawn(target)) target.SetActive(false); // not one of the pool's copies: Despawn logged it
}

} // namespace

engine::SceneObject* ResourceManager::InstantiateChatBackGround(const std::string& name, engine::SceneObject* parent) {
    return SpawnFromPool(BackGroundPool(), "background", name, "Prefabs/ChatBackGround/" + name, parent, true);
}

void ResourceManager::RemoveChatBackGround(engine::SceneObject* target) {
    if (target) ReturnToPool(BackGroundPool(), "background", *target);
}

engine::SceneObject* ResourceManager::InstantiateChatCloseUp(const std::string& name, engine::SceneObject* parent) {
    return SpawnFromPool(CloseUpPool(), "close-up", name, "UITexture/CharExpressions/CloseUp/" + name, parent, false);
}

void ResourceManager::RemoveChatCloseUp(engine::SceneObject* target) {
    if (target) ReturnToPool(CloseUpPool(), "close-up", *target);
}

// Only this manager's references go; a caller's shared_ptr keeps its resource. Cached misses are
// forgotten too, so the next request asks the resource layer again.
void ResourceManager::ClearCache() {
    m_resourcePool.clear();
    m_uiTextures.clear();
    m_textureTemplates.clear();
}

} // namespace game
