#include "devtools/DebugLogOutPut.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"

namespace game {

namespace {

struct ErrorLog {
    std::mutex mutex;
    int token = 0;
    bool installed = false;
    std::string folder;
    std::function<double()> now;
    std::FILE* file = nullptr;
    std::string path;
    int entries = 0;
    bool capped = false;
    std::string lastText, lastTrace;
};

ErrorLog& State() {
    static ErrorLog log;
    return log;
}

// A name from the local date and time in digits only, whatever the locale.
std::string BaseName() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y_%m_%d_%H_%M_%S", &local);
    return std::string("Game_Log_") + stamp;
}

// Creates a file that did not exist: the base name, then "_2", "_3"... Null (reported on stderr) when
// none can be created.
std::FILE* CreateNew(const std::string& folder, std::string& path) {
    const std::string base = (std::filesystem::path(folder) / BaseName()).string();
    for (int n = 1; n <= 1000; ++n) {
        path = n == 1 ? base : base + "_" + std::to_string(n);
        // "x": fails when the file exists, so an earlier run's log is never emptied.
        if (std::FILE* f = std::fopen(path.c_str(), "wx")) return f;
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) break; // not taken, so it cannot be created at all
    }
    std::fprintf(stderr, "[error] DebugLogOutPut: cannot create an error log in '%s'\n", folder.c_str());
    path.clear();
    return nullptr;
}

void Keep(const std::string& text, const std::string& trace, engine::LogType type) {
    if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
    // Nothing here logs through the engine; a listener run inside this one is refused all the same.
    thread_local bool busy = false;
    if (busy) return;
    busy = true;
    ErrorLog& s = State();
    {
        std::lock_guard lock(s.mutex);
        const bool repeat = s.entries > 0 && text == s.lastText && trace == s.lastTrace;
        if (s.installed && !repeat && !s.capped) {
            if (!s.file && s.path.empty()) s.file = CreateNew(s.folder, s.path);
            if (s.file && s.entries >= DebugLogOutPut::kMaxEntries) {
                std::fprintf(s.file, "%d entries written; further errors are not\n", s.entries);
                std::fflush(s.file);
                s.capped = true;
            } else if (s.file) {
                const double seconds = s.now ? s.now() : 0.0;
                std::fprintf(s.file, "%s\n%s\nTime : %g\n", text.c_str(), trace.c_str(), seconds);
                std::fflush(s.file);
                ++s.entries;
                s.lastText = text;
                s.lastTrace = trace;
            }
        }
    }
    busy = false;
}

} // namespace

void DebugLogOutPut::Install(std::string folder, std::function<double()> now) {
    ErrorLog& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.installed) return;
        s.installed = true;
        s.folder = std::move(folder);
        s.now = std::move(now);
        s.path.clear();
        s.entries = 0;
        s.capped = false;
        s.lastText.clear();
        s.lastTrace.clear();
    }
    s.token = engine::Log::Subscribe(Keep);
}

void DebugLogOutPut::Uninstall() {
    ErrorLog& s = State();
    int token = 0;
    {
        std::lock_guard lock(s.mutex);
        if (!s.installed) return;
        s.installed = false;
        if (s.file) std::fclose(s.file);
        s.file = nullptr;
        token = s.token;
    }
    engine::Log::Unsubscribe(token);
}

std::string DebugLogOutPut::filePath() {
    std::lock_guard lock(State().mutex);
    return State().path;
}

int DebugLogOutPut::entries() {
    std::lock_guard lock(State().mutex);
    return State().entries;
}

} // namespace game
