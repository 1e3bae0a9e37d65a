#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A region of a texture drawn as a picture: its rect in texture pixels (origin bottom-left), a pivot
// (fraction of the rect), a 9-slice border (left, bottom, right, top in pixels) and pixels per unit.
// Sprites are values shared through std::shared_ptr, like their textures.
class Sprite {
public:
    // The whole texture, pivot at the centre, no border. Returns nullptr for a null texture.
    [[nodiscard]] static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);
    // A region of the texture. The rect is clipped to the texture; border components are clamped so the
    // slices never cross.
    [[nodiscard]] static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                                        Vec2 pivot = {0.5f, 0.5f}, Vec4 border = {},
                                                        float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    Rect rect() const { return m_rect; }
    Vec2 pivot() const { return m_pivot; }
    // x left, y bottom, z right, w top, in pixels.
    Vec4 border() const { return m_border; }
    bool hasBorder() const { return m_border.x > 0 || m_border.y > 0 || m_border.z > 0 || m_border.w > 0; }
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    Vec2 size() const { return m_rect.size(); }
    // The rect in uv space (0..1 of the texture, origin bottom-left).
    Rect uvRect() const;
    const std::string& name() const { return m_name; }
    void name(std::string value) { m_name = std::move(value); }

private:
    std::shared_ptr<Texture> m_texture;
    Rect m_rect;
    Vec2 m_pivot{0.5f, 0.5f};
    Vec4 m_border{};
    float m_pixelsPerUnit = 100.0f;
    std::string m_name;
};

} // namespace engine
