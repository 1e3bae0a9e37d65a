#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;
class Transform;
class RectTransform;
class Behaviour;

enum class TransformKind { Plain, Rect };

// A node of the scene tree: name, active flag, layer name, parent, ordered children and components.
// The first component is always its Transform (a RectTransform for UI objects).
//
// Ownership: a scene owns its root objects, a parent its children, an object its components.
// Everyone else holds a Ref.
//
// Lifecycle order (pinned by SceneObjectTest):
// - Activation runs parent first, then children in sibling order; within an object, components in order.
// - Deactivation and destroy run children first, last sibling first; within an object, components in
//   reverse order. Destroy delivers every OnDisable of the subtree before any OnDestroy.
// - Destroy() is deferred to the end of the frame: the object stays valid (and keeps updating) until
//   then, and Refs to it read empty after the flush.
// - An object is "in the world" while it is attached to a scene, directly or through its parents.
//   Detached trees (CreateDetached) run no hooks until they are attached, so a template can build and
//   wire a whole tree before any Awake runs.
class SceneObject final : public Object {
public:
    // A new object at the end of `parent`'s children, or a new root of the active scene.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr,
                               TransformKind kind = TransformKind::Plain);
    static SceneObject& CreateUI(std::string name, SceneObject* parent) {
        return Create(std::move(name), parent, TransformKind::Rect);
    }
    // A tree that belongs to no scene yet. Attach it with AdoptChild or Scene::AdoptRoot.
    static std::unique_ptr<SceneObject> CreateDetached(std::string name, TransformKind kind = TransformKind::Plain);

    ~SceneObject() override;

    const std::string& name() const { return m_name; }
    void name(std::string value) { m_name = std::move(value); }
    const std::string& layer() const { return m_layer; }
    void layer(std::string value) { m_layer = std::move(value); }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Scene* scene() const;
    bool inWorld() const { return scene() != nullptr; }

    // Hierarchy.
    SceneObject* parent() const { return m_parent; }
    // Moves this object under `newParent` (nullptr: a root of its scene), keeping its world position
    // or its local values. Refused (logged) when it would make a cycle.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    SceneObject& AdoptChild(std::unique_ptr<SceneObject> child, bool worldPositionStays = false);
    size_t childCount() const { return m_children.size(); }
    SceneObject* GetChild(size_t index) const; // nullptr when out of range
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index); // clamped to the valid range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    SceneObject* FindChild(std::string_view name) const; // direct child by name
    SceneObject* Find(std::string_view path) const;      // "a/b/c" below this object
    std::string Path() const;                            // "Root/a/b" from the scene root
    bool IsChildOf(const SceneObject& ancestor) const;   // true for itself too
    std::vector<Ref<SceneObject>> ChildRefs() const;     // a snapshot, for walks that may change the tree

    // Components.
    Transform& transform() const { return *m_transform; }
    RectTransform* rectTransform() const;
    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    template <typename T> T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <typename T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    }
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy && inWorld()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : m_children)
            if (includeInactive || child->m_activeSelf)
                if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_activeSelf) return;
        GetComponents(out);
        for (auto& child : m_children)
            child->GetComponentsInChildren(out, includeInactive);
    }
    template <typename T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->m_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    size_t componentCount() const { return m_components.size(); }
    Component* GetComponentAt(size_t i) const { return i < m_components.size() ? m_components[i].get() : nullptr; }

    // Lifetime.
    void Destroy();
    bool IsDestroying() const { return m_destroying; }
    // Moves this root object to the scene that survives scene loads. Children go with their root.
    void DontDestroyOnLoad();

    // Engine internals: the deferred-destroy flush and scene unloads call these.
    static void FlushDestroys();
    static size_t PendingDestroyCount();
    void DestroyImmediate();
    // Incremented on every change of any tree's shape, order or active state; drawers and raycasters
    // compare it to know when to rebuild their ordered lists.
    static uint64_t HierarchyVersion();
    static void TouchHierarchy();

private:
    friend class Scene;
    friend class Component;
    SceneObject(std::string name, TransformKind kind);
    void AttachComponent(std::unique_ptr<Component> c);
    void RemoveComponent(Component& c);
    void RefreshActive(); // recompute activeInHierarchy for this subtree and deliver hooks
    void Activate();      // hooks of a subtree becoming active, parent first
    void WakeAndEnable(Behaviour& b);
    void Deactivate(); // hooks of a subtree becoming inactive, children first
    void RunDestroyHooks();
    std::unique_ptr<SceneObject> Detach();
    bool ParentActive() const;

    std::string m_name;
    std::string m_layer = "Default";
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroying = false;
    SceneObject* m_parent = nullptr;
    Scene* m_scene = nullptr; // set on roots only; children ask their root
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

} // namespace engine
