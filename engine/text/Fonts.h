#pragma once
#include <optional>
#include <string>

#include "engine/text/Font.h"

namespace engine {

// A font file and the face inside it (the index of a .ttc collection).
struct FontFace {
    std::string path;
    int faceIndex = 0;
};

// The fonts texts are drawn with, found once and shared.
// - The chain, first to last: the override font (SetOverridePath: the --font option or a setting) when it
//   opens; the system's Simplified Chinese font (fontconfig ":lang=zh-cn", the first match that has 你);
//   then fallback faces that fontconfig finds for code points the others lack, added on first need.
// - ForCodePoint gives the first font of the chain that has the glyph. When no font has it, the miss is
//   logged once per code point and the primary font is used, which draws its missing-glyph box.
// - With no font at all (no override, nothing found) Primary() is nullptr and texts draw nothing; that is
//   logged once.
// - Changing the override rebuilds the chain and bumps generation(), so glyph caches know to forget.
class Fonts {
public:
    static constexpr int kMaxFonts = 8;

    static void SetOverridePath(std::string path); // an empty path removes the override
    static const std::string& overridePath();
    static Font* Primary();
    // Index in the chain of the font to draw `codePoint` with, or -1 when there is no font at all.
    static int ForCodePoint(char32_t codePoint);
    // The font at a chain index, or nullptr.
    static Font* At(int index);
    static int generation();
    // Forgets the chain (fonts are found again on next use); the override stays.
    static void Reset();

    // The first face fontconfig lists for `pattern` (e.g. ":lang=zh-cn") that has `mustHave`.
    [[nodiscard]] static std::optional<FontFace> FindSystemFont(const std::string& pattern, char32_t mustHave);
};

} // namespace engine
