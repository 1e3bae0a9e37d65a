#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteBatcher.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"

namespace engine {

namespace {
struct State {
    bool ready = false;
    uint64_t generation = 0;
    int width = 0;
    int height = 0;
    int windowWidth = 0; // 0: the window is the render size
    int windowHeight = 0;
    std::shared_ptr<RenderTexture> screenTarget; // the render-size frame while it differs from the window
    std::unique_ptr<SpriteBatcher> batcher;
    Renderer::Stats stats;
};
State g;

// The overlay pass maps screen pixels straight to the target; its depth range is wide because UI
// layers are lifted and pushed along z.
Mat4 OverlayProjection(float w, float h) {
    return Mat4::Ortho(0, w, 0, h, -100000.0f, 100000.0f);
}

void BindTarget(const RenderTexture* target) {
    if (!target) target = g.screenTarget.get();
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->framebuffer() : 0);
}

bool Scaled() {
    return g.windowWidth > 0 && g.windowHeight > 0 && (g.windowWidth != g.width || g.windowHeight != g.height);
}

// Makes or drops the render-size target to match the sizes.
void UpdateScreenTarget() {
    if (!Scaled()) {
        g.screenTarget.reset();
        return;
    }
    if (g.screenTarget && g.screenTarget->width() == g.width && g.screenTarget->height() == g.height) return;
    g.screenTarget = RenderTexture::Create(g.width, g.height);
    if (!g.screenTarget) Log::Warning("Renderer: no render-size target; the frame draws at the window's size");
}

// Scales the render-size frame onto the whole window.
void PresentScreenTarget() {
    if (!g.screenTarget) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.screenTarget->framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, g.width, g.height, 0, 0, g.windowWidth, g.windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, g.screenTarget->framebuffer());
}

void ClearCamera(const Camera& camera, const Rect& px) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.width),
              static_cast<GLsizei>(px.height));
    glStencilMask(0xff);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLbitfield bits = GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT; // masks start from a clean stencil per camera
    if (camera.clearFlags() == CameraClearFlags::SolidColor) {
        const Color c = camera.backgroundColor();
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
}

void DrawCameraPass(Camera& camera) {
    const RenderTexture* target = camera.targetTexture().get();
    BindTarget(target);
    const Rect px = camera.pixelRect();
    glViewport(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.width),
               static_cast<GLsizei>(px.height));
    ClearCamera(camera, px);
    CanvasRenderer::DrawUnits(*g.batcher, &camera, camera.viewProjectionMatrix(), camera.targetSize());
}
} // namespace

bool Renderer::Init(int width, int height) {
    g.width = width;
    g.height = height;
    g.ready = true;
    ++g.generation;
    g.batcher = std::make_unique<SpriteBatcher>();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    if (!version) {
        Log::Error("Renderer: no GL context");
        g.ready = false;
        return false;
    }
    if (stencilBits < 8)
        Log::Warning("Renderer: stencil buffer has " + std::to_string(stencilBits) + " bits; masks may fail");
    return true;
}

bool Renderer::ready() {
    return g.ready;
}
uint64_t Renderer::contextGeneration() {
    return g.generation;
}
Vec2 Renderer::screenSize() {
    return {static_cast<float>(g.width), static_cast<float>(g.height)};
}
const Renderer::Stats& Renderer::lastFrameStats() {
    return g.stats;
}

void Renderer::DrawFrame() {
    if (!g.ready) return;
    g.batcher->ResetStats();
    const Vec2 screen = screenSize();
    Canvas::UpdateAllLayouts(screen);
    UpdateScreenTarget();
    if (g.screenTarget) { // the window's margins outside the scaled frame stay black
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, g.windowWidth, g.windowHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Nothing may have drawn to the screen this frame yet: start it black, like an empty scene.
    BindTarget(nullptr);
    glViewport(0, 0, g.width, g.height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // By index with the size read each time rather than over a copy, which would allocate every frame.
    const std::vector<Camera*>& cameras = Camera::allCameras();
    for (size_t i = 0; i < cameras.size(); ++i)
        DrawCameraPass(*cameras[i]);
    BindTarget(nullptr);
    glViewport(0, 0, g.width, g.height);
    glClear(GL_STENCIL_BUFFER_BIT);
    CanvasRenderer::DrawUnits(*g.batcher, nullptr, OverlayProjection(screen.x, screen.y), screen);
    PresentScreenTarget();
    g.stats.drawCalls = g.batcher->drawCalls();
    g.stats.vertices = g.batcher->submittedVertices();
}

void Renderer::RenderCamera(Camera& camera) {
    if (!g.ready) return;
    DrawCameraPass(camera);
    BindTarget(nullptr);
    glViewport(0, 0, g.width, g.height);
}

void Renderer::Resize(int width, int height) {
    g.width = width;
    g.height = height;
}

void Renderer::SetWindowSize(int width, int height) {
    g.windowWidth = width;
    g.windowHeight = height;
}

void Renderer::Shutdown() {
    g.screenTarget.reset();
    g.windowWidth = g.windowHeight = 0;
    CanvasRenderer::Reset();
    g.batcher.reset();
    g.ready = false;
}

std::vector<uint8_t> Renderer::ReadScreen(int& width, int& height) {
    width = height = 0;
    std::vector<uint8_t> out;
    if (!g.ready || g.width <= 0 || g.height <= 0) return out;
    width = g.width;
    height = g.height;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    BindTarget(nullptr);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    out.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + y * row, bottomUp.data() + (height - 1 - y) * row, row);
    return out;
}

bool Renderer::SavePNG(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::Error("Renderer: no pixels to save to '" + path + "'");
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        Log::Error(std::string("Renderer: cannot wrap pixels: ") + SDL_GetError());
        return false;
    }
    // Written through a stream whose close is checked: a full disk often shows only when the last
    // buffered bytes are flushed.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    const bool encoded = file && IMG_SavePNG_RW(surface, file, 0) == 0;
    const bool ok = file && SDL_RWclose(file) == 0 && encoded;
    SDL_FreeSurface(surface);
    if (!ok) Log::Error("Renderer: cannot write '" + path + "': " + SDL_GetError());
    return ok;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    const std::vector<uint8_t> pixels = ReadScreen(w, h);
    return SavePNG(path, pixels, w, h);
}

} // namespace engine
