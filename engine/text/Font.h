#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/storage/FileLayer.h"
#include "engine/text/TextSettings.h"

struct _TTF_Font;

namespace engine {

// Sizes of a font's lines at one pixel size: ascent above the baseline, descent below it (positive), and
// the distance from one baseline to the next.
struct FontLineMetrics {
    float ascent = 0;
    float descent = 0;
    float lineHeight = 0;
};

// A glyph rasterised to coverage: one byte per pixel, top row first, cropped to its ink. `left` and
// `top` place the bitmap's top-left corner relative to the pen on the baseline (x right, y up).
struct GlyphBitmap {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

// One face of a font file (a .ttf, or one face of a .ttc collection) through SDL2_ttf, opened once and
// set to each pixel size and style it is asked for (a face per size would hold its own copy of the
// face's tables). Bold and italic are drawn by the rasteriser's emboldening and slant, so one regular
// face serves all four styles.
class Font {
    // Only Open constructs one.
    struct Key {
        explicit Key() = default;
    };

public:
    // Opens face `faceIndex` of `path`. nullptr (logged) when the file cannot be read as a font.
    [[nodiscard]] static std::unique_ptr<Font> Open(const std::string& path, int faceIndex);
    Font(Key, std::string path, int faceIndex) : m_path(std::move(path)), m_faceIndex(faceIndex) {}
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return m_path; }
    int faceIndex() const { return m_faceIndex; }
    const std::string& familyName() const { return m_family; }

    bool HasGlyph(char32_t codePoint);
    FontLineMetrics LineMetrics(int pixelSize, FontStyle style);
    // The pen advance of a glyph, or 0 when the face cannot size it.
    int Advance(char32_t codePoint, int pixelSize, FontStyle style);
    // Rasterises one glyph. False when the rasteriser fails; a glyph without ink (a space) gives true
    // and an empty bitmap.
    [[nodiscard]] bool Rasterise(char32_t codePoint, int pixelSize, FontStyle style, GlyphBitmap& out);

private:
    // The face set to a size and style, opened on first use; nullptr when that fails. Valid until the
    // next call.
    _TTF_Font* At(int pixelSize, FontStyle style);
    bool OpenFace(int pixelSize);

    struct Closer {
        void operator()(_TTF_Font* font) const;
    };
    std::string m_path;
    int m_faceIndex = 0;
    std::string m_family;
    // The file, mapped on first use; the face reads from it, so it is declared first and outlives it.
    std::unique_ptr<FileLayer::MappedFile> m_file;
    std::unique_ptr<_TTF_Font, Closer> m_face;
    int m_faceSize = -1;
    FontStyle m_faceStyle = FontStyle::Normal;
    bool m_unreadable = false; // the file could not be read or opened as a font: not tried again
};

} // namespace engine
