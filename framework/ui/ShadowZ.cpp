/*
 * Draws an element twice to make it look thick, and remembers where it rests. Changing
 * effectDistance marks the mesh as dirty; ModifyMesh then moves the original vertices and appends
 * unchanged copies on top.
 */
#include "framework/ui/ShadowZ.h"

#include <algorithm>

#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"

namespace game {

engine::RectTransform* ShadowZ::rect() {
    if (!_rect) {
        _rect = engine::Ref<engine::RectTransform>(owner().rectTransform());
        // Runs only while _rect is unset, so a later call on a raised element does not overwrite
        // the resting position.
        if (engine::RectTransform* r = _rect.Get()) oriPos = r->anchoredPosition3D();
    }
    return _rect.Get();
}

void ShadowZ::effectDistance(engine::Vec3 value) {
    value.x = std::clamp(value.x, -kMaxDistance, kMaxDistance);
    value.y = std::clamp(value.y, -kMaxDistance, kMaxDistance);
    if (value == m_EffectDistance) return;
    m_EffectDistance = value;
    SetVerticesDirty();
}

void ShadowZ::ModifyMesh(engine::MeshBuilder& mesh) {
    // Both sizes are taken before anything is appended, since the loops below must cover only the
    // original entries.
    const size_t count = mesh.vertices.size();
    const size_t triangles = mesh.indices.size();
    const engine::Vec3 d = m_EffectDistance;
    // Slant grows with depth: (1, −1, 30) gives (30, −30, 30), and depth 0 gives no offset at all.
    const engine::Vec3 offset = useZ ? engine::Vec3{d.x * d.z, d.y * d.z, d.z} : engine::Vec3{d.x, d.y, 0};
    mesh.vertices.reserve(count * 2);
    mesh.indices.reserve(triangles * 2);
    // The unchanged copies go after the originals, and their triangles after the original ones, so
    // the moved originals are drawn beneath.
    for (size_t i = 0; i < count; ++i) {
        mesh.vertices.push_back(mesh.vertices[i]);
        mesh.vertices[i].position = mesh.vertices[i].position + offset;
    }
    // The copies start at index count: with 4 vertices, index 2 becomes 6.
    const uint32_t shift = static_cast<uint32_t>(count);
    for (size_t i = 0; i < triangles; ++i)
        mesh.indices.push_back(mesh.indices[i] + shift);
}

void ShadowZ::ReadFields(const engine::TemplateFields& f) {
    BaseMeshEffect::ReadFields(f);
    m_EffectColor = f.Color("effectColor", m_EffectColor);
    m_UseGraphicAlpha = f.Bool("useGraphicAlpha", m_UseGraphicAlpha);
    // Goes through the setter, so values from a template are clamped as well.
    effectDistance(f.Vec3("effectDistance", m_EffectDistance));
    useZ = f.Bool("useZ", useZ);
}

} // namespace game
