/*
 * Turns argv into a filled CommandLine, or stops at the first bad argument with a reason in
 * `error`. ParseCommandLine walks the arguments from left to right: options that take a path are
 * looked up in a table, the others go through an if chain. Checks and defaults that depend on more
 * than one option wait until the loop has ended, so the order of the options does not change their
 * result. Fields are written as their options are met, so after a failure `out` may be partly
 * filled.
 */
#include "game/CommandLine.h"

#include <charconv>
#include <string_view>

namespace game {
namespace {

// The whole text must be one decimal number: "12a", an empty text, a leading space or "+" and a
// value too large for 64 bits all fail, while "-1" passes. After "12a" `out` already holds 12, so
// callers must go by the return value.
bool ParseInt(std::string_view text, int64_t& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Splits at the first 'x', so "1280x720" gives 1280 and 720, and "1280x720x2" fails because
// "720x2" is not a whole number. `w` and `h` are written only on success, both together.
bool ParseSize(std::string_view text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    int64_t a = 0, b = 0;
    if (!ParseInt(text.substr(0, x), a) || !ParseInt(text.substr(x + 1), b)) return false;
    // The range is checked in 64 bits, before the casts to int below could cut a large number
    // down.
    if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

} // namespace

// Takes 64-bit values so that the check can come before they are narrowed. Its upper bounds fit in
// an int, which the casts in ParseCommandLine rely on.
bool DebugStartInRange(int64_t day, int64_t stage, int64_t line) {
    return day >= 0 && day <= 100000 && stage >= 0 && stage <= 4 && line >= -1 && line <= 1000000;
}

// The adjacent literals join into one string that lives for the whole run, so the caller never
// frees it. The ranges and default sizes in the text repeat those coded in DebugStartInRange and
// ParseCommandLine; change both together.
const char* CommandLineHelp() {
    return "usage: mistlight [options]\n"
           "  --headless          run without a window: offscreen video, no sound device, fixed 1/60 s steps\n"
           "  --frames N          quit after N frames\n"
           "  --size WxH          window or offscreen size (default 1920x1080 windowed, 1280x720 headless)\n"
           "  --data-dir DIR      the writable data folder (default: the per-user folder)\n"
           "  --assets DIR        the install's data folder (default: data/ next to the executable)\n"
           "  --screenshot FILE   write the last frame to FILE as PNG\n"
           "  --font FILE         use this font file for all text\n"
           "  --debug-start DAY STAGE [LINE]\n"
           "                      a new game starts at day key DAY and stage STAGE (0 to 4), its first\n"
           "                      pre-conversation at line LINE; in force for every new game of the run\n"
           "                      (after back-to-title too), never for a load; skips the splash and lobby\n"
           "  --dev               the developer overlay: frame rate; Left Ctrl held runs 20 times as fast;\n"
           "                      Q switches second content; F opens the chat stage; G outlines every\n"
           "                      pointer target; P writes ScreenShot.png (3840x2160) to the data folder\n"
           "  --scene 3           open the experiments scene (one of each experiment, labelled)\n"
           "  --play FILE         run the play script FILE (docs/play-scripts.md); headless unless --window;\n"
           "                      exit status 0 passed, 1 a step failed, 2 the script does not parse\n"
           "  --window            with --play: show the window instead of running headless\n"
           "  --help              print this help\n";
}

namespace {

// The options that take one path: each names a field, and an empty path is refused (an empty
// --data-dir would otherwise fall back to the per-user folder without a word).
struct PathOption {
    std::string_view name;
    // A pointer to member, not to an object, so the constant table serves whichever CommandLine is
    // being filled.
    std::string CommandLine::*field;
};
constexpr PathOption kPathOptions[] = {
    {"--data-dir", &CommandLine::dataDir},
    {"--assets", &CommandLine::assetsDir},
    {"--screenshot", &CommandLine::screenshot},
    {"--font", &CommandLine::font},
    {"--play", &CommandLine::play},
};

// Compares the whole argument, so "--font=f.ttf" finds nothing here. Null means that the argument
// is not a path option, and the caller goes on to its if chain.
const PathOption* FindPathOption(std::string_view arg) {
    for (const PathOption& option : kPathOptions)
        if (option.name == arg) return &option;
    return nullptr;
}

} // namespace

// Fields whose option is absent keep what `out` held on entry, and a repeated option overwrites
// the earlier value. --help only sets its flag: the arguments after it are still checked and can
// still fail.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Captures `i` by reference: taking a value also moves the loop past it, so it is not read
        // as an option next. The value may itself start with dashes: "--font --dev" takes "--dev"
        // as the path.
        auto value = [&](std::string_view name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (const PathOption* option = FindPathOption(arg)) {
            const char* v = value(arg);
            if (!v) return false;
            if (*v == '\0') {
                error = std::string(arg) + " needs a path, not an empty string";
                return false;
            }
            out.*(option->field) = v;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--frames") {
            const char* v = value(arg);
            if (!v) return false;
            // Zero is accepted. A negative number is refused because the field uses negative
            // values for "run until quit".
            if (!ParseInt(v, out.frames) || out.frames < 0) {
                error = "--frames takes a whole number of frames, not '" + std::string(v) + "'";
                return false;
            }
        } else if (arg == "--size") {
            const char* v = value(arg);
            if (!v) return false;
            if (!ParseSize(v, out.width, out.height)) {
                error = "--size takes WIDTHxHEIGHT, such as 1280x720, not '" + std::string(v) + "'";
                return false;
            }
            out.sizeGiven = true;
        } else if (arg == "--window") {
            out.window = true;
        } else if (arg == "--dev") {
            out.dev = true;
        } else if (arg == "--scene") {
            const char* v = value(arg);
            if (!v) return false;
            int64_t scene = -1;
            if (!ParseInt(v, scene) || scene != kExperimentsScene) {
                error = "--scene: only 3, the experiments scene, opens directly; not '" + std::string(v) + "'";
                return false;
            }
            out.scene = static_cast<int>(scene);
        } else if (arg == "--debug-start") {
            int64_t day = 0, stage = 0, line = -1;
            // Both numbers are read by looking ahead, and `i` moves only once they have parsed.
            if (i + 2 >= argc || !ParseInt(argv[i + 1], day) || !ParseInt(argv[i + 2], stage)) {
                error = "--debug-start takes DAY STAGE [LINE] as whole numbers";
                return false;
            }
            i += 2;
            // The line is taken only if the next argument is a number. After "7 2 15" the 15 is
            // consumed; after "7 2 --frames" nothing is, `line` stays −1 and the next turn of the
            // loop reads --frames as an option.
            if (i + 1 < argc && ParseInt(argv[i + 1], line)) ++i;
            if (!DebugStartInRange(day, stage, line)) {
                error = "--debug-start: day must be a day key, stage 0 to 4 and line -1 or more";
                return false;
            }
            out.debugStart = true;
            out.debugDay = static_cast<int>(day);
            out.debugStage = static_cast<int>(stage);
            out.debugLine = static_cast<int>(line);
        } else {
            error = "unknown option '" + std::string(arg) + "' (see --help)";
            return false;
        }
    }
    if (out.window && out.headless) {
        error = "--window and --headless exclude each other";
        return false;
    }
    // Has to come before the size default below, which reads `headless`: "--play a.play" alone
    // ends up at 1280x720, with --window at 1920x1080.
    if (!out.play.empty() && !out.window) out.headless = true;
    // A width from --size is at least 16, so 0 means that none was given. `sizeGiven` stays false
    // here, which keeps a default size distinct from a requested one.
    if (out.width == 0) {
        out.width = out.headless ? 1280 : 1920;
        out.height = out.headless ? 720 : 1080;
    }
    return true;
}

} // namespace game
