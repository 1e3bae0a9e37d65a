#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine::testing {

// Keeps the log lines written while it lives, with the stderr echo off. `keep` chooses which lines are
// kept by their type (every line when empty); Warnings and NotInfo are the two filters tests use.
class LogCapture {
public:
    using Filter = std::function<bool(LogType)>;

    explicit LogCapture(Filter keep = nullptr) : m_keep(std::move(keep)) {
        Log::SetEcho(false);
        m_token = Log::Subscribe([this](const std::string& message, const std::string&, LogType type) {
            if (m_keep && !m_keep(type)) return;
            lines.push_back(message);
            types.push_back(type);
        });
    }
    ~LogCapture() {
        Log::Unsubscribe(m_token);
        Log::SetEcho(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static bool Warnings(LogType type) { return type == LogType::Warning; }
    static bool NotInfo(LogType type) { return type != LogType::Log; }

    // Lines containing `part`.
    int Count(std::string_view part) const {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [part](const std::string& l) { return l.find(part) != l.npos; }));
    }
    bool Has(std::string_view part) const { return Count(part) > 0; }
    int Count(LogType type) const { return static_cast<int>(std::count(types.begin(), types.end(), type)); }

    std::vector<std::string> lines; // kept messages, in order
    std::vector<LogType> types;     // their types, one per line

private:
    Filter m_keep;
    int m_token = 0;
};

} // namespace engine::testing
