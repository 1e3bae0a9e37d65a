/*
 * Builds an offscreen framebuffer around a colour texture and copies its pixels back to memory.
 * Creation stamps the object with the context generation; the destructor and the readback compare
 * that stamp first and do nothing when the context has since been replaced.
 */
#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, bool depthStencil) {
    // May make the context on the spot, so it has to come before the generation is read.
    if (!Renderer::EnsureContext()) {
        Log::Error("RenderTexture: no GL context");
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        Log::Error("RenderTexture: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    auto rt = std::make_shared<RenderTexture>(Key{});
    rt->m_width = width;
    rt->m_height = height;
    // Set before any id is stored: with the stamp still 0, the incomplete-framebuffer return below
    // would leak them, as the destructor would take them for stale.
    rt->m_generation = Renderer::contextGeneration();
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    rt->m_texture = Texture::AdoptGL(tex, width, height, {});
    glGenFramebuffers(1, &rt->m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, rt->m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    if (depthStencil) {
        glGenRenderbuffers(1, &rt->m_depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, rt->m_depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rt->m_depthStencil);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Leaves framebuffer 0 bound, not the earlier one, so callers bind their own target again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("RenderTexture: framebuffer incomplete (" + std::to_string(status) + ")");
        return nullptr;
    }
    return rt;
}

RenderTexture::~RenderTexture() {
    if (!Renderer::ready() || m_generation != Renderer::contextGeneration()) return; // a stale context's ids
    // The colour texture is left to m_texture, since other owners may still draw it.
    if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
    if (m_depthStencil) glDeleteRenderbuffers(1, &m_depthStencil);
}

std::vector<uint8_t> RenderTexture::ReadPixels() const {
    std::vector<uint8_t> out;
    if (!Renderer::ready() || !m_fbo || m_generation != Renderer::contextGeneration()) return out;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    std::vector<uint8_t> bottomUp(static_cast<size_t>(m_width) * m_height * 4);
    // The flip needs tightly packed rows: at an alignment of 8, a 3-pixel row of 12 bytes would
    // take 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    out.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(m_width) * 4;
    // GL returns the bottom row first: with a height of 4, output row 0 is read row 3.
    for (int y = 0; y < m_height; ++y)
        std::memcpy(out.data() + y * row, bottomUp.data() + (m_height - 1 - y) * row, row);
    return out;
}

} // namespace engine
