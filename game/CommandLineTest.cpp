/*
 * Runs ParseCommandLine on short argument lists and checks the fields or the error that come back.
 * The tests for play runs and the developer start walk tables of cases, each with a fresh
 * CommandLine, so no option leaks from one row to the next.
 */
#include "game/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

// Puts a program name first because the parser starts at argv[1]. `args` is a copy, so the
// caller's table is not changed, and the const_cast holds as long as the parser only reads the
// strings.
bool Parse(std::vector<const char*> args, CommandLine& out, std::string& error) {
    args.insert(args.begin(), "mistlight");
    return ParseCommandLine(static_cast<int>(args.size()), const_cast<char**>(args.data()), out, error);
}

TEST(CommandLineTest, PlayRunsHeadlessUnlessAWindowIsAskedFor) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        bool headless;
        // Compared only for accepted rows; the 0 in the refused ones is a filler.
        int width;
    };
    const Case cases[] = {
        {{"--play", "a.play"}, true, true, 1280},
        {{"--play", "a.play", "--window"}, true, false, 1920},
        {{"--play", "a.play", "--headless", "--frames", "10"}, true, true, 1280},
        {{"--play", "a.play", "--window", "--headless"}, false, false, 0},
        {{"--play"}, false, false, 0},
    };
    for (const Case& c : cases) {
        CommandLine options;
        std::string error;
        ASSERT_EQ(Parse(c.args, options, error), c.ok) << c.args.size() << ": " << error;
        // A refused command line may leave `options` partly filled, so only the presence of a
        // reason is checked.
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(options.play, "a.play");
        EXPECT_EQ(options.headless, c.headless);
        EXPECT_EQ(options.width, c.width);
    }
}

TEST(CommandLineTest, DebugStartTakesDayStageAndAnOptionalLine) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        int day, stage, line;
        // Shows that an option right after --debug-start is still read as an option; −1 is the
        // default when --frames is absent.
        int64_t frames;
    };
    const Case cases[] = {
        {{"--debug-start", "7", "2"}, true, 7, 2, -1, -1},
        {{"--debug-start", "7", "2", "15"}, true, 7, 2, 15, -1},
        {{"--debug-start", "7", "2", "--frames", "5"}, true, 7, 2, -1, 5}, // the next option is not a line
        {{"--debug-start", "7"}, false, 0, 0, -1, -1},
        {{"--debug-start", "seven", "2"}, false, 0, 0, -1, -1},
        {{"--debug-start", "7", "5"}, false, 0, 0, -1, -1},  // stages are 0 to 4
        {{"--debug-start", "-1", "2"}, false, 0, 0, -1, -1}, // no negative day key
    };
    for (const Case& c : cases) {
        CommandLine options;
        std::string error;
        ASSERT_EQ(Parse(c.args, options, error), c.ok) << c.args.size() << ": " << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_TRUE(options.debugStart);
        EXPECT_EQ(options.debugDay, c.day);
        EXPECT_EQ(options.debugStage, c.stage);
        EXPECT_EQ(options.debugLine, c.line);
        EXPECT_EQ(options.frames, c.frames);
    }
}

TEST(CommandLineTest, PathOptionsTakeTheirValueAndRefuseAnEmptyOne) {
    CommandLine options;
    std::string error;
    // All four go in one call, so a table entry that pointed at the wrong field would show up.
    ASSERT_TRUE(Parse({"--data-dir", "d", "--assets", "a", "--screenshot", "s.png", "--font", "f.ttf"}, options, error))
        << error;
    EXPECT_EQ(options.dataDir, "d");
    EXPECT_EQ(options.assetsDir, "a");
    EXPECT_EQ(options.screenshot, "s.png");
    EXPECT_EQ(options.font, "f.ttf");
    for (const char* name : {"--data-dir", "--assets", "--screenshot", "--font", "--play"}) {
        CommandLine empty;
        EXPECT_FALSE(Parse({name, ""}, empty, error)) << name;
        // Compares the full message, so a change to its wording in the parser has to be made here
        // too.
        EXPECT_EQ(error, std::string(name) + " needs a path, not an empty string");
    }
}

TEST(CommandLineTest, SceneOpensOnlyTheExperiments) {
    std::string error;
    CommandLine options;
    ASSERT_TRUE(Parse({"--scene", "3"}, options, error)) << error;
    EXPECT_EQ(options.scene, kExperimentsScene);
    // "three" fails as a number; the others parse but are not the experiments scene. "-1" is
    // refused even though it equals the field's default.
    for (const char* bad : {"2", "0", "three", "-1"}) {
        CommandLine refused;
        EXPECT_FALSE(Parse({"--scene", bad}, refused, error)) << bad;
    }
}

} // namespace
} // namespace game
