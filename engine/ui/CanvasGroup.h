#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {

class SceneObject;

// Alpha and input switches for a subtree. Groups multiply down the tree: a graphic's alpha is its
// colour's alpha times every enabled group above it (up to and including the first that sets
// ignoreParentGroups). interactable and blocksRaycasts are false under any such group that says so.
// A disabled group component has no effect.
class CanvasGroup final : public Behaviour {
public:
    float alpha() const { return m_alpha; }
    void alpha(float value); // clamped to 0..1
    bool interactable() const { return m_interactable; }
    void interactable(bool value) { m_interactable = value; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void blocksRaycasts(bool value) { m_blocksRaycasts = value; }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void ignoreParentGroups(bool value) { m_ignoreParentGroups = value; }

    // What the groups on and above `object` add up to.
    static float AlphaFor(const SceneObject& object);
    static bool InteractableFor(const SceneObject& object);
    static bool BlocksRaycastsFor(const SceneObject& object);

    void ReadFields(const TemplateFields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace engine
