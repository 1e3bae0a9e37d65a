/*
 * Holds a scene's root objects and passes their ownership in and out. DestroyAll ends only because
 * DestroyImmediate takes the root out of the list, by way of Detach and Release.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Scene::~Scene() {
    DestroyAll();
}

SceneObject* Scene::FindRoot(const std::string& name) const {
    for (auto& r : m_roots)
        if (r->name() == name) return r.get();
    return nullptr;
}

SceneObject& Scene::AdoptRoot(std::unique_ptr<SceneObject> root) {
    SceneObject& ref = *root;
    ref.m_parent = nullptr;
    ref.m_scene = this;
    m_roots.push_back(std::move(root));
    SceneObject::TouchHierarchy();
    ref.transform().SetDirty();
    // Comes last because Awake and OnEnable may run here, and they need the scene link and the
    // list entry in place.
    ref.RefreshActive();
    return ref;
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& root) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [&root](auto& p) { return p.get() == &root; });
    if (it == m_roots.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    m_roots.erase(it);
    return owned;
}

void Scene::DestroyAll() {
    // Last root first, mirroring creation; hooks may create or destroy roots, so loop until empty.
    while (!m_roots.empty())
        m_roots.back()->DestroyImmediate();
}

} // namespace engine
