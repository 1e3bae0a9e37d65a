/*
 * Builds file paths under two process-wide base folders and vets the names that go into them.
 * InInstall and InWritable both go through Join, which appends a relative path to its base only
 * after SafeRelativePath has put its segments through SafeName one by one. The folders start as
 * "data" and "." and are replaced by the two setters, so a path built before a setter runs points
 * into the default folder.
 */
#include "engine/assets/Paths.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::string g_installDir = "data";
std::string g_writableDir = ".";

bool SafeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

std::optional<std::string> Join(const std::string& base, std::string_view relative) {
    if (!Paths::SafeRelativePath(relative)) {
        Log::Error("Paths: refused unsafe path '" + std::string(relative) + "'");
        return std::nullopt;
    }
    return base + "/" + std::string(relative);
}
} // namespace

void Paths::SetInstallDir(std::string dir) {
    g_installDir = std::move(dir);
}
void Paths::SetWritableDir(std::string dir) {
    g_writableDir = std::move(dir);
}
const std::string& Paths::installDir() {
    return g_installDir;
}
const std::string& Paths::writableDir() {
    return g_writableDir;
}

std::string Paths::DefaultWritableDir(const std::string& appName) {
    char* pref = SDL_GetPrefPath(appName.c_str(), appName.c_str());
    if (!pref) return ".";
    std::string dir(pref);
    SDL_free(pref);
    // Trailing slashes go because Join puts its own '/' between folder and path.
    while (!dir.empty() && dir.back() == '/')
        dir.pop_back();
    return dir;
}

std::string Paths::DefaultInstallDir() {
    char* base = SDL_GetBasePath();
    if (!base) return "data";
    std::string dir(base);
    SDL_free(base);
    // SDL's base path ends with a separator, so "data" is appended directly.
    return dir + "data";
}

bool Paths::SafeName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.size() > 255) return false;
    for (char c : name)
        if (!SafeChar(c)) return false;
    return true;
}

bool Paths::SafeRelativePath(std::string_view path) {
    if (path.empty()) return false;
    while (true) {
        const size_t slash = path.find('/');
        // Without a further '/', substr takes the whole rest, so the last segment is checked too.
        // "a/" leaves an empty rest, which SafeName refuses.
        if (!SafeName(path.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

std::string Paths::LastSegment(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<std::string> Paths::InInstall(std::string_view relative) {
    return Join(g_installDir, relative);
}
std::optional<std::string> Paths::InWritable(std::string_view relative) {
    return Join(g_writableDir, relative);
}

bool Paths::EnsureDirectory(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // create_directories also returns false when the folder exists already, so only the error code
    // tells success from failure.
    if (ec) {
        Log::Error("Paths: cannot create folder '" + dir + "': " + ec.message());
        return false;
    }
    return true;
}

} // namespace engine
