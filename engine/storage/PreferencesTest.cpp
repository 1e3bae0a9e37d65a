/*
 * Exercises the preference store against real files in a temporary folder, through a file layer
 * that records its operations and can be told to fail. Most checks save with one store and read
 * with a freshly opened one, so they see what reached the disk rather than what is in memory. Log
 * counters show whether bad input was reported as a warning or an error.
 */
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/testing/FaultyFileLayer.h"
#include "engine/testing/TempFolder.h"

namespace engine {
namespace {

// Members are built in declaration order, and both `files` and `path` need `dir` to exist first.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The counters are shared by the whole process, so each test starts them from zero.
        Log::ResetCounts();
    }
    void TearDown() override { Log::SetEcho(true); }

    // Gives a new store that reads the file again, so it knows nothing of another store's unsaved
    // changes.
    Preferences Open() { return Preferences(path, files); }
    // Goes around `files`, so preparing a file neither meets an injected fault nor shows in the
    // journal.
    void WriteFile(const std::string& text) { ASSERT_TRUE(FileLayer::Posix().Write(path, text)); }

    testing::TempFolder dir;
    testing::FaultyFileLayer files{dir.path()};
    std::string path = dir / "preferences.json";
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndReopen) {
    {
        Preferences prefs = Open();
        prefs.SetString("LastSave", "5");
        prefs.SetFloat("TextSpeed", 0.8f);
        prefs.SetFloat("Resolution", 1.0f);
        prefs.SetInt("LoadGameDataOver", 1);
        prefs.SetBool("FullScreen", false);
        prefs.SetString("名前", "値\n\"quoted\"");
        // The store does not save when it is destroyed; without this call the reopened one would
        // find no file.
        ASSERT_TRUE(prefs.Save());
    }
    Preferences prefs = Open();
    EXPECT_EQ(prefs.GetString("LastSave"), "5");
    EXPECT_EQ(prefs.GetFloat("TextSpeed"), 0.8f);
    // The fallback 7.0 would come back if the value had been reloaded as an int.
    EXPECT_EQ(prefs.GetFloat("Resolution", 7.0f), 1.0f) << "a whole float stays a float";
    EXPECT_EQ(prefs.GetInt("LoadGameDataOver"), 1);
    EXPECT_EQ(prefs.GetString("FullScreen"), "False");
    // With true as the fallback, a false result can come only from the stored "False".
    EXPECT_FALSE(prefs.GetBool("FullScreen", true));
    EXPECT_EQ(prefs.GetString("名前"), "値\n\"quoted\"");
    EXPECT_FALSE(prefs.dirty());
    EXPECT_EQ(Log::ErrorCount() + Log::WarningCount(), 0);
}

TEST_F(PreferencesTest, MissingOrMistypedKeysReadTheFallback) {
    Preferences prefs = Open();
    prefs.SetInt("i", 3);
    prefs.SetFloat("f", 2.5f);
    prefs.SetString("s", "true");
    EXPECT_EQ(prefs.GetInt("missing", -1), -1);
    EXPECT_EQ(prefs.GetInt("f", -1), -1);
    EXPECT_EQ(prefs.GetInt("s", -1), -1);
    // There is no conversion between numbers: the int 3 is not readable as 3.0.
    EXPECT_EQ(prefs.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("i", "none"), "none");
    EXPECT_FALSE(prefs.GetBool("s", true)) << "only the exact text True is true";
    EXPECT_TRUE(prefs.GetBool("missing", true));
    EXPECT_FALSE(prefs.GetBool("i", false));
}

TEST_F(PreferencesTest, HasKeyDeleteKeyDeleteAll) {
    Preferences prefs = Open();
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.DeleteKey("a");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("b"));
    ASSERT_TRUE(prefs.Save());
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("b"));
    // Open reads the disk, so the deletion has to be saved before the next line can see it.
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(Open().HasKey("b"));
}

TEST_F(PreferencesTest, SaveWritesOnlyChangesAndAtomically) {
    Preferences prefs = Open();
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(files.journal.empty()) << "nothing changed, nothing written";
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    // The order is what makes the write atomic: a leftover temporary file is cleared, the new
    // content is on disk before the rename gives it the real name, and the folder sync makes the
    // rename itself durable.
    EXPECT_EQ(files.journal, (std::vector<std::string>{"remove preferences.json.tmp", "write preferences.json.tmp",
                                                       "sync preferences.json.tmp",
                                                       "rename preferences.json.tmp -> preferences.json", "sync ."}));
    files.journal.clear();
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.dirty()) << "setting the same value is no change";
}

TEST_F(PreferencesTest, FailedSaveKeepsOldFileAndRetriesLater) {
    {
        Preferences prefs = Open();
        prefs.SetString("LastSave", "1");
        ASSERT_TRUE(prefs.Save());
    }
    Preferences prefs = Open();
    prefs.SetString("LastSave", "2");
    // The rename is the last step before the new content takes the real name, so failing there
    // tests that a fully written temporary file is still discarded.
    files.failRename = true;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(prefs.dirty());
    // A second store reads the file and finds "1", while `prefs` still holds the pending "2".
    EXPECT_EQ(Open().GetString("LastSave"), "1");
    EXPECT_FALSE(FileLayer::Posix().Exists(path + ".tmp"));

    files.failRename = false;
    // No setter is called again: the dirty flag left by the failed Save is enough to write "2".
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Open().GetString("LastSave"), "2");
}

TEST_F(PreferencesTest, CorruptFileIsMovedAsideAndReadAsEmpty) {
    // The last is valid JSON nested 100,000 deep: a printer of its warning would overflow the stack.
    const std::string deep = "{\"TextSpeed\": 1.0, \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // In turn: an object cut short, a list, a bare string, an empty file, bytes that are not
    // UTF-8, and the deep nesting.
    const std::string bad[] = {"{\"TextSpeed\": 1.0", "[1, 2]", "\"text\"", "", "\xff\xfe", deep};
    for (const std::string& text : bad) {
        WriteFile(text);
        Log::ResetCounts();
        Preferences prefs = Open();
        EXPECT_FALSE(prefs.HasKey("TextSpeed")) << text.substr(0, 20);
        EXPECT_EQ(Log::ErrorCount(), 1) << text.substr(0, 20);
        EXPECT_FALSE(FileLayer::Posix().Exists(path)) << text.substr(0, 20);
        // Every round uses the same `.corrupt` name, so this also shows that a newer bad file
        // replaces the copy from the round before.
        EXPECT_EQ(FileLayer::Posix().Read(path + ".corrupt").value_or("<none>"), text);
    }
}

TEST_F(PreferencesTest, UnsupportedEntriesAreDroppedOthersKept) {
    // "huge" is above the int maximum of 2147483647 and "f" is above the float maximum of about
    // 3.4e38. With the three unsupported types that makes five warnings, and "ok" is kept.
    WriteFile(R"({"ok": 2, "flag": true, "nothing": null, "list": [1], "huge": 99999999999, "f": 1e300})");
    Preferences prefs = Open();
    EXPECT_EQ(prefs.GetInt("ok"), 2);
    for (const char* key : {"flag", "nothing", "list", "huge", "f"})
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_EQ(Log::WarningCount(), 5);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(PreferencesTest, NonFiniteFloatsAndBadUtf8CannotBreakTheFile) {
    Preferences prefs = Open();
    prefs.SetFloat("nan", std::nanf(""));
    prefs.SetFloat("inf", INFINITY);
    EXPECT_FALSE(prefs.HasKey("nan"));
    EXPECT_FALSE(prefs.HasKey("inf"));
    // The byte C3 opens a two-byte character whose second byte is missing; the reopened store
    // reads EF BF BD, which is U+FFFD, in its place.
    prefs.SetString("name", "ok\xc3");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Open().GetString("name"), "ok\xef\xbf\xbd");
}

TEST_F(PreferencesTest, SharedStoreFollowsTheWritableFolder) {
    // The writable folder is a global setting, so it is put back at the end for the tests that
    // follow.
    const std::string oldWritable = Paths::writableDir();
    Paths::SetWritableDir(dir.path());
    // Drops any store an earlier test left behind, so the next Shared call opens one in this
    // folder.
    Preferences::ResetShared();
    Preferences::Shared().SetString("LastSave", "4");

    testing::TempFolder other;
    Paths::SetWritableDir(other.path());
    // This call makes the switch: it saves "4" to the first folder, then opens an empty store in
    // the second.
    EXPECT_FALSE(Preferences::Shared().HasKey("LastSave"));
    EXPECT_EQ(Preferences(dir / Preferences::kFileName).GetString("LastSave"), "4") << "saved on the switch";

    // Forgets the store in `other`, whose folder goes away when the test ends.
    Preferences::ResetShared();
    Paths::SetWritableDir(oldWritable);
}

} // namespace
} // namespace engine
