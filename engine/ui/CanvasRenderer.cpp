/*
 * Turns the live canvases into flat draw lists and submits them to a sprite batcher. Rebuild makes
 * one unit per root or sorting-overriding canvas, and Walk fills it with entries in draw order
 * plus tables of groups and clip rects. Units() returns the cached lists and rebuilds them only
 * when a version counter has moved. DrawUnits computes alphas and clip rects afresh on each call,
 * so fades, scrolling and moving masks need no rebuild.
 */
#include "engine/ui/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteBatcher.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {

// The three versions record what the lists were built from; a mismatch in any one of them makes
// Units() rebuild.
struct Cache {
    std::vector<CanvasRenderer::Unit> units;
    // Units of the last build, emptied, whose lists keep their capacity for the next build: a hierarchy
    // change (a face shown at a dial's mid-turn) rebuilds the lists without allocating.
    std::vector<CanvasRenderer::Unit> spare;
    uint64_t hierarchyVersion = 0;
    uint64_t canvasVersion = 0;
    uint64_t dirtyVersion = 0;
    bool valid = false;
};
Cache g_cache;

// What an object inherits from its ancestors: indices into the unit's groups and clips, with -1
// for none, and the number of masks around it. It is passed by value, so nothing leaks from one
// sibling to the next.
struct WalkState {
    int group = -1;
    int clip = -1;
    int maskDepth = 0;
};

template <typename T> T* LiveComponent(const SceneObject& o) {
    T* c = o.GetComponent<T>();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

// Visits depth first, so a parent is drawn before its children and later siblings come out on top.
// A mask wraps its subtree between a push and a pop entry.
void Walk(SceneObject& o, CanvasRenderer::Unit& unit, WalkState state, bool unitRoot) {
    using Kind = CanvasRenderer::EntryKind;
    if (!o.activeInHierarchy()) return;
    // The unit's own canvas may override sorting too; without the unitRoot test its walk would end
    // here and the unit would stay empty.
    if (!unitRoot)
        if (Canvas* c = LiveComponent<Canvas>(o); c && c->overrideSorting()) return; // a unit of its own
    if (CanvasGroup* group = LiveComponent<CanvasGroup>(o)) {
        // The parent's index is stored before this group is appended, so parents always precede
        // children in the table. GroupAlphas relies on that to finish in one forward pass, and
        // ClipRects relies on the same order for clips.
        unit.groups.emplace_back(Ref<Object>(group), state.group);
        state.group = static_cast<int>(unit.groups.size()) - 1;
    }
    Graphic* graphic = LiveComponent<Graphic>(o);
    Mask* mask = LiveComponent<Mask>(o);
    // A graphic that is not maskable escapes the clip rects here and the stencil test below.
    const int clip = graphic && graphic->maskable() ? state.clip : -1;
    if (mask) {
        // An outermost mask pushes at depth 1 and the maskable graphics inside carry 1; a mask
        // nested in it pushes and pops at 2.
        unit.entries.push_back({Kind::MaskPush, Ref<Graphic>(graphic), state.group, clip, state.maskDepth + 1});
    } else if (graphic) {
        unit.entries.push_back(
            {Kind::Graphic, Ref<Graphic>(graphic), state.group, clip, graphic->maskable() ? state.maskDepth : 0});
    }
    // Only children see the changed state: an object's own RectMask2D does not clip its own
    // graphic.
    WalkState inner = state;
    if (mask) inner.maskDepth += 1;
    if (RectMask2D* rectMask = LiveComponent<RectMask2D>(o)) {
        unit.clips.emplace_back(Ref<Object>(rectMask), state.clip);
        inner.clip = static_cast<int>(unit.clips.size()) - 1;
    }
    // By index: the walk only reads the tree, nothing it calls can change it.
    for (size_t i = 0; i < o.childCount(); ++i)
        if (SceneObject* child = o.GetChild(i)) Walk(*child, unit, inner, false);
    // The pop repeats the push's graphic, clip and depth, and must come after all children, which
    // still test against this mask.
    if (mask) unit.entries.push_back({Kind::MaskPop, Ref<Graphic>(graphic), state.group, clip, state.maskDepth + 1});
}

// Per-frame values of a unit's groups: alpha, multiplied down unless a group ignores its parents.
void GroupAlphas(const CanvasRenderer::Unit& unit, std::vector<float>& alphas) {
    alphas.assign(unit.groups.size(), 1.0f);
    for (size_t i = 0; i < unit.groups.size(); ++i) {
        const auto& [ref, parent] = unit.groups[i];
        const float parentAlpha = parent >= 0 && static_cast<size_t>(parent) < i ? alphas[parent] : 1.0f;
        const auto* group = static_cast<const CanvasGroup*>(ref.Get());
        // A group that is gone or disabled passes its parent's alpha through, so the indices held
        // by entries stay valid without a rebuild.
        if (!group || !group->enabled()) {
            alphas[i] = parentAlpha;
            continue;
        }
        // A group at 0.5 under another at 0.5 gives 0.25, or 0.5 if it ignores its parents.
        alphas[i] = group->alpha() * (group->ignoreParentGroups() ? 1.0f : parentAlpha);
    }
}

// Edges in whole pixels; the width is x1 - x0, so equal edges mean an empty rect.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The screen bounding box of each RectMask2D, intersected with the clips above it.
void ClipRects(const CanvasRenderer::Unit& unit, const Mat4& viewProjection, Vec2 target,
               std::vector<PixelRect>& rects) {
    rects.assign(unit.clips.size(), PixelRect{});
    for (size_t i = 0; i < unit.clips.size(); ++i) {
        const auto& [ref, parent] = unit.clips[i];
        // Starts as the full target, so a mask that no longer exists leaves only its parent's clip
        // in force.
        PixelRect r{0, 0, static_cast<int>(target.x), static_cast<int>(target.y)};
        const auto* mask = static_cast<const RectMask2D*>(ref.Get());
        if (const RectTransform* rt = mask ? mask->rectTransform() : nullptr) {
            const Rect local = rt->rect();
            const Vec4 pad = mask->padding();
            // Padding insets the left, bottom, right and top edges, in the order x, y, z, w.
            const Vec3 corners[4] = {{local.xMin() + pad.x, local.yMin() + pad.y, 0},
                                     {local.xMin() + pad.x, local.yMax() - pad.w, 0},
                                     {local.xMax() - pad.z, local.yMax() - pad.w, 0},
                                     {local.xMax() - pad.z, local.yMin() + pad.y, 0}};
            const Mat4 toClip = viewProjection * rt->localToWorldMatrix();
            // All four corners are projected because the rect may be rotated; the scissor is then
            // their upright bounding box, which is larger than the rotated rect itself.
            float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
            for (const Vec3& c : corners) {
                const Vec3 ndc = toClip.MultiplyPoint(c);
                // Maps -1..1 to pixels: on a target 800 wide, x = 0 lands at 400.
                const float sx = (ndc.x * 0.5f + 0.5f) * target.x, sy = (ndc.y * 0.5f + 0.5f) * target.y;
                minX = std::min(minX, sx), maxX = std::max(maxX, sx), minY = std::min(minY, sy),
                maxY = std::max(maxY, sy);
            }
            r = {static_cast<int>(std::lround(minX)), static_cast<int>(std::lround(minY)),
                 static_cast<int>(std::lround(maxX)), static_cast<int>(std::lround(maxY))};
        }
        if (parent >= 0 && static_cast<size_t>(parent) < i) {
            const PixelRect& p = rects[parent];
            // A parent spanning 0..100 and a child spanning 80..150 leave 80..100.
            r = {std::max(r.x0, p.x0), std::max(r.y0, p.y0), std::min(r.x1, p.x1), std::min(r.y1, p.y1)};
        }
        // Rects that do not overlap cross over: 0..100 with 150..200 gives x0 = 150 and x1 = 100.
        // Raising x1 to 150 makes the width zero instead of negative.
        r.x1 = std::max(r.x1, r.x0);
        r.y1 = std::max(r.y1, r.y0);
        rects[i] = r;
    }
}

// Whether a flat mesh lies wholly outside a clip rect (target pixels), so the scissor would drop all of it.
bool OutsideClip(const Graphic& graphic, const Mat4& viewProjection, const Rect& viewport, const PixelRect& clip) {
    if (clip.x1 <= clip.x0 || clip.y1 <= clip.y0) return true;
    // The bounds are tested at z = 0, which says nothing reliable about a mesh with depth, so such
    // a mesh is kept.
    if (!graphic.meshFlat()) return false;
    const Rect& b = graphic.meshBounds();
    const Vec3 corners[4] = {
        {b.xMin(), b.yMin(), 0}, {b.xMin(), b.yMax(), 0}, {b.xMax(), b.yMax(), 0}, {b.xMax(), b.yMin(), 0}};
    const Mat4 toClip = viewProjection * graphic.transform().localToWorldMatrix();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vec3& c : corners) {
        const Vec3 ndc = toClip.MultiplyPoint(c);
        // The viewport's offset is added because DrawUnits has already moved the clip rects into
        // target pixels.
        const float sx = viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.width;
        const float sy = viewport.y + (ndc.y * 0.5f + 0.5f) * viewport.height;
        minX = std::min(minX, sx), maxX = std::max(maxX, sx), minY = std::min(minY, sy), maxY = std::max(maxY, sy);
    }
    // A pixel of margin either way: the clip rect was rounded to whole pixels.
    return maxX < static_cast<float>(clip.x0) - 1 || minX > static_cast<float>(clip.x1) + 1 ||
           maxY < static_cast<float>(clip.y0) - 1 || minY > static_cast<float>(clip.y1) + 1;
}

} // namespace

void CanvasRenderer::Reset() {
    // Drops the spare lists and the valid flag along with the units, so the next Units() call
    // builds from nothing.
    g_cache = {};
}

void CanvasRenderer::Rebuild() {
    for (Unit& old : g_cache.units) {
        old.canvas = {};
        // clear() empties a vector but keeps its memory, which is what makes the spare units worth
        // holding.
        old.entries.clear();
        old.groups.clear();
        old.clips.clear();
        g_cache.spare.push_back(std::move(old));
    }
    g_cache.units.clear();
    for (Canvas* canvas : Canvas::allCanvases()) {
        if (!canvas->isActiveAndEnabled()) continue;
        // A nested canvas that does not override sorting is already walked as part of the canvas
        // above it; a unit of its own would draw it twice.
        if (!canvas->isRootCanvas() && !canvas->overrideSorting()) continue;
        Unit unit;
        if (!g_cache.spare.empty()) {
            unit = std::move(g_cache.spare.back());
            g_cache.spare.pop_back();
        }
        unit.canvas = Ref<Canvas>(canvas);
        Walk(canvas->owner(), unit, {}, true);
        g_cache.units.push_back(std::move(unit));
    }
    // A stable insertion sort by sorting order (ties keep the enable order): units are few, and unlike
    // std::stable_sort it needs no buffer.
    std::vector<Unit>& units = g_cache.units;
    for (size_t i = 1; i < units.size(); ++i) {
        const int order = units[i].canvas.Get()->sortingOrder();
        size_t j = i;
        // The strict comparison stops at equal orders and so keeps ties in place: orders 2, 0, 2,
        // 1 become 0, 1, 2, 2 with the two 2s still in enable order.
        while (j > 0 && units[j - 1].canvas.Get()->sortingOrder() > order)
            --j;
        if (j == i) continue;
        // Lifted out first, because the shift to the right overwrites slot i.
        Unit moved = std::move(units[i]);
        std::move_backward(units.begin() + static_cast<std::ptrdiff_t>(j),
                           units.begin() + static_cast<std::ptrdiff_t>(i),
                           units.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        units[j] = std::move(moved);
    }
    g_cache.hierarchyVersion = SceneObject::HierarchyVersion();
    g_cache.canvasVersion = Canvas::settingsVersion();
    g_cache.dirtyVersion = s_dirtyVersion;
    g_cache.valid = true;
}

// The returned reference is to the cache itself, so its contents change with the next rebuild; do
// not hold on to units across hierarchy or canvas changes.
const std::vector<CanvasRenderer::Unit>& CanvasRenderer::Units() {
    if (!g_cache.valid || g_cache.hierarchyVersion != SceneObject::HierarchyVersion() ||
        g_cache.canvasVersion != Canvas::settingsVersion() || g_cache.dirtyVersion != s_dirtyVersion)
        Rebuild();
    return g_cache.units;
}

bool CanvasRenderer::DrawsWith(const Unit& unit, const Camera* camera) {
    const Canvas* canvas = unit.canvas.Get();
    if (!canvas || !canvas->isActiveAndEnabled()) return false;
    // A null camera stands for the overlay pass, and the next line keeps overlays out of every
    // camera's pass, so each is drawn in one kind of pass only.
    if (!camera) return canvas->drawsAsOverlay();
    if (canvas->drawsAsOverlay()) return false;
    if (canvas->rootCanvas()->renderMode() == RenderMode::ScreenSpaceCamera) return canvas->renderCamera() == camera;
    // What remains is world space, where the layer of the root canvas decides for nested canvases
    // too.
    return camera->SeesLayer(canvas->rootCanvas()->owner().layer());
}

void CanvasRenderer::DrawUnits(SpriteBatcher& batcher, const Camera* camera, const Mat4& viewProjection,
                               Vec2 targetSize) {
    const Rect viewport = camera ? camera->pixelRect() : Rect{0, 0, targetSize.x, targetSize.y};
    batcher.Begin(viewProjection, viewport.size());
    for (const Unit& unit : Units()) {
        if (!DrawsWith(unit, camera)) continue;
        // Kept between frames so that drawing does not allocate; nothing here draws re-entrantly.
        static std::vector<float> alphas;
        static std::vector<PixelRect> clips;
        // Both scratch vectors are refilled for each unit, since entry indices refer to that
        // unit's tables alone.
        GroupAlphas(unit, alphas);
        // Clip rects come out in viewport pixels; the scissor wants target pixels.
        ClipRects(unit, viewProjection, viewport.size(), clips);
        for (PixelRect& r : clips) {
            // With a viewport starting at x = 100, a clip of 0..50 becomes 100..150.
            r.x0 += static_cast<int>(viewport.x), r.x1 += static_cast<int>(viewport.x);
            r.y0 += static_cast<int>(viewport.y), r.y1 += static_cast<int>(viewport.y);
        }
        for (const Entry& entry : unit.entries) {
            Graphic* graphic = entry.graphic.Get();
            // Entries hold references that can outlive a graphic or its enabled state, so both are
            // checked at draw time.
            if (!graphic || !graphic->isActiveAndEnabled()) continue;
            const float alpha =
                entry.group >= 0 && static_cast<size_t>(entry.group) < alphas.size() ? alphas[entry.group] : 1.0f;
            // Only plain graphics are skipped when invisible. A transparent mask must still push
            // and pop, or the graphics inside would test against a stencil that was never written.
            if (entry.kind == EntryKind::Graphic && (alpha <= 0.0f || graphic->color().a <= 0.0f)) continue;
            const bool clipped = entry.clip >= 0 && static_cast<size_t>(entry.clip) < clips.size();
            // A graphic its clip rect hides wholly (the posts scrolled out of a list) is not submitted.
            if (entry.kind == EntryKind::Graphic && clipped) {
                (void)graphic->GetMesh(); // brings its bounds up to date
                // Mask entries do not take this exit either, which keeps pushes and pops paired.
                if (OutsideClip(*graphic, viewProjection, viewport, clips[entry.clip])) continue;
            }
            DrawState state;
            state.texture = graphic->mainTexture();
            state.material = graphic->material() ? graphic->material().get() : nullptr;
            if (clipped) {
                const PixelRect& r = clips[entry.clip];
                state.scissor = true;
                state.scissorX = r.x0, state.scissorY = r.y0, state.scissorW = r.x1 - r.x0,
                state.scissorH = r.y1 - r.y0;
            }
            state.stencilRef = entry.maskDepth;
            switch (entry.kind) {
            case EntryKind::Graphic:
                // Outside any mask the depth is 0 and the stencil is left off.
                state.stencil = entry.maskDepth > 0 ? StencilMode::Test : StencilMode::Off;
                break;
            case EntryKind::MaskPush:
                state.stencil = StencilMode::Push;
                // The mask's shape goes to the stencil either way; its colours appear only when
                // showMaskGraphic is set.
                state.colorWrite =
                    graphic->owner().GetComponent<Mask>() && graphic->owner().GetComponent<Mask>()->showMaskGraphic();
                break;
            case EntryKind::MaskPop:
                state.stencil = StencilMode::Pop;
                // The pop draws the same mesh again just for the stencil; writing colour here
                // would paint the mask over its children.
                state.colorWrite = false;
                break;
            }
            // Group alpha travels beside the mesh, while the graphic's own colour alpha was only
            // tested for zero above.
            batcher.Add(state, graphic->GetMesh(), graphic->transform().localToWorldMatrix(), alpha, graphic,
                        static_cast<uint32_t>(entry.kind));
        }
    }
    batcher.End();
}

} // namespace engine
