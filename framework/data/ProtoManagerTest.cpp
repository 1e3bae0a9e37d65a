/*
 * Checks the data readers from the bytes on disk up to the cached tables: record order, wire
 * forms, caching and release, broken files, refused names and arena sizing. The file tests write
 * list files into a data folder, ask a manager for a table by name or by record type, then look at
 * the result and often at the captured error lines. The managers' tables outlive a single test, so
 * the fixture releases them before and after each one. The last test covers the read-only view
 * alone, without files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "framework/data/CustomDataManager.h"
#include "framework/data/DataManager.h"
#include "framework/data/DataTestSupport.h"
#include "framework/data/ReadOnlyDictionary.h"
#include "proto/DataRecords.pb.h"

namespace game {
namespace {

using data::ChatBase;
using data::ChatObserveID;
using data::FlagState;
using testing::ListBytes;

ChatBase Line(int id, const std::string& title) {
    ChatBase line;
    line.set_id(id);
    line.set_title(title);
    return line;
}

// Serializes each record on its own first, because the list format stores every record as a
// separate length-prefixed field.
template <typename T> std::string Encode(const std::vector<T>& records) {
    std::vector<std::string> encoded;
    for (const T& r : records)
        encoded.push_back(ProtoManager<T>::Data2Byte(r));
    return ListBytes(encoded);
}

class DataReaders : public ::testing::Test {
protected:
    void SetUp() override { Release(); }
    void TearDown() override { Release(); }
    // A new test that uses another record type must add its manager here, or a table cached by one
    // test could answer the next.
    static void Release() {
        DataManager<FlagState>::Release();
        DataManager<ChatObserveID>::Release();
        CustomDataManager<ChatBase>::Release();
    }
    testing::DataFolder data;
};

TEST_F(DataReaders, DuplicateIdKeepsFileOrderAndTheFirstRecordAndLogsOnce) {
    data.WriteData("Scene", Encode<ChatBase>({Line(5, "first"), Line(3, "three"), Line(5, "second")}));
    auto table = CustomDataManager<ChatBase>::GetDataDictionary("Scene");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 2u);
    // At takes a position, not an ID: input IDs 5, 3, 5 leave 5 at position 0 and 3 at position 1,
    // and the third record is dropped by TryAdd.
    EXPECT_EQ(table->At(0).first, 5);
    EXPECT_EQ(table->At(1).first, 3);
    EXPECT_EQ(table->At(0).second->title(), "first");
    ASSERT_EQ(data.errors.size(), 1u);
    EXPECT_EQ(data.errors[0].rfind("error:", 0), 0u);
    EXPECT_TRUE(data.errors[0].ends_with("  ID:5")) << data.errors[0];
}

TEST_F(DataReaders, EmptyFileIsAnEmptyTable) {
    data.WriteData("Empty", "");
    auto table = CustomDataManager<ChatBase>::GetDataDictionary("Empty");
    // Zero bytes split into zero records, which is a success: the pointer is set and the table
    // empty, whereas a failed read gives nullptr.
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->empty());
    EXPECT_EQ(CustomDataManager<ChatBase>::GetData("Empty", 0), nullptr);
    EXPECT_TRUE(data.errors.empty());
}

TEST_F(DataReaders, AbsentFieldsReadAsDefaults) {
    ChatObserveID observe;
    observe.set_id(1);
    data.WriteData("ChatObserveID", Encode<ChatObserveID>({observe}));
    data.WriteData("Scene", Encode<ChatBase>({Line(1, "")}));

    auto record = DataManager<ChatObserveID>::GetData(1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->oriposa().x(), 0.0f);
    EXPECT_EQ(record->oriposa().z(), 0.0f);
    EXPECT_TRUE(record->observechoiseids().empty());
    auto line = CustomDataManager<ChatBase>::GetData("Scene", 1);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->selectids().empty());
    EXPECT_EQ(line->nextid(), 0); // absent NextID is 0, not the end marker -1
}

TEST_F(DataReaders, WireFormsOfIntsListsAndUnknownFields) {
    struct Case {
        const char* what;
        std::string record;
        int nextId;
        std::vector<int> selectIds;
    };
    // Key 0x30 is field 6 with wire type 0. A negative int32 is sign-extended to 64 bits before it
    // is written, so -1 takes nine bytes of seven set bits each (63 bits) and a final 0x01 for the
    // last bit.
    const std::string negativeNext = std::string("\x30\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01", 11);
    // Key 0x38 is field 7 as a single varint and 0x3A is field 7 as a packed run, here two bytes
    // long; both must give {4, 5}. In the last case B8 06 is field 103 as a varint and 9A 06 is
    // field 99 as a two-byte string. NextID follows them, so reading 2 shows that parsing resumes
    // at the right byte after unknown fields.
    const Case cases[] = {
        {"-1 in ten bytes", std::string("\x08\x01", 2) + negativeNext, -1, {}},
        {"unpacked list", std::string("\x08\x01\x38\x04\x38\x05", 6), 0, {4, 5}},
        {"packed list", std::string("\x08\x01\x3A\x02\x04\x05", 6), 0, {4, 5}},
        {"unknown varint and string fields", std::string("\x08\x01\xB8\x06\x07\x9A\x06\x02hi\x30\x02", 12), 2, {}},
    };
    for (const Case& c : cases) {
        // Every case reuses the name "Wire", so the table cached for the previous case has to go
        // first.
        CustomDataManager<ChatBase>::Release();
        // A top-level field other than 1 is skipped as well.
        data.WriteData("Wire", ListBytes({c.record}) + std::string("\x10\x07", 2));
        auto line = CustomDataManager<ChatBase>::GetData("Wire", 1);
        ASSERT_TRUE(line) << c.what;
        EXPECT_EQ(line->nextid(), c.nextId) << c.what;
        EXPECT_EQ(std::vector<int>(line->selectids().begin(), line->selectids().end()), c.selectIds) << c.what;
    }
    EXPECT_TRUE(data.errors.empty());

    // Written lists are unpacked: one key per element.
    ChatBase line = Line(1, "");
    line.add_selectids(4);
    line.add_selectids(5);
    line.set_nextid(-1);
    const std::string bytes = ProtoManager<ChatBase>::Data2Byte(line);
    EXPECT_NE(bytes.find(std::string("\x38\x04\x38\x05", 4)), std::string::npos);
    EXPECT_NE(bytes.find(negativeNext), std::string::npos);
}

TEST_F(DataReaders, SameNameGivesTheSameTableAndNamesAreCaseSensitive) {
    data.WriteData("Day1", Encode<ChatBase>({Line(1, "upper")}));
    data.WriteData("day1", Encode<ChatBase>({Line(1, "lower")}));
    auto first = CustomDataManager<ChatBase>::GetDataDictionary("Day1");
    std::remove(data.DataPath("Day1").c_str()); // a second read would now fail
    auto again = CustomDataManager<ChatBase>::GetDataDictionary("Day1");
    // Two failed requests would also compare equal as nullptr, so the first is checked before the
    // comparison.
    ASSERT_TRUE(first);
    EXPECT_EQ(first, again);
    EXPECT_EQ(CustomDataManager<ChatBase>::GetData("day1", 1)->title(), "lower");
}

TEST_F(DataReaders, ChangeToASharedRecordIsSeenByTheNextReader) {
    FlagState flag;
    flag.set_id(7);
    data.WriteData("FlagState", Encode<FlagState>({flag}));
    // Find gives a pointer to the table's own shared_ptr, so get() reaches the shared record
    // itself and not a copy.
    DataManager<FlagState>::GetDictionary()->Find(7)->get()->set_state(3);
    EXPECT_EQ(DataManager<FlagState>::GetData(7)->state(), 3);
    EXPECT_EQ(DataManager<FlagState>::GetDictionary()->At(0).second->state(), 3);
}

TEST_F(DataReaders, ReleaseAndInitReadTheFileAgain) {
    FlagState flag;
    flag.set_id(1);
    flag.set_state(1);
    data.WriteData("FlagState", Encode<FlagState>({flag}));
    // This pointer shares ownership of the whole arena, so the record survives when Release drops
    // the table below.
    auto held = DataManager<FlagState>::GetData(1);
    flag.set_state(2);
    data.WriteData("FlagState", Encode<FlagState>({flag}));
    EXPECT_EQ(DataManager<FlagState>::GetData(1)->state(), 1); // cached
    DataManager<FlagState>::Release();
    EXPECT_EQ(DataManager<FlagState>::GetData(1)->state(), 2);
    EXPECT_EQ(held->state(), 1); // an old holder keeps its record alive

    flag.set_state(3);
    data.WriteData("FlagState", Encode<FlagState>({flag}));
    // Init reads the file even though a table is cached; state 2 was in the cache and 3 must come
    // back.
    EXPECT_TRUE(DataManager<FlagState>::Init());
    EXPECT_EQ(DataManager<FlagState>::GetData(1)->state(), 3);
}

TEST_F(DataReaders, BrokenOrMissingFilesFailWithoutCaching) {
    const std::string good = Encode<ChatBase>({Line(1, "a"), Line(2, "b")});
    // All but one of these fail while the list is being split. "undecodable record" splits well,
    // but its only byte is a key without a value, so parsing the record fails. In the second case
    // the length says 16 and two bytes follow; in the third, 0xFF announces another length byte
    // that never comes. The explicit lengths matter for the zero key, since a plain C string would
    // end at its first NUL.
    const std::pair<const char*, std::string> broken[] = {
        {"truncated record", good.substr(0, good.size() - 1)},
        {"length beyond the end", std::string("\x0A\x10\x08\x01", 4)},
        {"truncated length varint", std::string("\x0A\xFF", 2)},
        {"field 1 as a varint", std::string("\x08\x01", 2)},
        {"undecodable record", ListBytes({std::string("\x08", 1)})},
        {"zero key", std::string("\x00\x00", 2)},
    };
    for (const auto& [what, bytes] : broken) {
        data.errors.clear();
        data.WriteData("Broken", bytes);
        EXPECT_EQ(CustomDataManager<ChatBase>::GetDataDictionary("Broken"), nullptr) << what;
        EXPECT_FALSE(data.errors.empty()) << what;
    }
    EXPECT_EQ(CustomDataManager<ChatBase>::GetDataDictionary("Missing"), nullptr);
    // This test has not written a FlagState file yet, so the request meets a missing file.
    EXPECT_EQ(DataManager<FlagState>::GetDictionary(), nullptr);

    // Nothing was cached: the next request reads the mended files.
    data.WriteData("Broken", good);
    data.WriteData("FlagState", "");
    ASSERT_TRUE(CustomDataManager<ChatBase>::GetDataDictionary("Broken"));
    EXPECT_EQ(CustomDataManager<ChatBase>::GetDataDictionary("Broken")->size(), 2u);
    EXPECT_TRUE(DataManager<FlagState>::GetDictionary());
}

TEST_F(DataReaders, UnsafeNamesAreRefusedAndNeverOpened) {
    // A valid table one folder up: a name escaping Data/ would find it.
    (void)engine::FileLayer::Posix().Write(data.folder() / "Outside.dat", Encode<ChatBase>({Line(1, "x")}));
    // A missing file gives nullptr too, so the result alone proves little; the word "refused" in
    // the single log line tells the two apart.
    for (const char* name : {"../Outside", "Data/../../Outside", "", "..", "a b", "/tmp/x", "Day1\\Stage"}) {
        data.errors.clear();
        EXPECT_EQ(CustomDataManager<ChatBase>::GetDataDictionary(name), nullptr) << name;
        ASSERT_EQ(data.errors.size(), 1u) << name;
        EXPECT_NE(data.errors[0].find("refused"), std::string::npos) << data.errors[0];
    }
}

TEST_F(DataReaders, AFifoAFolderOrADeviceInADataFilesPlaceIsRefusedAtOnceWithOneLine) {
    const std::string dir = data.folder() / "Data";
    // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never
    // reaches an end. A reader that did not check the file type first could hang here instead of
    // failing.
    ASSERT_EQ(::mkfifo((dir + "/Fifo.dat").c_str(), 0600), 0);
    std::filesystem::create_directory(dir + "/Folder.dat");
    std::filesystem::create_symlink("/dev/zero", dir + "/Zero.dat");
    for (const char* name : {"Fifo", "Folder", "Zero"}) {
        data.errors.clear();
        EXPECT_EQ(CustomDataManager<ChatBase>::GetDataDictionary(name), nullptr) << name;
        ASSERT_EQ(data.errors.size(), 1u) << name;
        EXPECT_NE(data.errors[0].find("not a regular file"), std::string::npos) << data.errors[0];
    }
}

TEST_F(DataReaders, ArenaBlocksAreAMultipleOfEightForAnyFileSize) {
    // Sizes 0 to 511 end at the 1024 minimum and the largest at the 64 MB cap. Those between need
    // the rounding: 513 doubles to 1026 and becomes 1032, 1001 doubles to 2002 and becomes 2008.
    for (size_t size : {0u, 1u, 511u, 513u, 1001u, 4097u, 123457u, 999999999u})
        EXPECT_EQ(ProtoFile::ArenaBlockSize(size) % 8, 0u) << size;
    // A file of another record type whose doubled size is no multiple of 8: the sanitizer build sees
    // any misaligned arena record its decoding leaves.
    const std::string other = Encode<ChatBase>({Line(1, std::string(601, 'a'))});
    // A size of 4k+1 doubles to 8k+2, which is never a multiple of 8. The 601-byte title also
    // lifts the doubled size above the 1024 minimum, which would otherwise hide the rounding.
    ASSERT_EQ(other.size() % 4, 1u);
    // ChatBase bytes are stored under the FlagState name on purpose, and whether they decode is
    // not checked.
    data.WriteData("FlagState", other);
    (void)DataManager<FlagState>::GetDictionary();
}

TEST(ReadOnlyDictionary, ReadsForwardAndWritesAreRefused) {
    engine::OrderedMap<int, std::string> map;
    map.SetValue(2, "b");
    map.SetValue(1, "a");
    ReadOnlyDictionary<int, std::string> view(map);
    std::string value;
    EXPECT_TRUE(view.TryGetValue(1, value));
    EXPECT_EQ(value, "a");
    // Keys come in insertion order, 2 before 1, not sorted.
    EXPECT_EQ(view.Keys(), (std::vector<int>{2, 1}));
    // The two refused writes log errors, so echo is off just around them and back on for whatever
    // runs later.
    engine::Log::SetEcho(false);
    EXPECT_FALSE(view.Add(3, "c"));
    EXPECT_FALSE(view.Clear());
    engine::Log::SetEcho(true);
    EXPECT_EQ(view.Count(), 2u);
    EXPECT_TRUE(view.IsReadOnly());
}

} // namespace
} // namespace game
