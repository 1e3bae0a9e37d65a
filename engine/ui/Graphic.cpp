/*
 * A graphic keeps a cached mesh and rebuilds it lazily: setters only raise flags and ask for a
 * redraw, and the next GetMesh does the work if a flag, the rect size or a subclass calls for it.
 * Mesh effects on the same object then alter the result before its bounds are measured. The canvas
 * lookup is cached as well, against global version counters. Raycast decides separately whether a
 * screen point reaches the graphic, by checking its rect, its groups and the masks above it.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/assets/EngineComponents.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Redraw.h"
#include "engine/render/Material.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

// The colour is baked into the vertices by OnPopulateMesh, so a change needs a new mesh and not
// just a redraw.
void Graphic::color(Color value) {
    if (value == m_color) return;
    m_color = value;
    SetVerticesDirty();
}

// Compares pointers, so assigning the same Material again does nothing, even if its contents have
// changed.
void Graphic::material(std::shared_ptr<Material> value) {
    if (value == m_material) return;
    m_material = std::move(value);
    SetMaterialDirty();
}

void Graphic::maskable(bool value) {
    if (value == m_maskable) return;
    m_maskable = value;
    CanvasRenderer::MarkDirty();
}

void Graphic::SetVerticesDirty() {
    m_verticesDirty = true;
    Redraw::Mark();
}

void Graphic::SetMaterialDirty() {
    // Materials are read at draw time; only the batches change, and they are rebuilt every frame.
    Redraw::Mark();
}

Rect Graphic::GetPixelAdjustedRect() const {
    if (RectTransform* rt = rectTransform()) return rt->rect();
    return {};
}

// Only the rect's size is compared. Any other change that affects the vertices must come through
// SetVerticesDirty or MeshOutdated. The returned reference is to the cached mesh, which the next
// rebuild overwrites.
const MeshBuilder& Graphic::GetMesh() {
    const Vec2 size = GetPixelAdjustedRect().size();
    if (m_verticesDirty || size != m_lastRectSize || MeshOutdated()) {
        m_lastRectSize = size;
        RebuildMesh();
    }
    return m_mesh;
}

void Graphic::RebuildMesh() {
    // Cleared before the callbacks run, so a SetVerticesDirty raised while populating or modifying
    // survives and causes another rebuild on the next GetMesh.
    m_verticesDirty = false;
    m_mesh.Clear();
    OnPopulateMesh(m_mesh);
    std::vector<BaseMeshEffect*> effects;
    owner().GetComponents(effects);
    for (BaseMeshEffect* effect : effects)
        if (effect->isActiveAndEnabled()) effect->ModifyMesh(m_mesh);
    // Measured after the effects, so vertices they add or move count. The first vertex seeds the
    // range: x values 10 and 30 give minimum 10 and width 20, not a range stretched to 0. An empty
    // mesh gets zero bounds and counts as flat.
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    m_meshFlat = true;
    for (size_t i = 0; i < m_mesh.vertices.size(); ++i) {
        const Vec3& p = m_mesh.vertices[i].position;
        minX = i == 0 ? p.x : std::min(minX, p.x), maxX = i == 0 ? p.x : std::max(maxX, p.x);
        minY = i == 0 ? p.y : std::min(minY, p.y), maxY = i == 0 ? p.y : std::max(maxY, p.y);
        m_meshFlat = m_meshFlat && p.z == 0.0f;
    }
    m_meshBounds = {minX, minY, maxX - minX, maxY - minY};
}

void Graphic::OnPopulateMesh(MeshBuilder& mesh) {
    const Rect r = GetPixelAdjustedRect();
    const Vec3 corners[4] = {
        {r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh.AddQuad(corners, uvs, m_color.ToRGBA32());
}

// Finds the nearest enabled canvas, starting at the graphic's own object and skipping disabled
// ones. The answer is reused while both version counters match; a stored hierarchy version of 0
// never matches.
Canvas* Graphic::canvas() const {
    // A canvas switched off on an inactive object bumps no version: the kept one is checked too.
    if (m_canvasHierarchy == SceneObject::HierarchyVersion() && m_canvasSettings == Canvas::settingsVersion() &&
        m_canvasHierarchy != 0) {
        Canvas* kept = m_canvas.Get();
        // Separates a remembered "no canvas" from a Ref whose canvas has since gone; the latter
        // falls through to a new search.
        if (!m_hasCanvas) return nullptr;
        if (kept && kept->enabled()) return kept;
    }
    Canvas* found = nullptr;
    for (const SceneObject* o = &owner(); o && !found; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) found = c;
    m_canvas = Ref<Canvas>(found);
    m_hasCanvas = found != nullptr;
    m_canvasHierarchy = SceneObject::HierarchyVersion();
    m_canvasSettings = Canvas::settingsVersion();
    return found;
}

// Group alpha multiplies the graphic's own: 0.5 under a combined group alpha of 0.5 gives 0.25.
float Graphic::inheritedAlpha() const {
    return m_color.a * CanvasGroup::AlphaFor(owner());
}

bool Graphic::Raycast(Vec2 screenPoint, const Camera* eventCamera) const {
    if (!isActiveAndEnabled()) return false;
    const RectTransform* rt = rectTransform();
    if (!rt || !RectangleContainsScreenPoint(*rt, screenPoint, eventCamera)) return false;
    if (!CanvasGroup::BlocksRaycastsFor(owner())) return false;
    // Clipping parents refuse points outside their rect, so hidden parts of a list cannot be clicked.
    for (const SceneObject* o = &owner(); o; o = o->parent()) {
        // A Mask on the graphic's own object counts too, whereas a RectMask2D clips only the
        // objects below it, hence the owner check that follows.
        if (const Mask* mask = o->GetComponent<Mask>(); mask && mask->isActiveAndEnabled())
            if (!mask->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        if (o != &owner())
            if (const RectMask2D* clip = o->GetComponent<RectMask2D>(); clip && clip->isActiveAndEnabled())
                if (!clip->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        // Tested last, so masks on the canvas object itself still apply while those above it do
        // not. Unlike in canvas(), a disabled Canvas also ends the walk.
        if (o->GetComponent<Canvas>()) break;
    }
    return true;
}

void Graphic::OnEnable() {
    SetVerticesDirty();
    CanvasRenderer::MarkDirty();
}

void Graphic::OnDisable() {
    CanvasRenderer::MarkDirty();
}

// GetMesh does not look at effects for changes, so an effect has to report its own here. Without a
// Graphic on the object this does nothing.
void BaseMeshEffect::SetVerticesDirty() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

Graphic* BaseMeshEffect::graphic() const {
    return owner().GetComponent<Graphic>();
}

// Current values serve as defaults, so for a field missing from the template the colour, maskable
// and material setters see no change and return early.
void Graphic::ReadFields(const TemplateFields& f) {
    Behaviour::ReadFields(f);
    color(f.Color("color", m_color));
    raycastTarget(f.Bool("raycastTarget", m_raycastTarget));
    maskable(f.Bool("maskable", m_maskable));
    material(ReadMaterial(f, "material", m_material));
}

} // namespace engine
