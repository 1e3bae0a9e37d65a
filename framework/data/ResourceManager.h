#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/modules/Singleton.h"

namespace engine {
class Pool;
class SceneObject;
class Sprite;
class Template;
} // namespace engine

namespace game {

// The game's single entry for resources by path: screen templates, pictures and picture templates.
// Each path is loaded at most once per game scene (a fresh manager is installed at every game start);
// a path that held nothing stays cached as nothing.
// It also takes chat backgrounds and close-ups out of the engine manager's pools and puts them back:
// the current chapter's background pool and the close-up pool. A missing pool, template or copy is
// logged and gives nullptr; a destroyed pool spawns nothing.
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
    // A copy of background `name` under `parent`: from the current background pool's set of that name,
    // else from the template "Prefabs/ChatBackGround/" + name, which starts the set.
    engine::SceneObject* InstantiateChatBackGround(const std::string& name, engine::SceneObject* parent);
    // Gives a background back to the current background pool (nullptr: nothing).
    void RemoveChatBackGround(engine::SceneObject* target);
    // A copy of close-up `name` under `parent`, from the close-up pool's set or the template
    // "UITexture/CharExpressions/CloseUp/" + name.
    engine::SceneObject* InstantiateChatCloseUp(const std::string& name, engine::SceneObject* parent);
    void RemoveChatCloseUp(engine::SceneObject* target);
    void ClearCache();
    void PreLoad() {}

private:
    std::unordered_map<std::string, std::shared_ptr<const engine::Template>> m_resourcePool;
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> m_uiTextures;
    std::unordered_map<std::string, std::shared_ptr<const engine::Template>> m_textureTemplates;
};

} // namespace game
