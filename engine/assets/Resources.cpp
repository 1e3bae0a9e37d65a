/*
 * Loads pictures, templates, JSON, text, bytes and font paths from the install folder and
 * remembers each answer, failures included. A loader hands Cached its own map, a kind for the log
 * and a function that turns a checked path into a value or a reason; Cached does the path check,
 * the single load and the error report. Sprites are built on LoadTexture, so several can share one
 * texture, which ReleaseUnusedPictures takes into account when it counts holders. The caches are
 * plain static state without a lock, so calls must not overlap between threads.
 */
#include "engine/assets/Resources.h"

#include "engine/core/JsonText.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <system_error>

#include "engine/anim/AnimationClip.h"
#include "engine/assets/AnimationClipReader.h"
#include "engine/assets/Paths.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateFields.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/storage/FileLayer.h"

namespace engine {
namespace {

using json = nlohmann::json;

// One cached answer: the resource, or the reason there is none.
template <typename T> struct Entry {
    std::shared_ptr<T> value;
    // Never empty in a cached entry whose value is null, since Cached fills in a general text if
    // the loader gave none.
    std::string reason;
};
// The transparent comparator lets find take a string_view, so a cache hit builds no std::string.
template <typename T> using Cache = std::map<std::string, Entry<T>, std::less<>>;

// One map for each kind, so the same path can name a texture and a template without a clash. Plain
// JSON and cue sheets are kept apart because the same file can be valid as one and refused as the
// other.
struct Caches {
    Cache<Texture> textures;
    Cache<Sprite> sprites;
    Cache<const Template> templates;
    Cache<const json> jsonFiles;
    Cache<const json> cueSheets;
    Cache<const AnimationClip> clips;
    Cache<const std::string> texts;
    Cache<const std::vector<uint8_t>> bytes;
    Cache<const std::string> fonts;
};

Caches& AllCaches() {
    static Caches caches;
    return caches;
}

// Goes up for file checks, reads and texture loads, and stays put when the cache answers.
int g_diskAccesses = 0;

// The install path of a resource path plus extension. The resource path has been checked already.
std::string FullPath(const std::string& path, const char* extension) {
    return Paths::installDir() + "/" + path + extension;
}

bool FileExists(const std::string& full) {
    ++g_diskAccesses;
    // With an error code the query does not throw; a failed one simply counts as no file.
    std::error_code ec;
    return std::filesystem::is_regular_file(full, ec);
}

bool ReadFile(const std::string& full, std::string& out, std::string& reason) {
    ++g_diskAccesses;
    std::optional<std::string> bytes = FileLayer::ReadRegularFile(full, reason);
    if (!bytes) {
        // An empty reason is taken to mean that the file is missing; a reason already given is
        // kept.
        if (reason.empty()) reason = "no file " + full;
        return false;
    }
    out = std::move(*bytes);
    return true;
}

// The cache lookup every loader shares: answer from the cache, or check the path, load once and
// remember the result, a miss included.
template <typename T, typename Loader>
std::shared_ptr<T> Cached(Cache<T>& cache, const char* kind, std::string_view path, std::string* error, Loader load) {
    auto it = cache.find(path);
    if (it == cache.end()) {
        Entry<T> entry;
        const std::string key(path);
        if (!Paths::SafeRelativePath(path))
            entry.reason = "unsafe resource path, refused";
        else
            entry.value = load(key, entry.reason);
        // Covers loaders that return null without saying why, such as LoadAnimationClip when the
        // reader yields no clip.
        if (!entry.value && entry.reason.empty()) entry.reason = "could not be loaded";
        it = cache.emplace(key, std::move(entry)).first;
        // Logged only on the first failed lookup, and only if the caller did not ask for the
        // reason, so a missing resource requested every frame does not flood the log.
        if (!it->second.value && !error)
            Log::Warning(std::string("Resources: ") + kind + " '" + key + "': " + it->second.reason);
    }
    // Cached failures report their reason again on later calls. On success the caller's string is
    // left untouched.
    if (!it->second.value && error) *error = it->second.reason;
    return it->second.value;
}

std::shared_ptr<const json> ReadJson(const std::string& path, bool mustBeObject, std::string& reason) {
    std::string text;
    const std::string full = FullPath(path, ".json");
    if (!ReadFile(full, text, reason)) return nullptr;
    std::string why;
    json value = ParseJson(text, &why);
    if (value.is_discarded()) {
        reason = full + ": " + why;
        return nullptr;
    }
    // Cue sheets and clips need an object at the top, while LoadJson also accepts an array or a
    // single value.
    if (mustBeObject && !value.is_object()) {
        reason = full + ": the document is not a JSON object";
        return nullptr;
    }
    return std::make_shared<const json>(std::move(value));
}

// A sprite described by a sidecar file: a region of a texture and its drawing settings.
std::shared_ptr<Sprite> SpriteFromSidecar(const std::string& path, const json& sidecar, std::string& reason) {
    const TemplateFields f(sidecar, "Resources: sprite '" + path + "'");
    // Without a "texture" key the sidecar describes the picture of the same path:
    // "UI/Icon.sprite.json" then uses "UI/Icon.png".
    const std::string texturePath = f.String("texture", path);
    std::string textureReason;
    // Asking for the reason keeps LoadTexture from logging; the text goes into the sprite's own
    // message, so one failure gives one warning.
    std::shared_ptr<Texture> texture = Resources::LoadTexture(texturePath, &textureReason);
    if (!texture) {
        reason = "texture '" + texturePath + "': " + textureReason;
        return nullptr;
    }
    // The whole texture is the default. Four numbers replace it, an empty list keeps it silently,
    // and another length such as [0, 0, 64] keeps it with a warning.
    Rect rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    if (const std::vector<float> r = f.FloatList("rect"); r.size() == 4)
        rect = Rect(r[0], r[1], r[2], r[3]);
    else if (!r.empty())
        Log::Warning("Resources: sprite '" + path + "': 'rect' needs [x, y, w, h]; whole texture used");
    Vec4 border{};
    if (const std::vector<float> b = f.FloatList("border"); b.size() == 4)
        border = Vec4(b[0], b[1], b[2], b[3]);
    else if (!b.empty())
        Log::Warning("Resources: sprite '" + path + "': 'border' needs [left, bottom, right, top]");
    const Vec2 pivot = f.Vec2("pivot", {0.5f, 0.5f});
    const float pixelsPerUnit = f.Float("pixelsPerUnit", 100.0f);
    // Has to follow the last read, or keys that are still to be read would be reported as unread.
    f.ReportUnreadKeys();
    return Sprite::Create(std::move(texture), rect, pivot, border, pixelsPerUnit);
}

} // namespace

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path, std::string* error) {
    return Cached(AllCaches().textures, "texture", path, error, [](const std::string& p, std::string& reason) {
        const std::string full = FullPath(p, ".png");
        // Checked first so that a missing file and an undecodable picture give different reasons.
        if (!FileExists(full)) {
            reason = "no file " + full;
            return std::shared_ptr<Texture>();
        }
        // Texture::Load does not go through the counting helpers here, so it is counted by hand: a
        // first successful load adds two.
        ++g_diskAccesses;
        std::shared_ptr<Texture> texture = Texture::Load(full);
        if (!texture)
            reason = "not a readable picture: " + full;
        else
            texture->name(Paths::LastSegment(p));
        return texture;
    });
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path, std::string* error) {
    return Cached(AllCaches().sprites, "sprite", path, error, [](const std::string& p, std::string& reason) {
        std::shared_ptr<Sprite> sprite;
        // A sidecar takes precedence over the bare picture, and its absence is no error. A first
        // load without one adds three disk accesses, one for this check and two for the texture,
        // or just one if the texture is cached already.
        if (FileExists(FullPath(p, ".sprite.json"))) {
            std::string text;
            const std::string full = FullPath(p, ".sprite.json");
            if (!ReadFile(full, text, reason)) return sprite;
            std::string why;
            const json sidecar = ParseJson(text, &why);
            if (sidecar.is_discarded() || !sidecar.is_object()) {
                reason =
                    full + ": " + (sidecar.is_discarded() ? why : std::string("the document is not a JSON object"));
                return sprite;
            }
            sprite = SpriteFromSidecar(p, sidecar, reason);
        } else if (std::shared_ptr<Texture> texture = LoadTexture(p, &reason)) {
            sprite = Sprite::Create(std::move(texture));
        }
        if (sprite) sprite->name(Paths::LastSegment(p));
        return sprite;
    });
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path, std::string* error) {
    return Cached(AllCaches().templates, "template", path, error, [](const std::string& p, std::string& reason) {
        std::string text;
        const std::string full = FullPath(p, ".json");
        if (!ReadFile(full, text, reason)) return std::shared_ptr<const Template>();
        std::shared_ptr<const Template> parsed = Template::Parse(text, p, &reason);
        // The parser's reason does not carry the full file path, so it is put in front.
        if (!parsed) reason = full + ": " + reason;
        return parsed;
    });
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path, std::string* error) {
    return Cached(AllCaches().jsonFiles, "JSON file", path, error,
                  [](const std::string& p, std::string& reason) { return ReadJson(p, false, reason); });
}

std::shared_ptr<const nlohmann::json> Resources::LoadCueSheet(std::string_view path, std::string* error) {
    return Cached(AllCaches().cueSheets, "cue sheet", path, error,
                  [](const std::string& p, std::string& reason) { return ReadJson(p, true, reason); });
}

std::shared_ptr<const AnimationClip> Resources::LoadAnimationClip(std::string_view path, std::string* error) {
    return Cached(AllCaches().clips, "animation clip", path, error, [](const std::string& p, std::string& reason) {
        std::shared_ptr<const json> document = ReadJson(p, true, reason);
        if (!document) return std::shared_ptr<const AnimationClip>();
        const TemplateFields f(*document, "Resources: animation clip '" + p + "'");
        // The clip is named after the last path segment, so "Anim/FadeIn" is read as "FadeIn".
        std::shared_ptr<const AnimationClip> clip = AnimationClipReader::Read(f, Paths::LastSegment(p));
        f.ReportUnreadKeys();
        return clip;
    });
}

std::shared_ptr<const std::string> Resources::LoadText(std::string_view path, std::string* error) {
    return Cached(AllCaches().texts, "text", path, error, [](const std::string& p, std::string& reason) {
        std::string text;
        if (!ReadFile(FullPath(p, ".txt"), text, reason)) return std::shared_ptr<const std::string>();
        return std::make_shared<const std::string>(std::move(text));
    });
}

std::shared_ptr<const std::vector<uint8_t>> Resources::LoadBytes(std::string_view path, std::string* error) {
    return Cached(AllCaches().bytes, "bytes", path, error, [](const std::string& p, std::string& reason) {
        std::string data;
        if (!ReadFile(FullPath(p, ".bytes"), data, reason)) return std::shared_ptr<const std::vector<uint8_t>>();
        return std::make_shared<const std::vector<uint8_t>>(data.begin(), data.end());
    });
}

std::optional<std::string> Resources::FontPath(std::string_view path, std::string* error) {
    std::shared_ptr<const std::string> found =
        Cached(AllCaches().fonts, "font", path, error, [](const std::string& p, std::string& reason) {
            // The first extension found wins, so a .ttf hides an .otf of the same name. The font
            // itself is not opened; only its full path is cached, and a missing font costs three
            // file checks.
            for (const char* extension : {".ttf", ".otf", ".ttc"})
                if (const std::string full = FullPath(p, extension); FileExists(full))
                    return std::make_shared<const std::string>(full);
            reason = "no font file " + FullPath(p, ".ttf") + " (nor .otf, .ttc)";
            return std::shared_ptr<const std::string>();
        });
    if (!found) return std::nullopt;
    return *found;
}

int Resources::ReleaseUnusedPictures() {
    Caches& caches = AllCaches();
    // A texture is unused when its only holders are the texture cache and cached sprites that no one
    // else holds.
    std::map<const Texture*, long> heldByIdleSprites;
    // A use count of 1 means only the sprite cache holds the sprite. Two such sprites on one
    // texture give that texture an entry of 2.
    for (const auto& [path, entry] : caches.sprites)
        if (entry.value && entry.value.use_count() == 1 && entry.value->texture())
            ++heldByIdleSprites[entry.value->texture().get()];
    int released = 0;
    for (const auto& [path, entry] : caches.textures) {
        if (!entry.value || !entry.value->resident()) continue;
        const auto idle = heldByIdleSprites.find(entry.value.get());
        // The 1 is the texture cache's own hold. With two idle sprites the count is 3 - 1 - 2 = 0
        // and the pixels may go; if one of them is in use elsewhere it is 3 - 1 - 1 = 1 and they
        // stay.
        const long holders = entry.value.use_count() - 1 - (idle == heldByIdleSprites.end() ? 0 : idle->second);
        // Only the pixels are given up: texture and sprites stay cached, and a texture counts as
        // released only when ReleasePixels reports true.
        if (holders == 0 && entry.value->ReleasePixels()) ++released;
    }
    return released;
}

void Resources::ClearCache() {
    // Resources that callers still hold live on through their shared pointers, but the next load
    // makes a separate object. Remembered failures go too, so a file added since can be found. The
    // disk counter keeps its value.
    AllCaches() = Caches{};
}

int Resources::diskAccesses() {
    return g_diskAccesses;
}
void Resources::ResetDiskAccesses() {
    g_diskAccesses = 0;
}

} // namespace engine
