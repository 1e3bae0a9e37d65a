#include "engine/render/Texture.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/render/Renderer.h"
#include "engine/storage/FileLayer.h"

namespace engine {

namespace {

// GL's row 0 is the bottom of the picture, so rows are uploaded bottom row first.
std::vector<uint8_t> FlipRows(const uint8_t* pixels, int w, int h, int bytesPerPixel) {
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * bytesPerPixel);
    const size_t row = static_cast<size_t>(w) * bytesPerPixel;
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + (h - 1 - y) * row, pixels + y * row, row);
    return out;
}

int BytesPerPixel(TextureFormat format) {
    return format == TextureFormat::Alpha8 ? 1 : 4;
}

// Moves rows `pitch` bytes apart to w × 4 bytes apart, then reverses their order, in place.
void PackRowsBottomUp(uint8_t* pixels, int w, int h, int pitch) {
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 1; y < h; ++y)
        std::memmove(pixels + y * row, pixels + static_cast<size_t>(y) * pitch, row);
    std::vector<uint8_t> swap(row);
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
        std::memcpy(swap.data(), pixels + top * row, row);
        std::memcpy(pixels + top * row, pixels + bottom * row, row);
        std::memcpy(pixels + bottom * row, swap.data(), row);
    }
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A picture decoded to RGBA bytes with its rows packed and turned to GL's order in the surface itself:
// a picture is held twice at most while it decodes (decoded and converted), not four times. Null
// (logged) when it does not decode.
SurfacePtr DecodeBottomUp(std::string_view bytes, const std::string& name) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        Log::Error("Texture: cannot decode '" + name + "': " + std::to_string(bytes.size()) + " bytes");
        return nullptr;
    }
    SurfacePtr loaded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!loaded) {
        Log::Error("Texture: cannot load '" + name + "': " + IMG_GetError());
        return nullptr;
    }
    // RGBA bytes in memory; a picture decoded so already is used as it is.
    SurfacePtr rgba = loaded->format->format == SDL_PIXELFORMAT_ABGR8888
                          ? std::move(loaded)
                          : SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
    loaded.reset();
    if (!rgba) {
        Log::Error("Texture: cannot convert '" + name + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_LockSurface(rgba.get());
    PackRowsBottomUp(static_cast<uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
    SDL_UnlockSurface(rgba.get());
    return rgba;
}

// The width and height a PNG file's header gives, without decoding it; nullopt when the bytes do not
// start as a PNG file does.
std::optional<std::pair<uint32_t, uint32_t>> PngSize(std::string_view bytes) {
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || bytes.substr(0, 8) != std::string_view(kSignature, 8) || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    const auto bigEndian = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = at; i < at + 4; ++i)
            value = value << 8 | static_cast<uint8_t>(bytes[i]);
        return value;
    };
    return std::pair{bigEndian(16), bigEndian(20)};
}

// Sizes past what every driver we run on takes are refused when a texture is made, with a context or
// without one (a context may be made only later), so a run decides the same either way. A driver whose
// limit is lower still refuses the upload (ExceedsDriverLimit).
constexpr int kMaxTextureSize = 8192;

int MaxTextureSize() {
    return kMaxTextureSize;
}

// Whether a w × h texture is larger than the current context takes (logged).
bool ExceedsDriverLimit(int w, int h, const std::string& name) {
    GLint size = kMaxTextureSize;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    if (w <= size && h <= size) return false;
    Log::Error("Texture: '" + name + "' (" + std::to_string(w) + "x" + std::to_string(h) +
               ") is larger than this driver's " + std::to_string(size) + "; drawn white");
    return true;
}

} // namespace

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba, TextureOptions options) {
    if (!rgba || width <= 0 || height <= 0) return FromRowsBottomUp(width, height, nullptr, nullptr, options);
    const std::vector<uint8_t> flipped = FlipRows(rgba, width, height, BytesPerPixel(options.format));
    return FromRowsBottomUp(width, height, flipped.data(), rgba, options);
}

std::shared_ptr<Texture> Texture::FromRowsBottomUp(int width, int height, const uint8_t* bottomUp,
                                                   const uint8_t* topDown, TextureOptions options) {
    if (width <= 0 || height <= 0 || width > MaxTextureSize() || height > MaxTextureSize()) {
        Log::Error("Texture: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(Key{}, width, height, options);
    const size_t bytes = static_cast<size_t>(width) * height * tex->bytesPerPixel();
    if (options.keepPixels) {
        if (topDown)
            tex->m_pixels.assign(topDown, topDown + bytes);
        else if (bottomUp)
            tex->m_pixels = FlipRows(bottomUp, width, height, tex->bytesPerPixel());
        else
            tex->m_pixels.assign(bytes, 0);
    }
    tex->Upload(bottomUp);
    tex->ApplySampling();
    return tex;
}

bool Texture::Upload(const uint8_t* bottomUp) const {
    const int pixelBytes = bytesPerPixel();
    const size_t bytes = static_cast<size_t>(m_width) * m_height * pixelBytes;
    m_opaque = bottomUp != nullptr;
    for (size_t i = pixelBytes - 1; bottomUp && i < bytes && m_opaque; i += pixelBytes)
        m_opaque = bottomUp[i] == 255;
    if (!Renderer::ready()) {
        if (!m_source.empty()) return true; // decoded again from its file once there is a context
        m_uploadWaiting = true;
        if (!m_options.keepPixels) {
            if (bottomUp)
                m_waiting.assign(bottomUp, bottomUp + bytes);
            else
                m_waiting.assign(bytes, 0);
        }
        return true;
    }
    if (ExceedsDriverLimit(m_width, m_height, m_name)) return false;
    glGenTextures(1, &m_id);
    m_generation = Renderer::contextGeneration();
    glBindTexture(GL_TEXTURE_2D, m_id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool alpha8 = m_options.format == TextureFormat::Alpha8;
    const GLint internalFormat = alpha8 ? GL_R8 : GL_RGBA8;
    const GLenum format = alpha8 ? GL_RED : GL_RGBA;
    if (bottomUp) {
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, m_width, m_height, 0, format, GL_UNSIGNED_BYTE, bottomUp);
    } else {
        const std::vector<uint8_t> clear(bytes, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, m_width, m_height, 0, format, GL_UNSIGNED_BYTE, clear.data());
    }
    if (alpha8) {
        // Shaders read colour times alpha from every texture; the one channel becomes alpha under white.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    SetSampling();
    return true;
}

void Texture::UploadWaiting() const {
    m_uploadWaiting = false;
    std::vector<uint8_t> bottomUp =
        m_options.keepPixels ? FlipRows(m_pixels.data(), m_width, m_height, bytesPerPixel()) : std::move(m_waiting);
    m_waiting = {};
    // What the pixels were known to be when given (a region write since made them not opaque) stays.
    const bool opaque = m_opaque;
    // Made while a draw binds its textures: the unit being set up keeps what it had.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    Upload(bottomUp.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    m_opaque = opaque;
}

void Texture::MakeResident() const {
    if (m_uploadWaiting && Renderer::ready()) UploadWaiting();
    if (m_source.empty() || m_undecodable || !Renderer::ready()) return;
    if (m_id && m_generation == Renderer::contextGeneration()) return;
    m_id = 0; // an id of an older context is not ours to delete
    std::string reason;
    const std::optional<std::string> bytes = FileLayer::ReadRegularFile(m_source, reason);
    if (!bytes) Log::Error("Texture: cannot load '" + m_source + "': " + (reason.empty() ? "no such file" : reason));
    SurfacePtr rgba = bytes ? DecodeBottomUp(*bytes, m_source) : nullptr;
    if (rgba && (rgba->w != m_width || rgba->h != m_height)) {
        Log::Error("Texture: '" + m_source + "' decodes to " + std::to_string(rgba->w) + "x" + std::to_string(rgba->h) +
                   ", not the " + std::to_string(m_width) + "x" + std::to_string(m_height) + " its header gave");
        rgba.reset();
    }
    if (!rgba) {
        m_undecodable = true; // drawn white from now on
        return;
    }
    // Made while a draw binds its textures: the unit being set up keeps what it had.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    if (!Upload(static_cast<const uint8_t*>(rgba->pixels))) m_undecodable = true; // not tried on every draw
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

bool Texture::resident() const {
    return m_id && m_generation == Renderer::contextGeneration();
}

bool Texture::opaque() const {
    MakeResident();
    return m_opaque;
}

bool Texture::ReleasePixels() {
    if (m_source.empty()) return false;
    if (resident() && Renderer::ready()) glDeleteTextures(1, &m_id);
    m_id = 0;
    return true;
}

std::shared_ptr<Texture> Texture::AdoptGL(uint32_t glId, int width, int height, TextureOptions options) {
    auto tex = std::make_shared<Texture>(Key{}, width, height, options);
    tex->m_id = glId;
    tex->m_generation = Renderer::contextGeneration();
    tex->ApplySampling();
    return tex;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, TextureOptions options) {
    std::string reason;
    const std::optional<std::string> bytes = FileLayer::ReadRegularFile(path, reason);
    if (!bytes) {
        Log::Error("Texture: cannot load '" + path + "': " + (reason.empty() ? "no such file" : reason));
        return nullptr;
    }
    const std::optional<std::pair<uint32_t, uint32_t>> png = PngSize(*bytes);
    if (!png || options.keepPixels) return Decode(*bytes, path, options);
    const auto [width, height] = *png;
    const uint32_t largest = static_cast<uint32_t>(MaxTextureSize());
    if (width == 0 || height == 0 || width > largest || height > largest) {
        Log::Error("Texture: '" + path + "' has a bad size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    options.format = TextureFormat::Rgba8;
    auto tex = std::make_shared<Texture>(Key{}, static_cast<int>(width), static_cast<int>(height), options);
    tex->m_source = path;
    tex->m_name = path;
    return tex;
}

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes, const std::string& name, TextureOptions options) {
    options.format = TextureFormat::Rgba8; // pictures decode to RGBA
    SurfacePtr rgba = DecodeBottomUp(bytes, name);
    if (!rgba) return nullptr;
    std::shared_ptr<Texture> tex =
        FromRowsBottomUp(rgba->w, rgba->h, static_cast<const uint8_t*>(rgba->pixels), nullptr, options);
    if (tex) tex->m_name = name;
    return tex;
}

const std::shared_ptr<Texture>& Texture::White() {
    // Recreated when the GL context changes (tests boot and shut down the app many times).
    static std::shared_ptr<Texture> white;
    static uint64_t generation = 0;
    if (!white || generation != Renderer::contextGeneration()) {
        const uint8_t px[4] = {255, 255, 255, 255};
        white = FromPixels(1, 1, px, {FilterMode::Point, WrapMode::Repeat, true});
        generation = Renderer::contextGeneration();
    }
    return white;
}

uint32_t Texture::glId() const {
    MakeResident();
    return m_generation == Renderer::contextGeneration() ? m_id : 0;
}

Texture::~Texture() {
    // NOTE: ids are reused by a later context; deleting a stale one would free someone else's texture.
    if (m_id && Renderer::ready() && m_generation == Renderer::contextGeneration()) glDeleteTextures(1, &m_id);
}

void Texture::SetSampling() const {
    glBindTexture(GL_TEXTURE_2D, m_id);
    const GLint filter = m_options.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = m_options.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Texture::ApplySampling() {
    if (!resident() || !Renderer::ready()) return;
    SetSampling();
    ++m_contentVersion;
    Redraw::Mark();
}

void Texture::filter(FilterMode value) {
    if (value == m_options.filter) return;
    m_options.filter = value;
    ApplySampling();
}

void Texture::wrap(WrapMode value) {
    if (value == m_options.wrap) return;
    m_options.wrap = value;
    ApplySampling();
}

bool Texture::UpdateRegion(int x, int y, int w, int h, const uint8_t* rgba, RegionWrite write) {
    if (!rgba || w <= 0 || h <= 0) return false;
    MakeResident();
    // Clip the region to the texture, remembering where the source rows and columns start.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, m_width), y1 = std::min(y + h, m_height);
    if (x0 >= x1 || y0 >= y1) return false;
    const int cw = x1 - x0, ch = y1 - y0;
    const size_t pixelBytes = static_cast<size_t>(bytesPerPixel()), rowBytes = cw * pixelBytes;
    // The source row of each clipped row, top row first.
    const auto sourceRow = [&](int row) {
        return rgba + (static_cast<size_t>(y0 - y + row) * w + (x0 - x)) * pixelBytes;
    };
    if (!m_pixels.empty())
        for (int row = 0; row < ch; ++row)
            std::memcpy(m_pixels.data() + (static_cast<size_t>(y0 + row) * m_width + x0) * pixelBytes, sourceRow(row),
                        rowBytes);
    if (!m_waiting.empty()) // bottom row first
        for (int row = 0; row < ch; ++row)
            std::memcpy(m_waiting.data() + (static_cast<size_t>(m_height - 1 - (y0 + row)) * m_width + x0) * pixelBytes,
                        sourceRow(row), rowBytes);
    if (m_id && Renderer::ready() && m_generation == Renderer::contextGeneration()) {
        std::vector<uint8_t> bottomUp(rowBytes * ch);
        for (int row = 0; row < ch; ++row)
            std::memcpy(bottomUp.data() + (ch - 1 - row) * rowBytes, sourceRow(row), rowBytes);
        glBindTexture(GL_TEXTURE_2D, m_id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x0, m_height - y1, cw, ch,
                        m_options.format == TextureFormat::Alpha8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                        bottomUp.data());
    }
    if (write == RegionWrite::Replace) ++m_contentVersion;
    m_opaque = false;
    Redraw::Mark();
    return true;
}

Rect Texture::UvOfRegion(int x, int y, int w, int h) const {
    if (m_width <= 0 || m_height <= 0) return {};
    const float fw = static_cast<float>(m_width), fh = static_cast<float>(m_height);
    return {x / fw, (m_height - y - h) / fh, w / fw, h / fh};
}

Color Texture::GetPixel(int x, int y) const {
    if (m_pixels.empty() || x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::Clear();
    if (m_options.format == TextureFormat::Alpha8)
        return Color::White().WithAlpha(m_pixels[static_cast<size_t>(y) * m_width + x] / 255.0f);
    const uint8_t* p = m_pixels.data() + (static_cast<size_t>(y) * m_width + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

} // namespace engine
