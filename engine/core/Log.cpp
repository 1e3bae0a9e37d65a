/*
 * Every log line passes through Write, which counts it, echoes it and copies the listener list
 * under one lock, then calls the listeners with the lock released. All methods share the single
 * LogState and take its mutex.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// `mutex` guards every other field.
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextToken = 0;
    bool echo = true;
    int errors = 0;
    int warnings = 0;
};

// Built on the first call, so code that logs during static initialisation still finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogType type) {
    switch (type) {
    case LogType::Error:
        return "error";
    case LogType::Assert:
        return "assert";
    case LogType::Warning:
        return "warning";
    case LogType::Log:
        return "info";
    case LogType::Exception:
        return "exception";
    }
    return "info";
}

} // namespace

void Log::Info(std::string_view message) {
    Write(LogType::Log, message);
}
void Log::Warning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogType::Error, message);
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    LogState& s = State();
    std::vector<std::pair<int, Listener>> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (type == LogType::Error || type == LogType::Assert || type == LogType::Exception) ++s.errors;
        if (type == LogType::Warning) ++s.warnings;
        // A string_view need not end in a zero byte, so the length is passed explicitly.
        if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", Prefix(type), static_cast<int>(message.size()), message.data());
        listeners = s.listeners; // a listener may subscribe or log in turn
    }
    const std::string text(message);
    const std::string trace(stackTrace);
    // Runs on the copy and without the lock: a listener removed after the copy was made still gets
    // this line.
    for (auto& [token, listener] : listeners)
        listener(text, trace, type);
}

// Tokens count up from 1, so 0 is not handed out.
int Log::Subscribe(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.emplace_back(++s.nextToken, std::move(listener));
    return s.nextToken;
}

// An unknown token removes nothing.
void Log::Unsubscribe(int token) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [token](const auto& entry) { return entry.first == token; });
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

int Log::ErrorCount() {
    std::lock_guard lock(State().mutex);
    return State().errors;
}

int Log::WarningCount() {
    std::lock_guard lock(State().mutex);
    return State().warnings;
}

void Log::ResetCounts() {
    std::lock_guard lock(State().mutex);
    State().errors = 0;
    State().warnings = 0;
}

} // namespace engine
