#include "framework/data/ResourceManager.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace game {

std::shared_ptr<const engine::Template> ResourceManager::Load(const std::string& path) {
    if (auto it = m_resourcePool.find(path); it != m_resourcePool.end()) return it->second;
    std::string error;
    auto tmpl = engine::Resources::LoadTemplate(path, &error);
    m_resourcePool.emplace(path, tmpl);
    return tmpl;
}

std::shared_ptr<engine::Sprite> ResourceManager::LoadUITexture(const std::string& path) {
    if (auto it = m_uiTextures.find(path); it != m_uiTextures.end()) return it->second;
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
    if (!tmpl) {
        engine::Log::Error("gameObj is Null" + std::string(" '") + path + "': no template at that path");
        return nullptr;
    }
    engine::SceneObject* obj = engine::Templates::Instantiate(tmpl, parent, &error);
    if (!obj) engine::Log::Error("gameObj is Null" + std::string(" ") + error);
    return obj;
}

void ResourceManager::ClearCache() {
    m_resourcePool.clear();
    m_uiTextures.clear();
    m_textureTemplates.clear();
}

} // namespace game
