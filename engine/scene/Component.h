#pragma once
#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;
class RectTransform;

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

    // Template instantiation calls this once per component, after the whole tree exists.
    // The default does nothing; widgets and screens read their template fields elsewhere.
    virtual void OnTemplateReady() {}

protected:
    Component() = default;

private:
    friend class SceneObject;
    SceneObject* m_owner = nullptr;
    bool m_destroying = false;
};

} // namespace engine
