/*
 * Runs the save store on real files in a temporary writable folder, with a file layer that
 * journals its operations and can fail chosen steps. Tests go through the store for normal use and
 * around it, with raw reads and writes, to plant damaged files and inspect what is left on disk.
 * Together they cover the round trip, refused names, failed writes, crash leftovers, damaged
 * records and a change of folder.
 */
#include "engine/storage/SaveStore.h"

#include <google/protobuf/wrappers.pb.h>
#include <gtest/gtest.h>

#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/testing/FaultyFileLayer.h"
#include "engine/testing/TempFolder.h"

namespace engine {
namespace {

using google::protobuf::StringValue;

// Wraps a string in the simplest protobuf message that can carry it.
StringValue Text(const std::string& s) {
    StringValue v;
    v.set_value(s);
    return v;
}

// The store holds a folder name and not a full path, so it can be built before SetUp points the
// writable folder at `dir`; no test may use it earlier.
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept for TearDown, because the writable folder is shared by the whole process.
        m_oldWritable = Paths::writableDir();
        Paths::SetWritableDir(dir.path());
        Log::SetEcho(false);
        Log::ResetCounts();
    }
    void TearDown() override {
        Paths::SetWritableDir(m_oldWritable);
        Log::SetEcho(true);
    }
    // Shows the bytes on disk without decoding them, and without the store moving a bad file
    // aside.
    std::string ReadRaw(const std::string& relative) {
        return FileLayer::Posix().Read(dir / relative).value_or("<none>");
    }
    // Creates the folder itself, since a test may plant a file before any Put has done so.
    void WriteRaw(const std::string& relative, const std::string& bytes) {
        ASSERT_TRUE(FileLayer::Posix().MakeDirectory(dir / "GameSaves"));
        ASSERT_TRUE(FileLayer::Posix().Write(dir / relative, bytes));
    }
    std::string Read(const std::string& key) {
        const std::optional<StringValue> v = store.Get<StringValue>(key);
        return v ? v->value() : "<none>";
    }

    testing::TempFolder dir;
    testing::FaultyFileLayer files{dir.path()};
    SaveStore store{"GameSaves", files};

private:
    std::string m_oldWritable;
};

TEST_F(SaveStoreTest, PutGetExistsDeleteRoundTrip) {
    EXPECT_EQ(Read("5"), "<none>");
    EXPECT_FALSE(store.Exists("5"));
    EXPECT_EQ(Log::ErrorCount(), 0) << "a missing record is not an error";

    ASSERT_TRUE(store.Put("5", Text("第一章")));
    ASSERT_TRUE(store.Put("SaveDataList", Text("list")));
    // A second Put under the same key replaces the record, and Keys still lists "5" once.
    ASSERT_TRUE(store.Put("5", Text("second")));
    EXPECT_EQ(Read("5"), "second");
    EXPECT_TRUE(store.Exists("5"));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"5", "SaveDataList"}));

    EXPECT_TRUE(store.Delete("5"));
    EXPECT_FALSE(store.Exists("5"));
    EXPECT_EQ(Read("5"), "<none>");
    EXPECT_TRUE(store.Delete("5")) << "deleting what is not there leaves nothing there";
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(SaveStoreTest, PutWritesTemporaryFileSyncsAndRenames) {
    ASSERT_TRUE(store.Put("0", Text("auto")));
    // The temporary file is synced before the rename, so the real name cannot come to point at
    // content that is not yet on disk.
    EXPECT_EQ(files.journal,
              (std::vector<std::string>{"remove GameSaves/0.tmp", "write GameSaves/0.tmp", "sync GameSaves/0.tmp",
                                        "rename GameSaves/0.tmp -> GameSaves/0", "sync GameSaves"}));
    EXPECT_FALSE(FileLayer::Posix().Exists(dir / "GameSaves/0.tmp"));
}

TEST_F(SaveStoreTest, UnsafeKeysAreRefusedAndTouchNothing) {
    // One character over kMaxKeyLength, which is 200.
    const std::string longKey(201, 'k');
    const char* keys[] = {longKey.c_str(), "",     "..",    "../escape",   "a/b",
                          "/etc/passwd",   "名字", "5.tmp", "5.corrupt-1", "a b"};
    for (const char* key : keys) {
        Log::ResetCounts();
        EXPECT_FALSE(store.Put(key, Text("x"))) << key;
        EXPECT_EQ(Read(key), "<none>") << key;
        EXPECT_FALSE(store.Exists(key)) << key;
        EXPECT_FALSE(store.Delete(key)) << key;
        // One error each for Put, Read, Exists and Delete; a fifth would mean that one refusal was
        // logged twice.
        EXPECT_EQ(Log::ErrorCount(), 4) << key;
    }
    // An empty journal shows that the keys were refused before any write, rename or removal was
    // tried.
    EXPECT_TRUE(files.journal.empty());

    // Here the key is good and the folder name is not, so the refusal comes from folderPath.
    SaveStore badFolder("../outside", files);
    EXPECT_FALSE(badFolder.Put("1", Text("x")));
    EXPECT_TRUE(files.journal.empty());
}

TEST_F(SaveStoreTest, FailedPutKeepsOldRecordAndLeavesNoTemporaryFile) {
    struct Case {
        const char* name;
        // A pointer to the layer's switch lets one loop body run for each failing step.
        bool testing::FaultyFileLayer::*fault;
    };
    const Case cases[] = {{"write", &testing::FaultyFileLayer::failWrite},
                          {"sync", &testing::FaultyFileLayer::failSync},
                          {"rename", &testing::FaultyFileLayer::failRename}};
    ASSERT_TRUE(store.Put("7", Text("old")));
    for (const Case& c : cases) {
        files.*c.fault = true;
        Log::ResetCounts();
        EXPECT_FALSE(store.Put("7", Text("new"))) << c.name;
        EXPECT_GT(Log::ErrorCount(), 0) << c.name;
        // Switched off before the checks, so that the next case fails at its own step alone.
        files.*c.fault = false;
        EXPECT_EQ(Read("7"), "old") << c.name;
        EXPECT_FALSE(FileLayer::Posix().Exists(dir / "GameSaves/7.tmp")) << c.name;
    }
}

TEST_F(SaveStoreTest, TemporaryFileLeftByCrashIsIgnoredThenReplaced) {
    ASSERT_TRUE(store.Put("3", Text("old")));
    WriteRaw("GameSaves/3.tmp", "\x0a\x05ha"); // cut short, as a crash before the rename leaves it

    EXPECT_EQ(Read("3"), "old");
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"3"});

    // The same holds when the cleanup after a failed rename fails too.
    files.failRename = files.failRemove = true;
    // The failed removal keeps the store from clearing its temporary file, much as a crash at that
    // point would.
    EXPECT_FALSE(store.Put("3", Text("lost")));
    files.failRename = files.failRemove = false;
    // Confirms that a leftover is really there; without it the next read would prove nothing.
    EXPECT_TRUE(FileLayer::Posix().Exists(dir / "GameSaves/3.tmp"));
    EXPECT_EQ(Read("3"), "old");

    ASSERT_TRUE(store.Put("3", Text("new")));
    EXPECT_EQ(Read("3"), "new");
    EXPECT_FALSE(FileLayer::Posix().Exists(dir / "GameSaves/3.tmp"));
}

TEST_F(SaveStoreTest, UndecodableRecordReadsAsNoneAndIsMovedAside) {
    // The second byte announces a string of five bytes but two follow, so the parse has to fail.
    const std::string garbage = "\x0a\x05ha";
    WriteRaw("GameSaves/9", garbage);

    EXPECT_EQ(Read("9"), "<none>");
    EXPECT_EQ(Log::ErrorCount(), 1);
    // Reading moved the file away, so the key is free again and a later Put cannot overwrite the
    // damaged bytes.
    EXPECT_FALSE(store.Exists("9"));
    EXPECT_EQ(ReadRaw("GameSaves/9.corrupt-1"), garbage);

    // A second bad copy does not replace the first, and a new record does not touch either. A read
    // tells a damaged record from a missing one.
    WriteRaw("GameSaves/9", "\xff\xff");
    StringValue v;
    EXPECT_EQ(store.Read("9", v), SaveStore::Status::Damaged);
    // The read above already moved the file aside, so the same call now finds nothing.
    EXPECT_EQ(store.Read("9", v), SaveStore::Status::Missing);
    EXPECT_EQ(ReadRaw("GameSaves/9.corrupt-1"), garbage);
    EXPECT_EQ(ReadRaw("GameSaves/9.corrupt-2"), "\xff\xff");
    ASSERT_TRUE(store.Put("9", Text("fresh")));
    EXPECT_EQ(Read("9"), "fresh");
    EXPECT_EQ(ReadRaw("GameSaves/9.corrupt-1"), garbage);
    // Both moved-aside copies are still in the folder, yet the new record alone is listed.
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"9"});
}

TEST_F(SaveStoreTest, EmptyRecordIsARecord) {
    // A message with no fields set serialises to zero bytes, so an empty file must count as a
    // record and not as a missing or damaged one.
    ASSERT_TRUE(store.Put("1", StringValue()));
    EXPECT_TRUE(store.Exists("1"));
    EXPECT_EQ(Read("1"), "");
}

TEST_F(SaveStoreTest, FollowsTheWritableFolder) {
    ASSERT_TRUE(store.Put("1", Text("here")));
    testing::TempFolder other;
    // The same store object is used on purpose: it has to pick up the new folder without being
    // rebuilt.
    Paths::SetWritableDir(other.path());
    EXPECT_FALSE(store.Exists("1"));
    // The new folder has no "GameSaves" yet, so this also relies on Put creating it.
    ASSERT_TRUE(store.Put("1", Text("there")));
    EXPECT_EQ(FileLayer::Posix().Read(other / "GameSaves/1").has_value(), true);
}

} // namespace
} // namespace engine
