#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/assets/TemplateFields.h"
#include "engine/core/Redraw.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasRenderer.h"

namespace engine {

void CanvasGroup::alpha(float value) {
    value = Clamp01(value);
    if (value == m_alpha) return;
    m_alpha = value;
    Redraw::Mark();
}

// The canvas renderer keeps the groups of each canvas in its lists, so they are rebuilt when one comes or goes.
void CanvasGroup::OnEnable() {
    CanvasRenderer::MarkDirty();
}
void CanvasGroup::OnDisable() {
    CanvasRenderer::MarkDirty();
}

namespace {
// Calls `visit` for each enabled group from `object` upwards until one ignores its parents. Walks the
// components by index: drawing and raycasting ask this for every graphic every frame.
template <typename Visit> void ForEachGroup(const SceneObject& object, Visit visit) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (size_t i = 0; i < o->componentCount(); ++i) {
            const auto* g = dynamic_cast<const CanvasGroup*>(o->GetComponentAt(i));
            if (!g || g->IsDestroying() || !g->enabled()) continue;
            if (!visit(*g)) return;
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::AlphaFor(const SceneObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.m_alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableFor(const SceneObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        result = g.m_interactable;
        return result;
    });
    return result;
}

bool CanvasGroup::BlocksRaycastsFor(const SceneObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        result = g.m_blocksRaycasts;
        return result;
    });
    return result;
}

void CanvasGroup::ReadFields(const TemplateFields& f) {
    Behaviour::ReadFields(f);
    alpha(f.Float("alpha", m_alpha));
    interactable(f.Bool("interactable", m_interactable));
    blocksRaycasts(f.Bool("blocksRaycasts", m_blocksRaycasts));
    ignoreParentGroups(f.Bool("ignoreParentGroups", m_ignoreParentGroups));
}

} // namespace engine
