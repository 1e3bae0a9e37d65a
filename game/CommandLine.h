#pragma once
#include <cstdint>
#include <string>

namespace game {

// Options of the game executable.
struct CommandLine {
    bool help = false;
    bool headless = false;
    int64_t frames = -1;       // quit after this many frames; negative: run until quit
    int width = 0, height = 0; // 0: 1920x1080 windowed, 1280x720 headless
    bool sizeGiven = false;    // --size: the window keeps that size and never goes full screen
    std::string dataDir;       // the writable data folder; empty: the platform's per-user folder
    std::string assetsDir;     // the install's data folder; empty: "data" next to the executable
    std::string screenshot;    // write the last frame here as PNG
    std::string font;          // a font file that overrides the CJK font found on the system
    std::string play;          // a play script to run; implies headless unless `window` is set
    bool window = false;       // --window: a play run shows its window
    bool dev = false;          // --dev: the developer overlay
    int scene = -1;            // --scene 3: open the experiments scene instead of the game
    // --debug-start DAY STAGE [LINE]: a new game starts at day key DAY, stage STAGE, and its first
    // pre-conversation at line LINE (−1: the calendar's own line).
    bool debugStart = false;
    int debugDay = 0, debugStage = 0, debugLine = -1;
};

// The scene --scene may open: the experiments, laid out for trying by eye.
inline constexpr int kExperimentsScene = 3;

// The developer start's range: a day key, a stage 0 to 4, a line −1 (the calendar's own) or more.
bool DebugStartInRange(int64_t day, int64_t stage, int64_t line);

// Fills `out` from argv. Returns false with a one-line reason in `error` on a bad option.
[[nodiscard]] bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
const char* CommandLineHelp();

} // namespace game
