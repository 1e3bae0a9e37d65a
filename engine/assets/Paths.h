#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The two data folders and the checks every outside name passes before it becomes part of a path.
// - installDir: the install's read-only data folder (templates, pictures, sounds, Data/, ...).
// - writableDir: the per-user folder (copied Data/, GameSaves/, preferences, logs).
// Names from data files, scripts, saves or preferences are never trusted as paths: SafeName accepts a
// plain file name of letters, digits, '_', '-' and '.', not "." or "..", and nothing else; a refused
// name is logged by the caller and treated as missing.
class Paths {
public:
    static void SetInstallDir(std::string dir);
    static void SetWritableDir(std::string dir);
    static const std::string& installDir();
    static const std::string& writableDir();

    // The platform's per-user folder of the application named `appName` (SDL_GetPrefPath), created if
    // needed; "." when the platform has none.
    static std::string DefaultWritableDir(const std::string& appName);
    // "data" next to the running executable.
    static std::string DefaultInstallDir();

    [[nodiscard]] static bool SafeName(std::string_view name);
    // A relative resource path such as "UIPrefabs/Phone/UIPhoneMsg": '/'-separated segments that are
    // each a safe name; no leading '/', no empty segment.
    [[nodiscard]] static bool SafeRelativePath(std::string_view path);
    // The part after the last '/': "UIPrefabs/Phone/UIPhoneMsg" gives "UIPhoneMsg".
    static std::string LastSegment(std::string_view path);

    // installDir/relative or writableDir/relative; nullopt (logged) if `relative` is not safe.
    static std::optional<std::string> InInstall(std::string_view relative);
    static std::optional<std::string> InWritable(std::string_view relative);

    static bool EnsureDirectory(const std::string& dir); // creates missing parents too
};

} // namespace engine
