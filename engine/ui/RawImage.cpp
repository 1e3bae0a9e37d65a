/*
 * Draws one textured quad over the pixel-adjusted rect; the texture and uvRect setters skip equal
 * values and otherwise mark the vertices dirty, so OnPopulateMesh sees the new state.
 */
#include "engine/ui/RawImage.h"

#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateFields.h"
#include "engine/scene/RectTransform.h"

namespace engine {

void RawImage::texture(std::shared_ptr<Texture> value) {
    if (value == m_texture) return;
    m_texture = std::move(value);
    SetVerticesDirty();
}

void RawImage::uvRect(Rect value) {
    if (value == m_uvRect) return;
    m_uvRect = value;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !m_texture) return;
    // Bringing the anchors together makes sizeDelta the full size instead of an addition to the
    // parent's span. A 256x128 texture with a uvRect 0.5 wide and 1 high gives 128x128.
    rt->anchorMax(rt->anchorMin());
    rt->sizeDelta({m_texture->size().x * m_uvRect.width, m_texture->size().y * m_uvRect.height});
}

void RawImage::OnPopulateMesh(MeshBuilder& mesh) {
    const Rect r = GetPixelAdjustedRect();
    const Vec3 corners[4] = {
        {r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    const Rect u = m_uvRect;
    // Same corner order as above: bottom-left, top-left, top-right, bottom-right.
    const Vec2 uvs[4] = {{u.xMin(), u.yMin()}, {u.xMin(), u.yMax()}, {u.xMax(), u.yMax()}, {u.xMax(), u.yMin()}};
    mesh.AddQuad(corners, uvs, color().ToRGBA32());
}

void RawImage::ReadFields(const TemplateFields& f) {
    Graphic::ReadFields(f);
    // An empty path keeps the current texture.
    if (const std::string path = f.String("texture"); !path.empty()) texture(Resources::LoadTexture(path));
    uvRect(ReadRect(f, "uvRect", m_uvRect));
}

} // namespace engine
