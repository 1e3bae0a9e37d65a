#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/modules/Singleton.h"

namespace engine {
class SceneObject;
class Sprite;
class Template;
} // namespace engine

namespace game {

// The game's single entry for resources by path: screen templates, pictures and picture templates.
// Each path is loaded at most once per game scene (a fresh manager is installed at every game start);
// a path that held nothing stays cached as nothing.
class ResourceManager : public Singleton<ResourceManager> {
public:
    // A template by resource path (nullptr, cached, when there is none).
    std::shared_ptr<const engine::Template> Load(const std::string& path);
    // The picture at "UITexture/" + path (nullptr, cached, when there is none).
    std::shared_ptr<engine::Sprite> LoadUITexture(const std::string& path);
    // The picture template at "UITexture/" + path.
    std::shared_ptr<const engine::Template> LoadUITextureGO(const std::string& path);
    // Instantiates the template at `path` under `parent`. On failure logs "gameObj is Null" followed
    // by the reason and returns nullptr.
    engine::SceneObject* InstantiateSceneObject(const std::string& path, engine::SceneObject* parent);
    void ClearCache();
    void PreLoad() {}

private:
    std::unordered_map<std::string, std::shared_ptr<const engine::Template>> m_resourcePool;
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> m_uiTextures;
    std::unordered_map<std::string, std::shared_ptr<const engine::Template>> m_textureTemplates;
};

} // namespace game
