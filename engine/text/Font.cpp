/*
 * Opens one face of a font file and answers glyph queries from it: presence, line metrics,
 * advances and coverage bitmaps. Every query goes through At, which opens the face if needed and
 * switches it to the wanted size and style. That one face is shared mutable state, so a query must
 * fetch it through At rather than rely on what an earlier call left set.
 */
#include "engine/text/Font.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/FileLayer.h"

namespace engine {

namespace {

// Used where the size does not affect the answer: checking that the file opens, its family name
// and which glyphs it has.
constexpr int kProbeSize = 16;
constexpr int kMaxPixelSize = 1000;

// A failed start is not remembered, so the next call tries again.
bool EnsureTtf() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() == 0) return true;
    Log::Error(std::string("Font: cannot start SDL_ttf: ") + TTF_GetError());
    return false;
}

int TtfStyle(FontStyle style) {
    return (HasStyle(style, FontStyle::Bold) ? TTF_STYLE_BOLD : 0) |
           (HasStyle(style, FontStyle::Italic) ? TTF_STYLE_ITALIC : 0);
}

} // namespace

void Font::Closer::operator()(_TTF_Font* font) const {
    // Once SDL_ttf has shut down, its faces can no longer be closed, so a Font that outlives it
    // skips the call.
    if (font && TTF_WasInit() > 0) TTF_CloseFont(font);
}

std::unique_ptr<Font> Font::Open(const std::string& path, int faceIndex) {
    if (!EnsureTtf()) return nullptr;
    auto font = std::make_unique<Font>(Key(), path, std::max(0, faceIndex));
    // Opening the face here makes a bad file fail in Open instead of at the first glyph drawn.
    _TTF_Font* probe = font->At(kProbeSize, FontStyle::Normal);
    if (!probe) return nullptr;
    if (const char* family = TTF_FontFaceFamilyName(probe)) font->m_family = family;
    return font;
}

Font::~Font() = default;

// Sizes are clamped to 1..1000, so a request for 0 gives a 1 pixel face. Size and style are
// applied only when they differ from those recorded, which spares repeated queries the work.
_TTF_Font* Font::At(int pixelSize, FontStyle style) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (!m_face && !OpenFace(pixelSize)) return nullptr;
    if (pixelSize != m_faceSize) {
        if (TTF_SetFontSize(m_face.get(), pixelSize) != 0) {
            Log::Error("Font: '" + m_path + "' cannot be sized " + std::to_string(pixelSize) + ": " + TTF_GetError());
            // No clamped size equals -1, so the next call sets the size again whatever it asks
            // for.
            m_faceSize = -1;
            return nullptr;
        }
        m_faceSize = pixelSize;
    }
    if (style != m_faceStyle) {
        TTF_SetFontStyle(m_face.get(), TtfStyle(style));
        m_faceStyle = style;
    }
    return m_face.get();
}

bool Font::OpenFace(int pixelSize) {
    // A failed file is logged once; later queries fail quietly here.
    if (m_unreadable) return false;
    // Mapped through the file layer (no FIFO blocks it, a size cap): a font collection is large, and
    // only the parts of it the glyphs drawn need are ever read.
    std::string reason;
    m_file = FileLayer::MapRegularFile(m_path, reason);
    if (!m_file || m_file->size() == 0) {
        Log::Error("Font: cannot read '" + m_path + "': " + (reason.empty() ? "no such file" : reason));
        m_unreadable = true;
        return false;
    }
    // The 1 hands the stream to SDL_ttf to close. The stream does not own the mapped bytes, so
    // m_file must stay mapped while the face is open.
    _TTF_Font* font = TTF_OpenFontIndexRW(SDL_RWFromConstMem(m_file->data(), static_cast<int>(m_file->size())), 1,
                                          pixelSize, m_faceIndex);
    if (!font) {
        Log::Error("Font: cannot open '" + m_path + "' face " + std::to_string(m_faceIndex) + ": " + TTF_GetError());
        m_unreadable = true;
        return false;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    m_face.reset(font);
    m_faceSize = pixelSize;
    // A new face starts in the normal style; recording that lets At apply bold or italic right
    // after opening.
    m_faceStyle = FontStyle::Normal;
    return true;
}

bool Font::HasGlyph(char32_t codePoint) {
    _TTF_Font* font = At(kProbeSize, FontStyle::Normal);
    return font && TTF_GlyphIsProvided32(font, codePoint) != 0;
}

FontLineMetrics Font::LineMetrics(int pixelSize, FontStyle style) {
    _TTF_Font* font = At(pixelSize, style);
    if (!font) return {};
    // SDL_ttf reports descent as negative below the baseline, so -4 becomes 4 here.
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

int Font::Advance(char32_t codePoint, int pixelSize, FontStyle style) {
    _TTF_Font* font = At(pixelSize, style);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (!font || TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return 0;
    return advance;
}

// Renders the glyph in white, so its alpha is the coverage, then finds the box around the non-zero
// alpha and copies only that. The advance is filled in before rendering, so a glyph without ink
// still moves the pen.
bool Font::Rasterise(char32_t codePoint, int pixelSize, FontStyle style, GlyphBitmap& out) {
    out = {};
    _TTF_Font* font = At(pixelSize, style);
    if (!font) return false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &out.advance) != 0) return false;
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    if (!surface) return true; // nothing to draw (a space renders no surface on some versions)
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!converted) return false;
        surface = converted;
    }
    // The surface is one line tall with the baseline at the font's ascent; its left edge is the pen
    // position moved left by the glyph's negative bearing, if any.
    const int originX = std::min(0, minX);
    const int ascent = TTF_FontAscent(font);
    SDL_LockSurface(surface);
    // The box starts inside out, so x1 stays below x0 when no pixel has ink and the bitmap is left
    // empty.
    int x0 = surface->w, x1 = -1, y0 = surface->h, y1 = -1;
    const auto alphaAt = [surface](int x, int y) -> uint8_t {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> 24); // ARGB8888
    };
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alphaAt(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    if (x1 >= x0) {
        // With ascent 12, ink in rows 3 to 11 and columns 2 to 6, and no negative bearing, left is
        // 2, top is 9, and the bitmap is 5 wide and 9 high.
        out.left = originX + x0;
        out.top = ascent - y0;
        out.width = x1 - x0 + 1;
        out.height = y1 - y0 + 1;
        out.coverage.resize(static_cast<size_t>(out.width) * out.height);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.coverage[static_cast<size_t>(y) * out.width + x] = alphaAt(x0 + x, y0 + y);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

} // namespace engine
