#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/FrameDamage.h"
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
    bool partial = false;
    FrameDamage damage;
    ScreenRect clip; // of the frame being drawn; empty: everywhere
    std::function<bool()> makeContext;
};
State g;

// The overlay pass maps screen pixels straight to the target; its depth range is wide because UI
// layers are lifted and pushed along z.
Mat4 OverlayProjection(float w, float h) {
    return Mat4::Ortho(0, w, 0, h, -100000.0f, 100000.0f);
}

// The developer lines, over everything the frame draws (nothing when none are queued).
void DrawDebugLines(Vec2 screen) {
    if (DebugLines::count() == 0) return;
    g.batcher->Begin(OverlayProjection(screen.x, screen.y), screen);
    DebugLines::AddTo(*g.batcher);
    g.batcher->End();
}

void BindTarget(const RenderTexture* target) {
    if (!target) target = g.screenTarget.get();
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->framebuffer() : 0);
}

bool Scaled() {
    return g.windowWidth > 0 && g.windowHeight > 0 && (g.windowWidth != g.width || g.windowHeight != g.height);
}

// Makes or drops the render-size target to match the sizes. A new target (or none) holds no frame yet,
// so the next frame draws whole.
void UpdateScreenTarget() {
    if (!Scaled()) {
        if (g.screenTarget) g.damage.Invalidate();
        g.screenTarget.reset();
        return;
    }
    if (g.screenTarget && g.screenTarget->width() == g.width && g.screenTarget->height() == g.height) return;
    g.damage.Invalidate();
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

// Scissors to `r`, cut to the frame's clip when drawing to the screen.
void ScissorTo(ScreenRect r, bool screen) {
    if (screen && !g.clip.empty()) {
        r.x0 = std::max(r.x0, g.clip.x0), r.y0 = std::max(r.y0, g.clip.y0);
        r.x1 = std::min(r.x1, g.clip.x1), r.y1 = std::min(r.y1, g.clip.y1);
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(r.x0, r.y0, std::max(r.x1 - r.x0, 0), std::max(r.y1 - r.y0, 0));
}

ScreenRect PixelsOf(const Rect& px) {
    return {static_cast<int>(px.x), static_cast<int>(px.y), static_cast<int>(px.x + px.width),
            static_cast<int>(px.y + px.height)};
}

// Nothing tests depth, and the batcher clears the stencil before a pass's first mask: only a camera that
// clears to a colour clears anything.
void ClearCamera(const Camera& camera, const Rect& px) {
    if (camera.clearFlags() != CameraClearFlags::SolidColor) return;
    ScissorTo(PixelsOf(px), !camera.targetTexture());
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const Color c = camera.backgroundColor();
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void DrawCameraPass(Camera& camera) {
    const RenderTexture* target = camera.targetTexture().get();
    BindTarget(target);
    const Rect px = camera.pixelRect();
    glViewport(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.width),
               static_cast<GLsizei>(px.height));
    // Draws into a texture are not the screen's: they are neither recorded nor numbered.
    const bool numbering = g.batcher->numbering();
    g.batcher->Numbering(numbering && !target);
    if (!g.batcher->numbering() || g.batcher->TakeNumber()) ClearCamera(camera, px);
    g.batcher->Clip(target ? ScreenRect{} : g.clip, px);
    CanvasRenderer::DrawUnits(*g.batcher, &camera, camera.viewProjectionMatrix(), camera.targetSize());
    g.batcher->Clip({});
    g.batcher->Numbering(numbering);
    if (target && target->texture()) target->texture()->MarkContentChanged();
}

// Records what the frame would draw on the screen into g.damage without drawing it, and returns the
// screen rect that differs from the last drawn frame (the whole screen when a camera draws into a
// texture, or a graphic reads what is drawn behind it: what it draws is known only once drawn).
ScreenRect FindDamage(Vec2 screen) {
    g.damage.Begin(g.width, g.height);
    const std::vector<Camera*>& cameras = Camera::allCameras();
    bool offscreen = false;
    for (size_t i = 0; i < cameras.size(); ++i) {
        Camera& camera = *cameras[i];
        if (camera.targetTexture()) {
            offscreen = true;
            continue;
        }
        const Rect px = camera.pixelRect();
        FrameDamage::Record clear;
        clear.id = &camera;
        clear.tag = 0x100;
        const int fields[] = {static_cast<int>(camera.clearFlags())};
        const Color c = camera.backgroundColor();
        clear.hash = HashBytes(HashBytes(kHashSeed, fields, sizeof fields), &c, sizeof c);
        clear.bounds = PixelsOf(px);
        g.damage.Add(clear);
        g.batcher->Track(&g.damage, px);
        CanvasRenderer::DrawUnits(*g.batcher, &camera, camera.viewProjectionMatrix(), camera.targetSize());
    }
    g.batcher->Track(&g.damage, Rect{0, 0, screen.x, screen.y});
    CanvasRenderer::DrawUnits(*g.batcher, nullptr, OverlayProjection(screen.x, screen.y), screen);
    DrawDebugLines(screen);
    g.batcher->Track(nullptr, {});
    // A draw that reads what is behind it changes with anything under it: the frame draws whole.
    const bool sampled = g.batcher->TakeSampledBehind();
    if (offscreen || sampled) g.damage.Invalidate();
    return g.damage.Compare();
}

// FindDamage until building the draws changes nothing, so that the draws recorded are the draws then
// submitted. Building them can change what earlier ones draw: a text laying out new glyphs may grow the
// atlas, which moves the glyphs of texts already recorded (they lay out again when drawn); the glyphs
// a build adds are uploaded with a mark too. Every such change marks Redraw. Sets `settled` false, and
// returns the whole screen, when four builds did not agree.
ScreenRect FindSettledDamage(Vec2 screen, bool& settled) {
    for (int pass = 0; pass < 4; ++pass) {
        const uint64_t before = Redraw::version();
        const ScreenRect damage = FindDamage(screen);
        settled = Redraw::version() == before;
        if (settled) return damage;
    }
    return {0, 0, g.width, g.height};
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

void Renderer::SetContextMaker(std::function<bool()> make) {
    g.makeContext = std::move(make);
}

bool Renderer::EnsureContext() {
    if (g.ready || !g.makeContext) return g.ready;
    // Taken out first: it runs once, so a failure is not tried again on every frame, and nothing that
    // making the context calls can ask again.
    const std::function<bool()> make = std::move(g.makeContext);
    g.makeContext = nullptr;
    return make() && g.ready;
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

bool Renderer::DrawFrame() {
    if (!EnsureContext()) return false;
    g.batcher->ResetStats();
    const Vec2 screen = screenSize();
    Canvas::UpdateAllLayouts(screen);
    UpdateScreenTarget();
    g.clip = {};
    bool settled = false;
    uint32_t hidden = 0;
    if (g.partial) {
        const ScreenRect damage = FindSettledDamage(screen, settled);
        if (damage.empty()) {
            g.stats.drawCalls = g.stats.vertices = 0;
            g.stats.redrawn = {};
            return false;
        }
        if (!(damage == ScreenRect{0, 0, g.width, g.height})) g.clip = damage;
        g.stats.redrawn = damage;
        // What an opaque draw hides within the rect is not drawn at all (the draws are the recorded ones).
        if (settled) hidden = g.damage.HiddenBefore(damage);
    } else {
        g.stats.redrawn = {0, 0, g.width, g.height};
    }
    if (g.screenTarget) { // the window's margins outside the scaled frame stay black
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, g.windowWidth, g.windowHeight);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Nothing may have drawn to the screen this frame yet: start it black, like an empty scene.
    BindTarget(nullptr);
    glViewport(0, 0, g.width, g.height);
    if (g.clip.empty())
        glDisable(GL_SCISSOR_TEST);
    else
        ScissorTo(g.clip, true);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    if (hidden == 0) glClear(GL_COLOR_BUFFER_BIT);
    g.batcher->HideBefore(hidden);
    g.batcher->Numbering(true);
    // By index with the size read each time rather than over a copy, which would allocate every frame.
    const std::vector<Camera*>& cameras = Camera::allCameras();
    for (size_t i = 0; i < cameras.size(); ++i)
        DrawCameraPass(*cameras[i]);
    BindTarget(nullptr);
    glViewport(0, 0, g.width, g.height);
    g.batcher->Clip(g.clip, Rect{0, 0, screen.x, screen.y});
    CanvasRenderer::DrawUnits(*g.batcher, nullptr, OverlayProjection(screen.x, screen.y), screen);
    DrawDebugLines(screen);
    g.batcher->Clip({});
    g.batcher->Numbering(false);
    g.batcher->HideBefore(0);
    g.clip = {};
    if (g.partial && settled) g.damage.Commit();
    if (g.partial && !settled) g.damage.Invalidate(); // what is on the screen is not what was recorded
    PresentScreenTarget();
    g.stats.drawCalls = g.batcher->drawCalls();
    g.stats.vertices = g.batcher->submittedVertices();
    return true;
}

void Renderer::SetPartialRedraw(bool on) {
    g.partial = on;
    g.damage.Invalidate();
}

bool Renderer::partialRedraw() {
    return g.partial;
}

void Renderer::InvalidateScreen() {
    g.damage.Invalidate();
}

bool Renderer::SwapKeepsFrame(const std::function<void()>& swap) {
    if (!g.ready) return false;
    // Two near-black shades, each read back from the back buffer after its swap: a swap that copies
    // keeps each; one that exchanges buffers shows the other or nothing defined.
    const uint8_t shades[2] = {1, 2};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    bool kept = true;
    for (uint8_t shade : shades) {
        glClearColor(0, 0, shade / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        swap();
        uint8_t px[4] = {0, 0, 0, 0};
        glReadPixels(g.width / 2, g.height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        kept = kept && px[0] == 0 && px[1] == 0 && px[2] == shade;
    }
    return kept;
}

void Renderer::Finish() {
    if (g.ready) glFinish();
}

void Renderer::RenderCamera(Camera& camera) {
    if (!EnsureContext()) return;
    DrawCameraPass(camera);
    BindTarget(nullptr);
    glViewport(0, 0, g.width, g.height);
}

void Renderer::Resize(int width, int height) {
    g.width = width;
    g.height = height;
    g.damage.Invalidate();
}

void Renderer::SetWindowSize(int width, int height) {
    if (width != g.windowWidth || height != g.windowHeight) g.damage.Invalidate();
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
    if (!EnsureContext() || g.width <= 0 || g.height <= 0) return out;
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

std::optional<std::string> Renderer::EncodePNG(const std::vector<uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::Error("Renderer: no pixels to encode");
        return std::nullopt;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        Log::Error(std::string("Renderer: cannot wrap pixels: ") + SDL_GetError());
        return std::nullopt;
    }
    // Stored PNG blocks never grow the pixels by more than a few bytes a row and the headers.
    std::string bytes(static_cast<size_t>(width) * height * 4 + static_cast<size_t>(height) * 16 + 4096, '\0');
    SDL_RWops* memory = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    const bool encoded = memory && IMG_SavePNG_RW(surface, memory, 0) == 0;
    const Sint64 size = memory ? SDL_RWtell(memory) : -1;
    if (memory) SDL_RWclose(memory);
    SDL_FreeSurface(surface);
    if (!encoded || size <= 0) {
        Log::Error(std::string("Renderer: cannot encode a PNG: ") + SDL_GetError());
        return std::nullopt;
    }
    bytes.resize(static_cast<size_t>(size));
    return bytes;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    const std::vector<uint8_t> pixels = ReadScreen(w, h);
    return SavePNG(path, pixels, w, h);
}

} // namespace engine
