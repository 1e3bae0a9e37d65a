#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// An offscreen colour target (RGBA8) with a depth-stencil buffer, for cameras and captures.
// Its colour texture can be drawn like any other (RawImage, materials); it lives as long as any owner.
class RenderTexture {
    // Only the factories construct one (the key is private), so it is always owned by a shared_ptr.
    struct Key {
        explicit Key() = default;
    };

public:
    // Returns nullptr (logged) without a GL context, on a size of 0 or when the framebuffer is incomplete.
    [[nodiscard]] static std::shared_ptr<RenderTexture> Create(int width, int height, bool depthStencil = true);
    explicit RenderTexture(Key) {}
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    uint32_t framebuffer() const { return m_fbo; }

    // Reads the whole target as RGBA8, top row first (PNG order).
    [[nodiscard]] std::vector<uint8_t> ReadPixels() const;

private:
    int m_width = 0;
    int m_height = 0;
    uint32_t m_fbo = 0;
    uint32_t m_depthStencil = 0;
    uint64_t m_generation = 0;
    std::shared_ptr<Texture> m_texture;
};

} // namespace engine
