#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Redraw.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };
// How a texture's pixels are stored. Alpha8 holds one byte a pixel and samples as white with that byte
// as alpha (glyph coverage), a quarter of what the same picture takes as Rgba8.
enum class TextureFormat { Rgba8, Alpha8 };

struct TextureOptions {
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
    // Keeps a CPU copy of the pixels (pixels()) for a reader such as the cursor or a test.
    bool keepPixels = false;
    TextureFormat format = TextureFormat::Rgba8;
};

// A 2-D picture on the GPU, RGBA8 unless its options say Alpha8. Shared by its users through
// std::shared_ptr (the asset cache, sprites, materials); the GL object is freed with the last owner.
//
// Coordinates: pixel rows are given top row first (as PNG files and SDL surfaces store them), and x, y
// of a region count from the top-left corner. Texture coordinates (uv) have (0, 0) at the bottom-left
// of the picture, as render targets have, so a quad's bottom-left corner samples uv (0, 0).
//
// A PNG picture loaded from a file (Load without keepPixels) is only measured when it loads: its pixels
// are read from the file and decoded when it is first drawn (glId, opaque), so a picture that is never
// drawn (a screen built and never shown) costs none. ReleasePixels gives them back (the resource cache
// does so for pictures no one holds any more); they are decoded again when next drawn.
//
// Without a GL context (logic-only runs, or a run whose context is made when first needed) a texture
// given its pixels keeps them on the CPU, region writes included, and its GL id is 0 (drawing it draws
// white). The first glId in a context uploads them, and then drops the CPU copy unless keepPixels.
class Texture {
    // Only the factories construct one (the key is private), so it is always owned by a shared_ptr.
    struct Key {
        explicit Key() = default;
    };

public:
    // A texture of `width` × `height` from `rgba` (width × height × 4 bytes, top row first; 1 byte a
    // pixel for Alpha8), or transparent black when `rgba` is null. Returns nullptr (logged) on a size of 0
    // or above 8192 on a side (decided alike with a GL context or without one; a driver that takes less
    // draws it white).
    [[nodiscard]] static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba,
                                                             TextureOptions options = {});
    // Loads a picture file (PNG, JPEG) through SDL2_image. Returns nullptr (logged) when it cannot be read
    // or decoded, or when a PNG's header gives a bad size. A PNG whose pixels turn out not to decode when
    // it is first drawn logs that once and draws white.
    [[nodiscard]] static std::shared_ptr<Texture> Load(const std::string& path, TextureOptions options = {});
    // Decodes a picture held in memory (PNG, JPEG), named `name` in logs. nullptr (logged) when it does not decode.
    [[nodiscard]] static std::shared_ptr<Texture> Decode(std::string_view bytes, const std::string& name,
                                                         TextureOptions options = {});
    // A 1 × 1 opaque white texture, shared.
    static const std::shared_ptr<Texture>& White();

    Texture(Key, int width, int height, TextureOptions options)
        : m_width(width), m_height(height), m_options(options) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    Vec2 size() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    // The GL texture, 0 without a context or when it belongs to a context that has since gone. A picture
    // loaded from a file is decoded on the first call in each context (and after ReleasePixels).
    uint32_t glId() const;
    // Whether the pixels are on the GPU now (a picture from a file: decoded, and not released since).
    bool resident() const;
    const std::string& name() const { return m_name; }
    void name(std::string value) { m_name = std::move(value); }
    FilterMode filter() const { return m_options.filter; }
    void filter(FilterMode value);
    WrapMode wrap() const { return m_options.wrap; }
    void wrap(WrapMode value);
    TextureFormat format() const { return m_options.format; }
    // Bytes of one pixel in the given rows: 4, or 1 for Alpha8.
    int bytesPerPixel() const { return m_options.format == TextureFormat::Alpha8 ? 1 : 4; }

    // What a region write does to pixels already drawn from the texture.
    enum class RegionWrite {
        Replace,    // may change pixels that draws sample (a new picture)
        IntoUnused, // fills space no draw samples yet, or writes the same pixels again (an atlas adding entries)
    };
    // Replaces the region at (x, y) (top-left corner, in pixels) of size w × h with `rgba` (w × h pixels
    // of bytesPerPixel(), top row first). A region outside the texture is clipped to it. Returns false when
    // nothing was written.
    bool UpdateRegion(int x, int y, int w, int h, const uint8_t* rgba, RegionWrite write = RegionWrite::Replace);
    // Whether every pixel is fully opaque (known for pictures given whole, decoding a picture from a file
    // as glId does; false after a region write).
    bool opaque() const;
    // Moves each time pixels that draws may sample change (a Replace write, a change of sampling): a draw
    // of the same texture at the same version looks the same.
    uint64_t contentVersion() const { return m_contentVersion; }
    // Marks the contents changed from outside (a camera rendered into it).
    void MarkContentChanged() { ++m_contentVersion; }
    // The uv rectangle of a pixel region given like UpdateRegion's (top-left corner, y down).
    Rect UvOfRegion(int x, int y, int w, int h) const;

    // The CPU copy (top row first) when the texture keeps one, else empty.
    const std::vector<uint8_t>& pixels() const { return m_pixels; }
    // The colour at (x, y) from the top-left of the CPU copy; transparent black when there is none.
    Color GetPixel(int x, int y) const;

    // For RenderTexture: wraps a GL texture it created. The texture takes ownership of `glId`.
    static std::shared_ptr<Texture> AdoptGL(uint32_t glId, int width, int height, TextureOptions options);

    // Frees the GL pixels of a picture loaded from a file; the next draw decodes it again. False, and
    // nothing freed, for any other texture (its pixels could not be made again).
    bool ReleasePixels();

private:
    // FromPixels with the rows bottom row first, as GL takes them; `topDown` (may be null) is the same
    // picture top row first, for the CPU copy.
    static std::shared_ptr<Texture> FromRowsBottomUp(int width, int height, const uint8_t* bottomUp,
                                                     const uint8_t* topDown, TextureOptions options);
    // Creates the GL texture from `bottomUp` (null: transparent black) and finds whether it is opaque.
    // Without a context the pixels wait on the CPU for UploadWaiting. False (logged) when the driver
    // takes no texture that large.
    bool Upload(const uint8_t* bottomUp) const;
    // Uploads pixels given before there was a context, once there is one.
    void UploadWaiting() const;
    // Decodes a picture from its file when it is not on the GPU of the current context.
    void MakeResident() const;
    void SetSampling() const;
    void ApplySampling();

    int m_width = 0;
    int m_height = 0;
    TextureOptions m_options;
    // NOTE: a picture from a file makes itself resident inside const reads (glId, opaque), so what
    // uploading sets is mutable.
    mutable uint32_t m_id = 0;
    mutable uint64_t m_generation = 0; // the GL context m_id belongs to
    mutable bool m_opaque = false;
    mutable bool m_undecodable = false; // the file did not decode on first draw: drawn white, not tried again
    std::string m_source;               // the file a picture is decoded from; empty when given its pixels
    std::string m_name;
    std::vector<uint8_t> m_pixels;
    // Given before there was a GL context and not uploaded yet: the pixels are in m_pixels (keepPixels)
    // or, bottom row first, in m_waiting.
    mutable bool m_uploadWaiting = false;
    mutable std::vector<uint8_t> m_waiting;
    uint64_t m_contentVersion = Redraw::FreshVersion();
};

} // namespace engine
