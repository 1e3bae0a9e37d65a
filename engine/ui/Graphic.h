#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/UIVertex.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Canvas;
class Camera;
class Material;
class Texture;

// Base of everything a canvas draws: Image, RawImage, Text. A graphic fills a mesh in its RectTransform's
// local space (OnPopulateMesh); the canvas renderer transforms, tints (colour × CanvasGroup alpha), clips
// and batches it. The mesh is rebuilt only after SetVerticesDirty.
// - Draw order: canvases by sorting order; inside a canvas, depth-first in sibling order.
// - Inactive objects and disabled graphics draw nothing and receive no raycasts.
// - raycastTarget: whether the event system's raycaster can hit it (the rect, optionally alpha-tested).
class Graphic : public Behaviour {
public:
    Color color() const { return m_color; }
    void color(Color value);
    bool raycastTarget() const { return m_raycastTarget; }
    void raycastTarget(bool value) { m_raycastTarget = value; }

    // The material it draws with; nullptr means the default UI material. Materials are shared unless
    // a caller copies one (Material::Clone) for per-instance parameters.
    const std::shared_ptr<Material>& material() const { return m_material; }
    void material(std::shared_ptr<Material> value);

    // The texture its mesh samples; nullptr draws untextured (white).
    virtual Texture* mainTexture() const { return nullptr; }

    void SetVerticesDirty();
    void SetMaterialDirty();
    bool verticesDirty() const { return m_verticesDirty; }

    // The mesh, rebuilt if dirty. The canvas renderer calls this when it collects the frame.
    const MeshBuilder& GetMesh();
    // The local bounds of the mesh last built, and whether it lies flat (every vertex at z 0); the
    // renderer skips a flat mesh that its clip rect leaves wholly outside.
    const Rect& meshBounds() const { return m_meshBounds; }
    bool meshFlat() const { return m_meshFlat; }

    // The nearest enabled Canvas above (or on) this object, or nullptr. Kept until the hierarchy or a
    // live canvas changes (a text asks for it every frame); a canvas switched on or off while its object
    // is inactive counts from the next such change.
    Canvas* canvas() const;

    // Whether a screen point hits this graphic's rect as seen by `eventCamera` (nullptr for an overlay canvas).
    virtual bool Raycast(Vec2 screenPoint, const Camera* eventCamera) const;

    // Colour × every CanvasGroup alpha above it; what the renderer multiplies vertex colours by.
    float inheritedAlpha() const;

    // Whether Masks and RectMask2Ds above it clip it (true by default).
    bool maskable() const { return m_maskable; }
    void maskable(bool value);

    // The rect it fills, in local space (the RectTransform's rect; empty on a plain transform).
    Rect GetPixelAdjustedRect() const;

    // "color", "raycastTarget", "maskable", "material".
    void ReadFields(const TemplateFields& fields) override;

protected:
    Graphic() : Behaviour(ComponentKind::Graphic) {}
    // Rebuilds the mesh at once: OnPopulateMesh, then every enabled mesh effect on the object in order.
    void RebuildMesh();
    // Fills `mesh` in local space. The default draws the rect as one white quad in color().
    virtual void OnPopulateMesh(MeshBuilder& mesh);
    // Whether the mesh was built from state that has changed since, without SetVerticesDirty (GetMesh
    // then rebuilds it).
    virtual bool MeshOutdated() const { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    Color m_color = Color::White();
    bool m_raycastTarget = true;
    bool m_maskable = true;
    bool m_verticesDirty = true;
    Vec2 m_lastRectSize{-1, -1};
    std::shared_ptr<Material> m_material;
    MeshBuilder m_mesh;
    Rect m_meshBounds;
    bool m_meshFlat = true;
    mutable Ref<Canvas> m_canvas;
    mutable bool m_hasCanvas = false;
    mutable uint64_t m_canvasHierarchy = 0, m_canvasSettings = 0; // the versions m_canvas was found at
};

// A component that changes the mesh of the Graphic on its object after it is populated (drop shadows,
// outlines, per-character effects). Effects run in component order each time the mesh is rebuilt; enabling,
// disabling or calling SetVerticesDirty on the effect rebuilds the graphic's mesh.
class BaseMeshEffect : public Behaviour {
public:
    virtual void ModifyMesh(MeshBuilder& mesh) = 0;
    // Marks the graphic on the same object for rebuilding.
    void SetVerticesDirty();
    Graphic* graphic() const;

protected:
    BaseMeshEffect() = default;
    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }
};

} // namespace engine
