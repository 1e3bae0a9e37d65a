#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A set of root objects. The scene manager owns the scenes; a scene owns its roots.
class Scene {
public:
    Scene(int buildIndex, std::string name) : m_buildIndex(buildIndex), m_name(std::move(name)) {}
    ~Scene();

    int buildIndex() const { return m_buildIndex; }
    const std::string& name() const { return m_name; }
    size_t rootCount() const { return m_roots.size(); }
    SceneObject* GetRoot(size_t i) const { return i < m_roots.size() ? m_roots[i].get() : nullptr; }
    SceneObject* FindRoot(const std::string& name) const;

    // Makes `root` a root of this scene; its subtree becomes active in the world (Awake, OnEnable).
    SceneObject& AdoptRoot(std::unique_ptr<SceneObject> root);
    // Destroys every root now, delivering OnDisable and OnDestroy.
    void DestroyAll();

private:
    friend class SceneObject;
    std::unique_ptr<SceneObject> Release(SceneObject& root);
    int m_buildIndex;
    std::string m_name;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
};

} // namespace engine
