#pragma once
#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class RectTransform;
class TemplateFields;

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

    // Template instantiation calls ReadFields once per component, after every object and component of
    // the tree exists and before any hook runs; a subclass reads its own keys, base class first.
    // OnTemplateReady follows once every reference of the tree is bound. Both default to nothing.
    virtual void ReadFields(const TemplateFields& fields) { (void)fields; }
    virtual void OnTemplateReady() {}

protected:
    Component() = default;

private:
    friend class SceneObject;
    SceneObject* m_owner = nullptr;
    bool m_destroying = false;
};

} // namespace engine
