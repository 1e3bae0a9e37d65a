#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Log lines go to stderr and to every subscriber (the game's error log file listens here).
// Type codes are part of that file's format: Error 0, Assert 1, Warning 2, Log 3, Exception 4.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class Log {
public:
    using Listener = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    static int Subscribe(Listener listener); // returns a token for Unsubscribe
    static void Unsubscribe(int token);

    // Silences stderr output (tests that provoke errors on purpose); subscribers still hear everything.
    static void SetEcho(bool echo);
    // Lines of type Error, Assert or Exception written since start-up or the last ResetCounts.
    static int ErrorCount();
    static int WarningCount();
    static void ResetCounts();
};

} // namespace engine
