#include "devtools/Placeholders.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "engine/assets/Paths.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/storage/FileLayer.h"
#include "proto/DataRecords.pb.h"

namespace game {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Used both for the number of frames and in the WAV header, so pitch and length stay right if it
// changes.
constexpr int kSampleRate = 22050;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
// Closing a font needs the font library still running, so every FontPtr must be gone before
// TTF_Quit.
struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

// A stable small hash, so a name always gets the same colour and tone.
uint32_t Hash(const std::string& s) {
    // This is 32-bit FNV-1a. The multiplication is meant to wrap, and reading unsigned bytes keeps
    // UTF-8 names from being sign-extended.
    uint32_t h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

struct Rgb {
    float r, g, b;
};

// Takes one hash byte per channel and maps 0..255 to 0.25..0.75. That leaves room for Paint to
// darken or brighten the colour: its largest factor, 1.2, reaches 0.9 at most.
Rgb ColourOf(const std::string& name) {
    const uint32_t h = Hash(name);
    return {0.25f + 0.5f * ((h & 0xFF) / 255.0f), 0.25f + 0.5f * (((h >> 8) & 0xFF) / 255.0f),
            0.25f + 0.5f * (((h >> 16) & 0xFF) / 255.0f)};
}

// The clamp comes before the conversion to a byte, so a scale that pushes a channel past 1 gives
// 255 instead of wrapping. Alpha is set to fully opaque.
uint32_t Pack(const SDL_PixelFormat* format, Rgb c, float scale = 1.0f) {
    auto byte = [&](float v) { return static_cast<Uint8>(std::clamp(v * scale, 0.0f, 1.0f) * 255.0f); };
    return SDL_MapRGBA(format, byte(c.r), byte(c.g), byte(c.b), 255);
}

// A head and shoulders, dark against the backdrop.
bool InSilhouette(int x, int y, int w, int h) {
    // Proportions follow the picture's size. At 560 × 880 the head is a circle of radius 95 around
    // (280, 264).
    const float cx = w * 0.5f, headY = h * 0.3f, headR = w * 0.17f;
    const float dx = x - cx, dy = y - headY;
    if (dx * dx + dy * dy <= headR * headR) return true;
    const float top = h * 0.46f;
    if (y < top) return false;
    // The shoulders start at 46% of the height and widen until halfway to the bottom, then run
    // straight down. At 560 × 880 the half width grows from 112 at y 405 to about 235 at y 642.
    const float t = (y - top) / (h - top);
    const float half = w * (0.2f + 0.22f * std::min(1.0f, t * 2.0f));
    return std::fabs(dx) <= half;
}

void Paint(SDL_Surface& s, const Placeholders::Picture& picture) {
    const Rgb base = ColourOf(picture.path);
    auto* pixels = static_cast<uint32_t*>(s.pixels);
    // A row may be padded, so rows are stepped by pitch, not by width. Dividing by 4 relies on the
    // 32-bit surface WritePng creates.
    const int stride = s.pitch / 4;
    for (int y = 0; y < s.h; ++y) {
        // Runs from 0 at the top row to 1 at the bottom. The max avoids a division by zero for a
        // picture one row high.
        const float t = static_cast<float>(y) / std::max(1, s.h - 1);
        for (int x = 0; x < s.w; ++x) {
            float scale = 1.0f;
            switch (picture.kind) {
            case Placeholders::Picture::Kind::Background:
                // Fades from 1.1 at the top to 0.3 at the bottom.
                scale = 1.1f - 0.8f * t;
                break;
            case Placeholders::Picture::Kind::Character:
                scale = InSilhouette(x, y, s.w, s.h) ? 0.3f : 1.2f;
                break;
            case Placeholders::Picture::Kind::Piece: {
                // The frame is 3 pixels wide on each side, so even the smallest template picture,
                // 8 × 8, keeps a 2 × 2 middle.
                const bool border = x < 3 || y < 3 || x >= s.w - 3 || y >= s.h - 3;
                scale = border ? 0.5f : 1.0f;
                break;
            }
            }
            pixels[y * stride + x] = Pack(s.format, base, scale);
        }
    }
}

// Does nothing without a font, so pictures are still written, only unlabelled, when no font could
// be opened.
void DrawLabel(SDL_Surface& s, TTF_Font* font, const std::string& label, float yFraction) {
    if (!font || label.empty()) return;
    SurfacePtr text(TTF_RenderUTF8_Blended_Wrapped(font, label.c_str(), SDL_Color{255, 255, 255, 255},
                                                   static_cast<Uint32>(s.w - 16)));
    if (!text) return;
    // yFraction gives the height of the text's centre, not its top. Text larger than the picture
    // is clipped by the blit.
    SDL_Rect at{(s.w - text->w) / 2, static_cast<int>(s.h * yFraction) - text->h / 2, text->w, text->h};
    SDL_BlitSurface(text.get(), nullptr, &s, &at);
}

// Blending the label in rounds the backdrop's alpha down to 254 at its glyphs' edges. Every placeholder
// stands for a picture without transparency, and an opaque picture is drawn without blending.
void MakeOpaque(SDL_Surface& s) {
    // Setting the alpha bits with OR leaves the colour bits as they are.
    auto* pixels = static_cast<uint32_t*>(s.pixels);
    const int stride = s.pitch / 4;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            pixels[y * stride + x] |= s.format->Amask;
}

// Asks fontconfig for the closest match to simplified Chinese and returns its file, or an empty
// string on failure. faceIndex tells which face to open, since one font file can hold several; it
// stays 0 when the match names none.
std::string FindCjkFont(int& faceIndex) {
    faceIndex = 0;
    if (!FcInit()) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
    if (!pattern) return {};
    // Both substitutions must run before the match, as they fill in the configured rules and the
    // defaults it compares with.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return {};
    std::string file;
    FcChar8* path = nullptr;
    // The path belongs to the match, so it is copied before the match is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<const char*>(path);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) faceIndex = index;
    FcPatternDestroy(match);
    return file;
}

bool WritePng(const Placeholders::Picture& picture, const std::string& path, TTF_Font* font) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_ABGR8888));
    if (!surface) return false;
    Paint(*surface, picture);
    // The label goes on after the backdrop and before MakeOpaque, which repairs the alpha the
    // blending changes. On a character it sits low, at 85% of the height, to keep the head clear.
    DrawLabel(*surface, font, picture.label, picture.kind == Placeholders::Picture::Kind::Character ? 0.85f : 0.5f);
    MakeOpaque(*surface);
    std::error_code ec;
    // A failure here is not reported by itself; the save below then fails and returns false.
    fs::create_directories(fs::path(path).parent_path(), ec);
    return IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

// Picture references in a template: every string "UITexture/..." with the size of its object, if given.
void ScanTemplate(const json& node, std::vector<Placeholders::Picture>& out) {
    if (node.is_array()) {
        for (const json& child : node)
            ScanTemplate(child, out);
        return;
    }
    if (!node.is_object()) return;
    // The size used when the object gives none. It is not inherited: a child object without a size
    // gets 256 × 256, whatever its parent has.
    int width = 256, height = 256;
    // When both keys are present, "sizeDelta" is read last and wins.
    for (const char* key : {"size", "sizeDelta"}) {
        auto it = node.find(key);
        if (it != node.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
            // Keeps sizes drawable: [0, 40] becomes 8 × 40.
            width = std::clamp(static_cast<int>((*it)[0].get<double>()), 8, 4096);
            height = std::clamp(static_cast<int>((*it)[1].get<double>()), 8, 4096);
        }
    }
    const auto addPicture = [&](const std::string& s) {
        // rfind at position 0 tests for the prefix alone, without searching the rest of the
        // string.
        if (s.rfind("UITexture/", 0) != 0) return;
        Placeholders::Picture p;
        // References with and without the extension end up as the same path, so CollectPictures
        // can see them as duplicates.
        p.path = s.ends_with(".png") ? s : s + ".png";
        p.width = width;
        p.height = height;
        p.label = fs::path(s).stem().string();
        out.push_back(std::move(p));
    };
    for (const auto& [key, value] : node.items()) {
        if (value.is_string()) {
            addPicture(value.get<std::string>());
            continue;
        }
        // A list of picture paths (a component's sprite list) takes the size of its object too.
        if (value.is_array())
            for (const json& item : value)
                if (item.is_string()) addPicture(item.get<std::string>());
        // The strings of a list were taken above with this object's size. The recursion ignores
        // bare strings, so they are not added twice, and objects inside the list use their own
        // size.
        ScanTemplate(value, out);
    }
}

} // namespace

// The order of collection matters, because the first entry for a path is the one kept. Tables come
// before templates, so a background stays 1920 × 1080 even if a template shows it in a small box.
std::vector<Placeholders::Picture> Placeholders::CollectPictures(const std::string& contentDir,
                                                                 const DataTool::Content& content) {
    std::vector<Picture> pictures;
    for (const data::TEXBackGround& bg : content.Fixed<data::TEXBackGround>())
        pictures.push_back({"UITexture/ChatBackGround/" + bg.texname() + ".png", 1920, 1080,
                            bg.texname() + "\n" + bg.content(), Picture::Kind::Background});
    for (const data::TEXDialogItem& item : content.Fixed<data::TEXDialogItem>())
        pictures.push_back({"UITexture/Dialog/Free/" + item.texname() + ".png", 800, 600,
                            item.texname() + "\n" + item.title(), Picture::Kind::Piece});
    std::error_code ec;
    std::map<std::string, std::string> owners; // expression table -> character name
    for (const data::Characters& c : content.Fixed<data::Characters>())
        owners[c.expressiondataname()] = c.name();
    // An expression with an animated template of its name has no picture: the stage plays the template.
    const std::string expressions = "UITexture/CharExpressions/Expressions/";
    // A table that no character names yields an empty owner, which leaves only the title in the
    // label.
    for (const auto& [table, rows] : content.All<data::CharactersExpression>())
        for (const data::CharactersExpression& e : rows)
            if (!fs::exists(contentDir + "/" + expressions + e.spritename() + ".json", ec))
                pictures.push_back({expressions + e.spritename() + ".png", 560, 880, owners[table] + "\n" + e.title(),
                                    Picture::Kind::Character});
    // The faces the check screens load by character id, and their stamps.
    for (const data::Characters& c : content.Fixed<data::Characters>()) {
        const std::string id = std::to_string(c.id());
        pictures.push_back(
            {"UITexture/CharExpressions/SkillJudge/" + id + ".png", 360, 360, c.name(), Picture::Kind::Piece});
        pictures.push_back({"UITexture/CharExpressions/SanCheckFace/" + id + ".png", 300, 300, c.name() + "\nSAN",
                            Picture::Kind::Piece});
    }
    for (const auto& [name, label] : {std::pair{"Stamp_BigSuccess", "大成功"}, std::pair{"Stamp_Success", "成功"},
                                      std::pair{"Stamp_Failed", "失败"}})
        pictures.push_back({std::string("UITexture/Choise/") + name + ".png", 360, 180, label, Picture::Kind::Piece});
    // The picture the stage shows for an expression its tables do not know.
    pictures.push_back({expressions + "201-2.png", 560, 880, "?", Picture::Kind::Character});
    // With the error code, a folder that cannot be opened gives the end iterator and the loop is
    // skipped; nothing is thrown.
    for (auto it = fs::recursive_directory_iterator(contentDir, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path rel = fs::relative(it->path(), contentDir, ec);
        // Only the first folder below the content root is compared, so Sound/BGM.json is skipped
        // while a "data" folder deeper down is still scanned.
        const std::string top = rel.begin() == rel.end() ? "" : rel.begin()->string();
        if (top == "data" || top == "Sound" || !it->is_regular_file() || it->path().extension() != ".json") continue;
        std::ifstream in(it->path());
        std::stringstream text;
        text << in.rdbuf();
        json doc = engine::ParseJson(text.str());
        // A file that does not parse is passed over here and adds nothing to the failure count.
        if (!doc.is_discarded()) ScanTemplate(doc, pictures);
    }
    // One picture per path: the first reference decides its size.
    std::set<std::string> seen;
    std::vector<Picture> unique;
    // These paths come from content text and are later appended to the output folder, so those
    // SafeRelativePath refuses are left out. The set keeps its own copy of the path, which is why
    // the picture can be moved afterwards.
    for (Picture& p : pictures)
        if (engine::Paths::SafeRelativePath(p.path) && seen.insert(p.path).second) unique.push_back(std::move(p));
    return unique;
}

// Problems in the sheets are appended to errors for the caller to report. Two cues may name the
// same file; both are listed, and Generate writes the file for the first one.
std::vector<Placeholders::Sound> Placeholders::CollectSounds(const std::string& contentDir,
                                                             std::vector<std::string>& errors) {
    std::vector<Sound> sounds;
    for (const char* sheet : {"BGM", "SFX"}) {
        std::map<std::string, DataTool::Cue> cues;
        DataTool::ReadCueSheet(contentDir + "/Sound/" + sheet + ".json", cues, errors);
        for (const auto& [name, cue] : cues)
            sounds.push_back({cue.file, name, std::string(sheet) == "BGM"});
    }
    return sounds;
}

// Returns the complete file as bytes: a 44-byte header followed by 16-bit mono samples. Music gets
// a 4-second loop, anything else a short fading beep.
std::string Placeholders::MakeWav(const Sound& sound) {
    const uint32_t h = Hash(sound.cue);
    const double seconds = sound.music ? 4.0 : 0.25;
    // Music has 88200 frames; an effect has 5512, the half frame being cut off.
    const int frames = static_cast<int>(kSampleRate * seconds);
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    if (sound.music) {
        // A soft chord; every frequency is a whole number of cycles per loop, so the end meets the start.
        const int root = 110 + static_cast<int>(h % 120);
        // Integer division keeps each partial at a whole number of hertz. A root of 110 gives 110,
        // 137 and 165, which make 440, 548 and 660 cycles in 4 seconds.
        const int partials[3] = {root, root * 5 / 4, root * 3 / 2};
        for (int i = 0; i < frames; ++i) {
            double v = 0;
            for (int f : partials)
                v += std::sin(2.0 * M_PI * (f * seconds) * i / frames);
            // The volume moves between 0.5 and 1 exactly once per loop, so it also meets itself at
            // the seam. The sum is divided by the three partials, so samples stay within ±9000.
            const double swell = 0.75 + 0.25 * std::sin(2.0 * M_PI * i / frames);
            samples[static_cast<size_t>(i)] = static_cast<int16_t>(v / 3.0 * swell * 9000.0);
        }
    } else {
        // A pitch from 300 to 1199 Hz, picked by the cue's name.
        const double f = 300.0 + (h % 900);
        for (int i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // The decay brings the beep to about 3% of its volume after 0.25 seconds, so it ends
            // without a sharp cut.
            const double envelope = std::exp(-t * 14.0);
            samples[static_cast<size_t>(i)] = static_cast<int16_t>(std::sin(2.0 * M_PI * f * t) * envelope * 12000.0);
        }
    }
    std::string out;
    // WAV numbers are little-endian. Shifting the bytes out one by one gives that order on any
    // machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        for (int i = 0; i < 2; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out += "RIFF";
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's header make 36, plus the samples.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kSampleRate);
    // Bytes per second, then bytes per frame and bits per sample. All three follow from 16-bit
    // mono and must change together with it.
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (int16_t s : samples)
        u16(static_cast<uint16_t>(s));
    return out;
}

// The colour stays black; only alpha varies, falling from 252 in column 0 to 0 in column 99. The
// 99 in the formula is the last column, so it is tied to a size of 100.
std::vector<uint8_t> Placeholders::GradientPixels() {
    std::vector<uint8_t> px(static_cast<size_t>(kGradientSize) * kGradientSize * 4, 0);
    for (int y = 0; y < kGradientSize; ++y)
        for (int x = 0; x < kGradientSize; ++x)
            px[(static_cast<size_t>(y) * kGradientSize + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround((99 - x) * 0.01 * 255.0));
    return px;
}

bool Placeholders::WriteGradient(const std::string& path) {
    std::vector<uint8_t> px = GradientPixels();
    // The surface uses px directly without copying it, so px must live until the picture is saved.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kGradientSize, kGradientSize, 32,
                                                          kGradientSize * 4, SDL_PIXELFORMAT_ABGR8888));
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

// Returns the number of failures, 0 meaning full success, and sets written to the number of files
// created. Existing files are left alone, so a placeholder must be deleted before it can be made
// anew.
int Placeholders::Generate(const std::string& contentDir, const std::string& outDir, int& written) {
    written = 0;
    std::vector<std::string> errors;
    DataTool::Content content;
    DataTool::LoadContent(contentDir, content, errors);
    // Collected before the loop below so that cue sheet errors are logged and counted along with
    // those from the tables.
    std::vector<Sound> sounds = CollectSounds(contentDir, errors);
    for (const std::string& e : errors)
        engine::Log::Error("placeholders: " + e);
    int failures = static_cast<int>(errors.size());
    auto needed = [&](const std::string& rel) {
        std::error_code ec;
        return !fs::exists(fs::path(contentDir) / rel, ec) && !fs::exists(fs::path(outDir) / rel, ec);
    };

    std::vector<Picture> pictures = CollectPictures(contentDir, content);
    // The font search and the font library are started only if at least one picture is missing.
    bool anyPicture = false;
    for (const Picture& p : pictures)
        anyPicture = anyPicture || needed(p.path);
    if (anyPicture) {
        if (TTF_Init() != 0) engine::Log::Warning("placeholders: no font renderer; pictures are unlabelled");
        int face = 0;
        const std::string fontFile = FindCjkFont(face);
        if (fontFile.empty()) engine::Log::Warning("placeholders: no CJK font found; pictures are unlabelled");
        std::map<int, FontPtr> fonts; // by point size
        auto font = [&](int size) -> TTF_Font* {
            if (fontFile.empty()) return nullptr;
            // The reference lets the opened font stay in the map for later pictures of that size.
            // If opening fails, the entry stays null and the next request tries again.
            FontPtr& f = fonts[size];
            if (!f) {
                f.reset(TTF_OpenFontIndex(fontFile.c_str(), size, face));
                if (f) TTF_SetFontWrappedAlign(f.get(), TTF_WRAPPED_ALIGN_CENTER);
            }
            return f.get();
        };
        for (const Picture& p : pictures) {
            if (!needed(p.path)) continue;
            // Other pictures get a twelfth of their height, kept within 12 to 48: 180 gives 15,
            // 360 gives 30, and 880 would give 73 but is held at 48.
            const int size = p.kind == Picture::Kind::Background ? 72 : std::clamp(p.height / 12, 12, 48);
            if (WritePng(p, outDir + "/" + p.path, font(size))) {
                ++written;
            } else {
                engine::Log::Error("placeholders: cannot write " + outDir + "/" + p.path + ": " + IMG_GetError());
                ++failures;
            }
        }
        // The fonts must be closed while the library is still up, so the map is emptied before
        // TTF_Quit.
        fonts.clear();
        TTF_Quit();
    }
    for (const Sound& s : sounds) {
        // Checked again for each sound, so a file just written for an earlier cue is not written
        // twice.
        if (!needed(s.path)) continue;
        std::error_code ec;
        fs::create_directories(fs::path(outDir + "/" + s.path).parent_path(), ec);
        if (engine::FileLayer::Posix().WriteAtomically(outDir + "/" + s.path, MakeWav(s))) {
            ++written;
        } else {
            ++failures;
        }
    }
    return failures;
}

} // namespace game
