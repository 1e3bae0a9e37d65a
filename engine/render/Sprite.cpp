/*
 * Builds sprites whose rect and border are brought into range on creation, so uvRect only has to
 * divide the stored rect by the texture's size.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    // Read before the call, as the texture is moved away in it.
    const Rect whole{0, 0, texture->size().x, texture->size().y};
    return Create(std::move(texture), whole);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, Vec4 border,
                                       float pixelsPerUnit) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    const Vec2 size = texture->size();
    const float x0 = std::clamp(rect.x, 0.0f, size.x), y0 = std::clamp(rect.y, 0.0f, size.y);
    // The far edges are clamped from x0 and y0 up, so the size is never negative: x 90 and width
    // 30 on a texture 100 wide give 90 to 100.
    const float x1 = std::clamp(rect.xMax(), x0, size.x), y1 = std::clamp(rect.yMax(), y0, size.y);
    sprite->m_rect = {x0, y0, x1 - x0, y1 - y0};
    sprite->m_pivot = pivot;
    // Each border is at least 0, and opposite borders together never exceed the rect.
    const float w = sprite->m_rect.width, h = sprite->m_rect.height;
    // The left border is served first: 8 and 5 in a width of 10 become 8 and 2.
    const float left = std::clamp(border.x, 0.0f, w), right = std::clamp(border.z, 0.0f, w - left);
    const float bottom = std::clamp(border.y, 0.0f, h), top = std::clamp(border.w, 0.0f, h - bottom);
    sprite->m_border = {left, bottom, right, top};
    sprite->m_pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    sprite->m_texture = std::move(texture);
    return sprite;
}

Rect Sprite::uvRect() const {
    const Vec2 size = m_texture ? m_texture->size() : Vec2{1, 1};
    if (size.x <= 0 || size.y <= 0) return {0, 0, 1, 1};
    return {m_rect.x / size.x, m_rect.y / size.y, m_rect.width / size.x, m_rect.height / size.y};
}

} // namespace engine
