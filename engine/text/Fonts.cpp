/*
 * Keeps one program-wide chain of open fonts and answers which of them draws a code point.
 * Primary, At and ForCodePoint each build the chain on demand, so callers need no setup call. A
 * code point is looked up in the remembered choices, then in the open fonts in order, then through
 * fontconfig, and the answer is kept until Reset. Reset destroys the fonts, so Font pointers and
 * chain indexes hold only while generation() stays the same. The state is unlocked globals, so
 * calls must not overlap across threads.
 */
#include "engine/text/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr char32_t kChineseProbe = 0x4f60; // 你

struct FontChain {
    bool built = false;
    std::vector<std::unique_ptr<Font>> fonts;
    std::unordered_map<char32_t, int> choice;      // code point → chain index, once looked up
    std::unordered_set<std::string> fallbackFiles; // "path#face" already in the chain
    bool warnedEmpty = false;
};

std::string s_override;
FontChain s_chain;
int s_generation = 0;

std::string FaceKey(const std::string& path, int face) {
    return path + "#" + std::to_string(face);
}

void AddFont(const std::string& path, int face) {
    if (static_cast<int>(s_chain.fonts.size()) >= Fonts::kMaxFonts) return;
    // The key is recorded before the file is opened, so a face that fails to open is not tried
    // again until Reset.
    if (!s_chain.fallbackFiles.insert(FaceKey(path, face)).second) return;
    if (std::unique_ptr<Font> font = Font::Open(path, face)) {
        Log::Info("Fonts: using '" + font->familyName() + "' (" + path + " face " + std::to_string(face) + ")");
        s_chain.fonts.push_back(std::move(font));
    }
}

void Build() {
    if (s_chain.built) return;
    // Set before the search, whatever it finds: with no font installed, later calls return at once
    // instead of asking fontconfig again.
    s_chain.built = true;
    if (!s_override.empty()) AddFont(s_override, 0);
    if (std::optional<FontFace> chinese = Fonts::FindSystemFont(":lang=zh-cn", kChineseProbe))
        AddFont(chinese->path, chinese->faceIndex);
    if (s_chain.fonts.empty() && !s_chain.warnedEmpty) {
        s_chain.warnedEmpty = true;
        Log::Error("Fonts: no font found (no override, and fontconfig knows no Chinese font); texts draw nothing");
    }
}

bool ReadFace(FcPattern* font, FontFace& out) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    // The string belongs to the pattern, so it is copied here, before the caller destroys the
    // pattern or its font set.
    out.path = reinterpret_cast<const char*>(file);
    // For example 0x20001 becomes face 1.
    out.faceIndex = index & 0xffff; // the high bits name instances of variable fonts
    return true;
}

bool HasChar(FcPattern* font, char32_t codePoint) {
    FcCharSet* charset = nullptr;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch && charset &&
           FcCharSetHasChar(charset, codePoint);
}

// Asks fontconfig for a face that has `codePoint` and adds it to the chain. The chain index, or -1.
int FindFallback(char32_t codePoint) {
    if (!FcInit()) return -1;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* charset = FcCharSetCreate();
    FcCharSetAddChar(charset, codePoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    int index = -1;
    FontFace face;
    // FcFontMatch returns the closest font even when that lacks the character, so its charset is
    // checked before the face is accepted.
    if (match && HasChar(match, codePoint) && ReadFace(match, face)) {
        const size_t before = s_chain.fonts.size();
        AddFont(face.path, face.faceIndex);
        // AddFont reports nothing, so growth of the chain is the sign of success. The index stays
        // -1 when the chain is full, the face was tried before, or it did not open.
        if (s_chain.fonts.size() > before) index = static_cast<int>(before);
    }
    if (match) FcPatternDestroy(match);
    FcCharSetDestroy(charset);
    FcPatternDestroy(pattern);
    return index;
}

} // namespace

std::optional<FontFace> Fonts::FindSystemFont(const std::string& patternText, char32_t mustHave) {
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternText.c_str()));
    if (!pattern) return std::nullopt;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off, so fonts that add no coverage over earlier ones stay in the list
    // and can still be picked for `mustHave`.
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    std::optional<FontFace> found;
    for (int i = 0; sorted && i < sorted->nfont && !found; ++i) {
        FontFace face;
        if (HasChar(sorted->fonts[i], mustHave) && ReadFace(sorted->fonts[i], face)) found = face;
    }
    if (sorted) FcFontSetDestroy(sorted);
    FcPatternDestroy(pattern);
    return found;
}

void Fonts::SetOverridePath(std::string path) {
    // Setting the same path again keeps the chain and the generation, so glyph caches are not
    // dropped for nothing.
    if (path == s_override) return;
    s_override = std::move(path);
    Reset();
}

const std::string& Fonts::overridePath() {
    return s_override;
}

Font* Fonts::Primary() {
    Build();
    return s_chain.fonts.empty() ? nullptr : s_chain.fonts.front().get();
}

Font* Fonts::At(int index) {
    Build();
    if (index < 0 || index >= static_cast<int>(s_chain.fonts.size())) return nullptr;
    return s_chain.fonts[static_cast<size_t>(index)].get();
}

int Fonts::ForCodePoint(char32_t codePoint) {
    Build();
    if (s_chain.fonts.empty()) return -1;
    if (auto it = s_chain.choice.find(codePoint); it != s_chain.choice.end()) return it->second;
    int chosen = -1;
    for (size_t i = 0; i < s_chain.fonts.size() && chosen < 0; ++i)
        if (s_chain.fonts[i]->HasGlyph(codePoint)) chosen = static_cast<int>(i);
    // May append to the chain; existing indexes stay valid because fonts are only added at the
    // end.
    if (chosen < 0) chosen = FindFallback(codePoint);
    if (chosen < 0) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(codePoint));
        Log::Warning(std::string("Fonts: no font has ") + hex + "; it is drawn as a missing-glyph box");
        chosen = 0;
    }
    // Misses are stored too, as 0, which is what keeps the warning and the fontconfig search from
    // repeating for each use.
    s_chain.choice.emplace(codePoint, chosen);
    return chosen;
}

int Fonts::generation() {
    return s_generation;
}

void Fonts::Reset() {
    s_chain = FontChain{};
    ++s_generation;
}

} // namespace engine
