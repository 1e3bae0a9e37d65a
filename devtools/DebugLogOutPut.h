#pragma once
#include <functional>
#include <string>

namespace game {

// The error log a player can send in. Installed once for the run, before the first screen: it keeps the
// engine log's errors and exceptions (not warnings, asserts or plain lines) and, at the first one, creates
// "Game_Log_yyyy_MM_dd_HH_mm_ss" in its folder ("…_2", "…_3" when that name is taken, never emptying an
// earlier run's log). Each entry is three lines: the text, the trace (often empty) and "Time : " with the
// game's seconds since start. An entry identical in text and trace to the one just written is dropped;
// each is flushed as it is written. After kMaxEntries entries one last line says the rest was dropped.
class DebugLogOutPut {
public:
    static constexpr int kMaxEntries = 10000;

    // Subscribes to the engine log, writing into `folder`; `now` gives the seconds since start. A second
    // Install while one is in force does nothing.
    static void Install(std::string folder, std::function<double()> now);
    // Closes the file and stops listening (at quit; tests).
    static void Uninstall();

    // The file written to, "" while no error has been kept.
    static std::string filePath();
    // Entries written to the file.
    static int entries();
};

} // namespace game
