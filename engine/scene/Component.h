#pragma once
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class RectTransform;
class TemplateFields;

// The kinds of component that walks over every object on every frame (the pointer's raycast) must tell
// apart. They are told by a field rather than a cast: a cast reads the component's type information,
// and on a machine drawing with a software rasterizer, whose pixels sweep the caches every frame, each
// such read is a miss.
enum class ComponentKind : uint8_t { Other, Graphic, Canvas, RectMask2D };

// A part of a scene object, owned by it. Components are created with SceneObject::AddComponent.
class Component : public Object {
public:
    ~Component() override = default;

    SceneObject& owner() const { return *m_owner; }
    Transform& transform() const;
    RectTransform* rectTransform() const; // nullptr on a plain-transform object

    // Removes this component at the end of the frame (never the Transform).
    void Destroy();
    bool IsDestroying() const { return m_destroying; }
    ComponentKind kind() const { return m_kind; }

    // Template instantiation calls ReadFields once per component, after every object and component of
    // the tree exists and before any hook runs; a subclass reads its own keys, base class first.
    // OnTemplateReady follows once every reference of the tree is bound. Both default to nothing.
    virtual void ReadFields(const TemplateFields& fields) { (void)fields; }
    virtual void OnTemplateReady() {}

protected:
    Component() = default;
    explicit Component(ComponentKind kind) : m_kind(kind) {}

private:
    friend class SceneObject;
    SceneObject* m_owner = nullptr;
    bool m_destroying = false;
    ComponentKind m_kind = ComponentKind::Other;
};

} // namespace engine
