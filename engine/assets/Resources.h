#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;
class Sprite;
class Template;
class Texture;

// Resources: the install's data files by resource path, typed and cached.
// - A resource path is relative to the install's data folder (Paths::installDir) and has no extension:
//   "UIPrefabs/Phone/UIPhoneMsg" is UIPrefabs/Phone/UIPhoneMsg.json. Each loader adds its own.
// - Every path passes Paths::SafeRelativePath first; a refused path counts as missing.
// - Each kind has its own cache, and a cache remembers misses too: asking again for a path that was
//   missing, unsafe or unreadable touches no file and logs nothing. ClearCache forgets everything.
// - A miss logs one warning the first time, unless the caller passes `error`: then the reason goes
//   there (on every call, cached or not) and nothing is logged, so the caller can report it its way.
// - Results are shared: every caller of the same path gets the same object.
// - Not promised: that a file changed on disk is noticed. It is read again only after ClearCache (a
//   picture's pixels are read when it is first drawn, and again after ReleaseUnusedPictures).
// Main thread only; loads are synchronous.
class Resources {
public:
    // <path>.png, the whole picture.
    static std::shared_ptr<Texture> LoadTexture(std::string_view path, std::string* error = nullptr);
    // A picture: <path>.sprite.json when there is one, else the whole of <path>.png. The sidecar file
    // names a region of a texture and its drawing settings:
    //   {"texture": "UITexture/Atlas", "rect": [x, y, w, h], "pivot": [0.5, 0.5],
    //    "border": [left, bottom, right, top], "pixelsPerUnit": 100}
    // Every key is optional: "texture" defaults to <path> itself, "rect" to the whole texture
    // (pixels, origin bottom-left).
    static std::shared_ptr<Sprite> LoadSprite(std::string_view path, std::string* error = nullptr);
    // <path>.json parsed as a template.
    static std::shared_ptr<const Template> LoadTemplate(std::string_view path, std::string* error = nullptr);
    // <path>.json, any JSON value.
    static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path, std::string* error = nullptr);
    // <path>.json that must hold a JSON object: a cue sheet (cue name → file and loop flag).
    static std::shared_ptr<const nlohmann::json> LoadCueSheet(std::string_view path, std::string* error = nullptr);
    // <path>.json read as an animation clip (format in AnimationClipReader.h); named after the file
    // unless it says otherwise.
    static std::shared_ptr<const AnimationClip> LoadAnimationClip(std::string_view path, std::string* error = nullptr);
    // <path>.txt as text.
    static std::shared_ptr<const std::string> LoadText(std::string_view path, std::string* error = nullptr);
    // <path>.bytes as raw bytes.
    static std::shared_ptr<const std::vector<uint8_t>> LoadBytes(std::string_view path, std::string* error = nullptr);
    // The full file path of a font: <path>.ttf, .otf or .ttc, the first that exists.
    static std::optional<std::string> FontPath(std::string_view path, std::string* error = nullptr);

    // Gives back the GPU pixels of the cached pictures that nothing outside the caches holds any more
    // (their screens, pools or scene are gone). They stay cached, and one drawn again is decoded again
    // from its file. Returns how many textures gave their pixels back.
    static int ReleaseUnusedPictures();
    // Forgets every cached resource and every remembered miss.
    static void ClearCache();
    // Files looked at or read since start-up or ResetDiskAccesses; an answer from the cache adds none.
    static int diskAccesses();
    static void ResetDiskAccesses();
};

} // namespace engine
