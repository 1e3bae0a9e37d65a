/*
 * These tests drive the error log through the engine log, the way the game does, and check what
 * ends up on disk. The fixture installs the log in a temp folder of its own with a clock the test
 * controls, and uninstalls it before the folder is deleted. Since the log's state is shared by the
 * whole process, a test that wants a fresh run must call Uninstall and then Install again.
 */
#include "devtools/DebugLogOutPut.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class DebugLogOutPutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, so two tests of this fixture do not share a
        // folder.
        m_folder = fs::temp_directory_path() /
                   ("mistlight_errorlog_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, because the tests count the files in this
        // folder.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        engine::Log::SetEcho(false);
        // The clock reads a member of the fixture, so the log must stop listening before the
        // fixture is destroyed.
        DebugLogOutPut::Install(m_folder.string(), [this] { return m_now; });
    }
    void TearDown() override {
        // Uninstalling closes the file before its folder goes, and lets the next SetUp's Install
        // take effect.
        DebugLogOutPut::Uninstall();
        engine::Log::SetEcho(true);
        fs::remove_all(m_folder);
    }
    std::vector<fs::path> Files() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(m_folder))
            out.push_back(e.path());
        return out;
    }
    // A file that cannot be opened reads as an empty string, so a wrong path shows up as a failed
    // comparison.
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path m_folder;
    double m_now = 12.5;
};

TEST_F(DebugLogOutPutTest, KeepsErrorsAndExceptionsAndDropsARepeatOfTheLastEntry) {
    using engine::LogType;
    struct Line {
        LogType type;
        const char* text;
        const char* trace;
    };
    struct Case {
        const char* what;
        std::vector<Line> lines;
        int entries; // -1: no file at all
    };
    // "A, B, A" gives 3 because an entry is compared with the last one written, not with all
    // earlier ones.
    const Case cases[] = {
        {"nothing logged", {}, -1},
        {"warning, info and assert",
         {{LogType::Warning, "w", ""}, {LogType::Log, "i", ""}, {LogType::Assert, "a", ""}},
         -1},
        {"A, A", {{LogType::Error, "A", ""}, {LogType::Error, "A", ""}}, 1},
        {"A, B, A", {{LogType::Error, "A", ""}, {LogType::Exception, "B", "at x"}, {LogType::Error, "A", ""}}, 3},
        {"A with two traces", {{LogType::Error, "A", "t1"}, {LogType::Error, "A", "t2"}}, 2},
    };
    for (const Case& test : cases) {
        // SetUp has already installed the log, and Install is refused while one is in force.
        // Reinstalling also forgets the last entry, so an "A" from the previous case does not
        // swallow this one's first "A".
        DebugLogOutPut::Uninstall();
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        DebugLogOutPut::Install(m_folder.string(), [this] { return m_now; });
        for (const Line& line : test.lines)
            engine::Log::Write(line.type, line.text, line.trace);
        if (test.entries < 0) {
            EXPECT_EQ(DebugLogOutPut::filePath(), "") << test.what;
            EXPECT_TRUE(Files().empty()) << test.what;
            continue;
        }
        EXPECT_EQ(DebugLogOutPut::entries(), test.entries) << test.what;
        ASSERT_EQ(Files().size(), 1u) << test.what;
        EXPECT_EQ(fs::path(DebugLogOutPut::filePath()).parent_path(), m_folder) << test.what;
    }
    // The last case's file, entry by entry: text, trace, game time.
    EXPECT_EQ(Read(DebugLogOutPut::filePath()), "A\nt1\nTime : 12.5\nA\nt2\nTime : 12.5\n");
}

TEST_F(DebugLogOutPutTest, TheNameIsDigitsOnlyAndASecondLogInTheSameSecondGetsItsOwnFile) {
    engine::Log::Error("first run");
    const std::string first = DebugLogOutPut::filePath();
    const std::string name = fs::path(first).filename().string();
    ASSERT_EQ(name.rfind("Game_Log_", 0), 0u) << name;
    EXPECT_EQ(name.size(), std::string("Game_Log_yyyy_MM_dd_HH_mm_ss").size()) << name;
    // The prefix "Game_Log_" has 9 characters and holds letters, so the digit check starts after
    // it.
    for (char c : name.substr(9))
        EXPECT_TRUE((c >= '0' && c <= '9') || c == '_') << name;
    // Another run whose first error falls in the same second (the clock may tick over between them).
    DebugLogOutPut::Uninstall();
    DebugLogOutPut::Install(m_folder.string(), [] { return 0.0; });
    engine::Log::Error("second run");
    const std::string second = DebugLogOutPut::filePath();
    EXPECT_NE(second, first);
    EXPECT_EQ(Read(first), "first run\n\nTime : 12.5\n") << "the earlier log is kept";
    // A longer name means a suffix was added. If the clock ticked over, both names have the same
    // length and there is no suffix to check.
    if (second.size() > first.size()) {
        EXPECT_EQ(second, first + "_2");
    }
}

TEST_F(DebugLogOutPutTest, StopsAfterTheCapWithALastLineAndInstallsOnce) {
    DebugLogOutPut::Install(m_folder.string(), [] { return 0.0; }); // a second install does nothing
    // Each text differs, so none is dropped as a repeat. Errors 0 to 9999 fill the 10000 entries,
    // error 10000 triggers the closing line, and the last four leave no trace.
    for (int i = 0; i < DebugLogOutPut::kMaxEntries + 5; ++i)
        engine::Log::Error("error " + std::to_string(i));
    EXPECT_EQ(DebugLogOutPut::entries(), DebugLogOutPut::kMaxEntries);
    ASSERT_EQ(Files().size(), 1u);
    const std::string text = Read(DebugLogOutPut::filePath());
    EXPECT_NE(text.find("error 9999\n"), std::string::npos);
    EXPECT_EQ(text.find("error 10000\n"), std::string::npos);
    EXPECT_NE(text.find("10000 entries written; further errors are not\n"), std::string::npos);
    EXPECT_EQ(text.find("Time : 0"), std::string::npos) << "the second install's clock was not taken";
}

} // namespace
} // namespace game
