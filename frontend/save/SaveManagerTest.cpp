/*
 * The tests drive SaveManager, CopySaveDATA and the saveparts converters against files in
 * temporary folders. In the fixture, a store call passes through CountingFiles and then through
 * the layer that can be told to fail, while direct Posix writes plant or damage files behind the
 * manager's back. Restart swaps in a manager with nothing in memory, which separates what reached
 * the disk from what was only cached. The SavePartsTest cases need no fixture: they encode a part,
 * decode it and compare. The manager, paths and preferences are process-wide, so SetUp and
 * TearDown reset them around each fixture test.
 */
#include "frontend/save/SaveManager.h"

#include <gtest/gtest.h>

#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/FaultyFileLayer.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TempFolder.h"
#include "frontend/save/CopySaveDATA.h"
#include "frontend/save/SaveParts.h"
#include "frontend/settings/GameSettingManager.h"
#include "stage/chat/ChatManager.h"
#include "story/calendar/CalendarManager.h"
#include "story/script/FlagStateManager.h"

namespace game {
namespace {

// Counts reads, so a test can tell a cached answer from one read off the disk.
class CountingFiles final : public engine::FileLayer {
public:
    // The inner layer is held by reference and not owned, so it has to outlive this wrapper.
    explicit CountingFiles(engine::FileLayer& inner) : m_inner(inner) {}
    int reads = 0;
    bool Write(const std::string& p, std::string_view b) override { return m_inner.Write(p, b); }
    bool Sync(const std::string& p) override { return m_inner.Sync(p); }
    bool Rename(const std::string& a, const std::string& b) override { return m_inner.Rename(a, b); }
    bool Remove(const std::string& p) override { return m_inner.Remove(p); }
    std::optional<std::string> Read(const std::string& p) override {
        // The count goes up before the call is passed on, so a read that finds no file counts as
        // well.
        ++reads;
        return m_inner.Read(p);
    }
    bool Exists(const std::string& p) override { return m_inner.Exists(p); }
    std::vector<std::string> List(const std::string& d) override { return m_inner.List(d); }
    bool MakeDirectory(const std::string& d) override { return m_inner.MakeDirectory(d); }

private:
    engine::FileLayer& m_inner;
};

class SaveManagerTest : public ::testing::Test {
protected:
    // Saves the old folders before switching, so that TearDown can put them back. The manager is
    // cleared only after the switch, and UseFiles then works on a newly made one: no list, cache
    // or store of an earlier test is carried in.
    void SetUp() override {
        m_oldWritable = engine::Paths::writableDir();
        m_oldInstall = engine::Paths::installDir();
        engine::Paths::SetWritableDir(m_writable.path());
        engine::Paths::SetInstallDir(m_install.path());
        engine::Preferences::ResetShared();
        engine::Log::SetEcho(false);
        SaveManager::Clear();
        saves().UseFiles(m_counting);
    }
    void TearDown() override {
        // The manager goes first because its store refers to m_counting, a fixture member that is
        // destroyed soon after TearDown. The calendar is cleared too: some tests change its day,
        // and a later test's save would otherwise record that day.
        SaveManager::Clear();
        CalendarManager::Clear();
        engine::Preferences::ResetShared();
        engine::Paths::SetWritableDir(m_oldWritable);
        engine::Paths::SetInstallDir(m_oldInstall);
        engine::Log::SetEcho(true);
    }
    static SaveManager& saves() { return SaveManager::Instance(); }
    // Plants one file per slot number in the install's chapter folder. A failed ASSERT in here
    // ends only this helper, not the test that called it.
    void ShipChapters(std::initializer_list<int> slots) {
        ASSERT_TRUE(engine::FileLayer::Posix().MakeDirectory(m_install / "ChapterSaveData"));
        for (int slot : slots)
            ASSERT_TRUE(engine::FileLayer::Posix().Write(m_install / ("ChapterSaveData/" + std::to_string(slot)), ""));
    }
    // A fresh run: a new manager reading the same folder.
    void Restart() {
        SaveManager::Clear();
        // A new manager knows nothing of the counting layer until this call. The counter itself is
        // kept, so its total runs on across a restart and has to be compared with a value taken
        // afterwards.
        saves().UseFiles(m_counting);
    }
    // Answers from the list on disk, not from saveDataList, so a test can see whether a change was
    // written or is only in memory. An empty slot gives "", which stays distinct from a list that
    // cannot be read and from a slot with no entry. The lookup itself goes through the counting
    // layer and raises the read count.
    std::string Stored(int slot) {
        save::SaveDataList list;
        if (!saves().store().Get(SaveManager::kListKey, list)) return "<no list>";
        for (const save::IntStringEntry& e : list.entries())
            if (e.key() == slot) return e.value();
        return "<none>";
    }

    // The order of these three matters: m_files takes its path from m_writable and m_counting
    // refers to m_files, and members are built from top to bottom and destroyed the other way
    // round.
    engine::testing::TempFolder m_writable, m_install;
    engine::testing::FaultyFileLayer m_files{m_writable.path()};
    CountingFiles m_counting{m_files};

private:
    std::string m_oldWritable, m_oldInstall;
};

// Follows the chapter marks through their stages: set in memory by LoadList, absent from the list
// on disk, then written along with an unrelated save.
TEST_F(SaveManagerTest, TheFirstStartWritesAHundredEmptySlotsAndMarksTheShippedChaptersUntilAListHolds91) {
    ShipChapters({91, 92, 93, 94, 95, 96});
    saves().LoadList();
    EXPECT_EQ(saves().saveDataList.size(), 100u);
    EXPECT_EQ(saves().saveDataList.GetValue(91), "91");
    EXPECT_EQ(saves().saveDataList.GetValue(96), "96");
    EXPECT_EQ(Stored(91), "") << "the marks are written with the next list write";
    EXPECT_EQ(Stored(0), "");
    // Saving slot 3 writes the whole list, and that carries the mark of 91 to the disk with it.
    ASSERT_TRUE(saves().Save("3", false));
    EXPECT_EQ(Stored(91), "91");

    // A list that holds "91" is left alone, even with 92 … 96 emptied.
    saves().saveDataList.SetValue(92, "");
    // The list now stored names 91 but not 92, while the install still ships both. After the
    // restart, 92 would come back as "92" if marking looked only at the install.
    ASSERT_TRUE(saves().SaveList());
    Restart();
    saves().LoadList();
    EXPECT_EQ(saves().saveDataList.GetValue(92), "");
    EXPECT_EQ(saves().saveDataList.GetValue(3), "3");
}

// Slot 92 lies between two shipped chapters and stays empty, so the check is made slot by slot and
// not for the range as a whole.
TEST_F(SaveManagerTest, OnlyTheChapterSavesTheInstallCarriesAreMarked) {
    ShipChapters({91, 93});
    saves().LoadList();
    EXPECT_EQ(saves().saveDataList.GetValue(91), "91");
    EXPECT_EQ(saves().saveDataList.GetValue(92), "");
    EXPECT_EQ(saves().saveDataList.GetValue(93), "93");
}

// The only traces of the two saves are their record files, so slots 4 and 17 can come back only
// from the file names present. Slot 5 has no file and stays empty.
TEST_F(SaveManagerTest, AnUnreadableListIsRebuiltFromTheSavesPresent) {
    saves().LoadList();
    ASSERT_TRUE(saves().Save("4", false));
    ASSERT_TRUE(saves().Save("17", false));
    // Written past the manager, which still holds a good list in memory; the restart that follows
    // is what makes it meet the damaged one.
    ASSERT_TRUE(engine::FileLayer::Posix().Write(m_writable / "GameSaves/SaveDataList", "\xff\xff garbage"));
    Restart();
    engine::testing::LogCapture log;
    saves().LoadList();
    EXPECT_EQ(saves().saveDataList.GetValue(4), "4");
    EXPECT_EQ(saves().saveDataList.GetValue(17), "17");
    EXPECT_EQ(saves().saveDataList.GetValue(5), "");
    // Read off the disk: the rebuilt list has replaced the damaged file, so the next start finds a
    // list that reads.
    EXPECT_EQ(Stored(17), "17");
    EXPECT_TRUE(log.Has("rebuilt"));
}

// Slot 95 is saved after slot 5 but without a capture, so "LastSave" has to stay at "5" even
// though it is no longer the newest record.
TEST_F(SaveManagerTest, LastSaveFollowsOnlySavesWithACaptureAndTheRecordKeepsItsDayAndStage) {
    CalendarManager::Instance().calendarData->currentDay = 4;
    CalendarManager::Instance().calendarData->currentStageNum = 0;
    ASSERT_TRUE(saves().Save("5", true));
    ASSERT_TRUE(saves().Save("95", false)); // a scripted save
    EXPECT_EQ(engine::Preferences::Shared().GetString(SaveManager::kLastSaveKey), "5");
    const std::shared_ptr<const save::GameSaveData> record = saves().LoadData("5");
    ASSERT_TRUE(record);
    // The text is counted from other starting points than the stored numbers: day 4 gives 4 - 3 =
    // 1 and stage 0 gives 0 + 1 = 1. The calendar part of the record still holds the raw day 4.
    EXPECT_EQ(record->daystage(), "Day 1 - Stage 1");
    EXPECT_EQ(record->title(), "5");
    EXPECT_EQ(record->format(), SaveManager::kSaveFormat);
    EXPECT_EQ(record->eventid(), -1);
    EXPECT_EQ(record->calendarsavedata().currentday(), 4);
    // A save without a capture keeps a 1×1 PNG picture.
    const std::shared_ptr<const save::GameSaveData> scripted = saves().LoadData("95");
    ASSERT_TRUE(scripted);
    // A PNG file opens with an eight-byte signature whose second to fourth bytes are the letters
    // PNG. The size check comes first as an ASSERT, so that the substr below has bytes to look at.
    ASSERT_GT(scripted->texture().size(), 8u);
    EXPECT_EQ(scripted->texture().substr(1, 3), "PNG");
}

// Fails a save at two different steps, the rename and the write, and checks what is left in
// memory, on disk and in the preferences.
TEST_F(SaveManagerTest, AFailedWriteChangesNeitherTheCacheNorTheListNorLastSave) {
    ASSERT_TRUE(saves().Save("2", true));
    // The day changes from 0 to 9 between the good save and the failing ones, so a record that
    // slipped through can be told from the earlier one by its day.
    CalendarManager::Instance().calendarData->currentDay = 9;
    m_files.failRename = true;
    {
        engine::testing::LogCapture log;
        EXPECT_FALSE(saves().Save("7", true));
        EXPECT_TRUE(log.Has("could not be written"));
    }
    m_files.failRename = false;
    EXPECT_EQ(saves().saveDataList.GetValue(7), "");
    // The list in memory and the one on disk are checked apart, because either could have taken
    // the name "7" without the other.
    EXPECT_EQ(Stored(7), "");
    EXPECT_EQ(engine::Preferences::Shared().GetString(SaveManager::kLastSaveKey), "2");
    EXPECT_EQ(saves().LoadData("7"), nullptr);
    // The earlier record of a slot stays when its new one cannot be written.
    m_files.failWrite = true;
    EXPECT_FALSE(saves().Save("2", true));
    m_files.failWrite = false;
    // Without the restart the cache could answer for slot 2 and hide a damaged or replaced file.
    // The day read back is 0, the one of the first save, and not 9.
    Restart();
    ASSERT_TRUE(saves().LoadData("2"));
    EXPECT_EQ(saves().LoadData("2")->calendarsavedata().currentday(), 0);
}

// Takes one slot through save, delete and save again, and checks the list, the record file and the
// cache at each stage.
TEST_F(SaveManagerTest, DeleteEmptiesTheSlotWithoutReadingAgainAndTheNextSaveFillsIt) {
    ASSERT_TRUE(saves().Save("3", false));
    ASSERT_TRUE(saves().Delete("3"));
    EXPECT_EQ(saves().saveDataList.GetValue(3), "");
    EXPECT_EQ(Stored(3), "");
    // Taken after Stored, which reads the list file itself. From here on, LoadData has to answer
    // null from memory: a single look at the disk would raise the count.
    const int reads = m_counting.reads;
    EXPECT_EQ(saves().LoadData("3"), nullptr);
    EXPECT_EQ(m_counting.reads, reads);
    EXPECT_FALSE(saves().store().Exists("3"));
    ASSERT_TRUE(saves().Save("3", false));
    EXPECT_EQ(saves().saveDataList.GetValue(3), "3");
    // The deleted slot was remembered as having no record, so this fails if the new save does not
    // replace that answer in the cache.
    EXPECT_NE(saves().LoadData("3"), nullptr);
}

// The list names 7, 8 and 9 although only 7 still has a good record. Such slots must be told apart
// from slot 10, which the list has no name for.
TEST_F(SaveManagerTest, ASlotIsReadOnceAndAMissingOrDamagedRecordIsNoEmptySlot) {
    ASSERT_TRUE(saves().Save("7", false));
    ASSERT_TRUE(saves().Save("8", false));
    ASSERT_TRUE(saves().Save("9", false));
    ASSERT_TRUE(engine::FileLayer::Posix().Write(m_writable / "GameSaves/8", "\xff\xff\xff"));
    ASSERT_TRUE(engine::FileLayer::Posix().Remove(m_writable / "GameSaves/9"));
    Restart();
    saves().LoadList();
    // Taken after LoadList so that the list's own reads are left out. The two loads of slot 7 may
    // then add exactly one read, the first one's.
    const int reads = m_counting.reads;
    EXPECT_NE(saves().LoadData("7"), nullptr);
    EXPECT_NE(saves().LoadData("7"), nullptr);
    EXPECT_EQ(m_counting.reads, reads + 1);
    EXPECT_EQ(saves().StateOf(7), SaveManager::SlotState::Filled);
    // Slots 8 and 9 have not been passed to LoadData here, so StateOf has to find out about their
    // records by itself.
    EXPECT_EQ(saves().StateOf(8), SaveManager::SlotState::Damaged);
    EXPECT_EQ(saves().StateOf(9), SaveManager::SlotState::Missing);
    EXPECT_EQ(saves().StateOf(10), SaveManager::SlotState::Empty);
}

// The names cover different ways to go wrong: "1000" is one past kMaxSlot, "07" would be a second
// spelling of slot 7, "../1" would lead out of the save folder, and "SaveDataList" is the key of
// the list itself, which a record saved under it would overwrite.
TEST_F(SaveManagerTest, NamesThatAreNoSlotNumberAreRefused) {
    for (const char* name : {"", "-1", "1000", "07", "1a", "../1", "SaveDataList", " 1"}) {
        engine::testing::LogCapture log;
        EXPECT_FALSE(saves().Save(name, false)) << name;
        EXPECT_FALSE(saves().Delete(name)) << name;
        EXPECT_FALSE(SaveManager::SlotNumber(name).has_value()) << name;
    }
    // Both ends of the range are accepted. An optional without a value equals no number, so these
    // lines also check that a value is there.
    EXPECT_EQ(SaveManager::SlotNumber("0"), 0);
    EXPECT_EQ(SaveManager::SlotNumber("999"), 999);
}

// Slot 2 has a damaged record and slot 6 never had one; both must end the same way. There is no
// restart after the save, so the manager that wrote slot 2 also has to notice that its file has
// changed.
TEST_F(SaveManagerTest, LoadingAMissingOrDamagedSaveFailsAndForgetsItsName) {
    ASSERT_TRUE(saves().Save("2", false));
    ASSERT_TRUE(engine::FileLayer::Posix().Write(m_writable / "GameSaves/2", "\xff\xff"));
    for (const char* name : {"2", "6"}) {
        engine::testing::LogCapture log;
        saves().currentDataName = name;
        EXPECT_FALSE(saves().Load()) << name;
        EXPECT_EQ(saves().currentDataName, "") << name;
        EXPECT_TRUE(log.Has("is not loaded")) << name;
    }
}

// Four shipped chapters meet three outcomes: 91 and 92 are copied, 93 is kept because a record is
// already there, and 94 is refused because it does not read. That makes the first result 2.
TEST_F(SaveManagerTest, ChapterSavesAreCopiedOnceAndOneAlreadyThereIsKept) {
    save::GameSaveData chapter;
    chapter.set_title("shipped");
    ASSERT_TRUE(engine::FileLayer::Posix().MakeDirectory(m_install / "ChapterSaveData"));
    for (int slot : {91, 92, 93})
        ASSERT_TRUE(engine::FileLayer::Posix().Write(m_install / ("ChapterSaveData/" + std::to_string(slot)),
                                                     chapter.SerializeAsString()));
    ASSERT_TRUE(engine::FileLayer::Posix().Write(m_install / "ChapterSaveData/94", "\xff\xff not a record"));
    save::GameSaveData mine;
    // The titles are the only difference between the records, and they show later whose record a
    // slot holds.
    mine.set_title("mine");
    ASSERT_TRUE(saves().store().Put("93", mine)); // a scripted save into 93
    engine::testing::LogCapture log;
    EXPECT_EQ(CopySaveDATA(m_files), 2);
    EXPECT_TRUE(log.Has("chapter save 94 does not read"));
    EXPECT_EQ(saves().store().Get<save::GameSaveData>("91")->title(), "shipped");
    EXPECT_EQ(saves().store().Get<save::GameSaveData>("93")->title(), "mine");
    EXPECT_FALSE(saves().store().Exists("94"));
    // One lost since is copied again at the next start; the others are left alone.
    ASSERT_TRUE(saves().store().Delete("92"));
    // Only 92 is missing and readable in the install. 94 is missing too but is refused again, so
    // the count is 1 and not 2.
    EXPECT_EQ(CopySaveDATA(m_files), 1);
    EXPECT_TRUE(saves().store().Exists("92"));
}

// The record is built by hand to contradict itself: its chat entry says Shutdown, yet it names a
// chat and a line to resume. The module state has to win, while the counters and flags beside it
// are still restored.
TEST_F(SaveManagerTest, ASaveMadeWithTheChatShutDownRestoresNoChatAndNoWarmUp) {
    save::GameSaveData record;
    save::ModuleEntry& chatEntry = *record.add_moduledatas();
    chatEntry.set_type(static_cast<int32_t>(ModuleType::Chat));
    chatEntry.mutable_data()->set_modulestate(static_cast<int32_t>(ModuleState::Shutdown));
    record.mutable_chatdata()->set_currentchatdataname("Day1Stage1");
    record.mutable_chatdata()->set_currentchatnum(7);
    record.add_thinkselftimes(3);
    save::FlagEntry& flag = *record.add_flagstates();
    flag.set_key(20);
    flag.mutable_data()->set_id(20);
    flag.mutable_data()->set_state(1);
    record.set_issecondparton(true);
    ASSERT_TRUE(saves().store().Put("4", record));

    ChatManager& chat = ChatManager::Instance();
    // Made before the load so that the state it restores can be looked at afterwards.
    FlagStateManager::Instance();
    // Second content is on both in the running game and in the record, so finding it off
    // afterwards can only be the work of the load.
    GameSettingManager::Instance().secoundContent(true);
    saves().waittime = 1200; // an earlier load's warm-up
    saves().currentDataName = "4";
    ASSERT_TRUE(saves().Load());
    EXPECT_EQ(saves().waittime, 0);
    EXPECT_EQ(chat.chatSaveData->currentChatdataName, "") << "no chat is resumed";
    // The braces make a vector holding the single value 3, not three zeros.
    EXPECT_EQ(chat.thinkselfTimes, std::vector<int>{3});
    EXPECT_EQ(FlagStateManager::Instance().flagstates->GetValue(20)->state(), 1);
    EXPECT_FALSE(GameSettingManager::Instance().secoundContent()) << "a load turns second content off";
    // The fixture's TearDown clears only the save and calendar managers, so the ones this test
    // made have to be cleared here or their state would reach later tests.
    ChatManager::Clear();
    FlagStateManager::Clear();
    GameSettingManager::Clear();
}

TEST(SavePartsTest, TheChatLogKeepsTheLastHundredEntriesAsTitleBarText) {
    struct Case {
        size_t count;
        std::string first; // the first entry kept
        size_t kept;
    };
    // One count above the limit of 100, one on it and one below. With 150 entries the first 50 are
    // dropped, so the oldest one kept is number 50.
    for (const Case& c : {Case{150, "t50|c50", 100}, Case{100, "t0|c0", 100}, Case{99, "t0|c0", 99}}) {
        std::vector<std::pair<std::string, std::string>> entries;
        for (size_t i = 0; i < c.count; ++i)
            entries.emplace_back("t" + std::to_string(i), "c" + std::to_string(i));
        google::protobuf::RepeatedPtrField<std::string> out;
        saveparts::EncodeLog(entries, out);
        // An ASSERT, because the Get calls below need a list that is not empty.
        ASSERT_EQ(static_cast<size_t>(out.size()), c.kept) << c.count;
        EXPECT_EQ(out.Get(0), c.first) << c.count;
        EXPECT_EQ(out.Get(out.size() - 1), "t" + std::to_string(c.count - 1) + "|c" + std::to_string(c.count - 1));
    }
    google::protobuf::RepeatedPtrField<std::string> out;
    // An entry without a title keeps its leading bar; without the bar, decoding would take the
    // text for the title.
    saveparts::EncodeLog({{"", "雾"}}, out);
    EXPECT_EQ(out.Get(0), "|雾");
    using Entry = std::pair<std::string, std::string>;
    // Decoding reads only up to a second bar, so the last piece is not returned. An entry with no
    // bar at all becomes a title with an empty text.
    EXPECT_EQ(saveparts::DecodeLogEntry("周砚|灯|又亮了"), Entry("周砚", "灯"));
    EXPECT_EQ(saveparts::DecodeLogEntry("|雾"), Entry("", "雾"));
    EXPECT_EQ(saveparts::DecodeLogEntry("没有竖线"), Entry("没有竖线", ""));
}

// Fills one record part by part and reads each part back. The parts are deliberately listed out of
// numeric order (choices 9 then 3, clues 106 then 101, threads 3 then 1), so a conversion that
// sorted them would fail.
TEST(SavePartsTest, EachPartComesBackAsItWasSavedAndSharedViewersStayShared) {
    // Modules, with one viewer record shared by two modules.
    auto viewer = std::make_shared<UIViewerData>();
    viewer->uibases.SetValue("UIChat", true);
    viewer->currentLayer = 80;
    saveparts::ModuleTable modules;
    for (ModuleType type : {ModuleType::Chat, ModuleType::Dialog}) {
        auto data = std::make_shared<ModuleData>();
        data->moduleState = type == ModuleType::Chat ? ModuleState::Pause : ModuleState::Start;
        data->uiviewerDatas.SetValue("Chat", viewer);
        modules.SetValue(type, data);
    }
    save::GameSaveData record;
    saveparts::Encode(modules, *record.mutable_moduledatas());
    const saveparts::ModuleTable back = saveparts::Decode(record.moduledatas());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back.At(0).first, ModuleType::Chat);
    EXPECT_EQ(back.At(0).second->moduleState, ModuleState::Pause);
    // Comparing shared pointers compares addresses, so this demands one common viewer object, not
    // two with equal contents.
    EXPECT_EQ(back.At(0).second->uiviewerDatas.GetValue("Chat"), back.At(1).second->uiviewerDatas.GetValue("Chat"));
    EXPECT_EQ(back.At(0).second->uiviewerDatas.GetValue("Chat")->currentLayer, 80);
    EXPECT_EQ(saveparts::SavedState(record, ModuleType::Chat), ModuleState::Pause);
    // A module with no entry in the record answers NULL_.
    EXPECT_EQ(saveparts::SavedState(record, ModuleType::Phone), ModuleState::NULL_);

    // The chat, with its choices in their order.
    ChatSaveData chat;
    chat.currentChatdataName = "Day1Stage1";
    chat.currentChatNums = {12, 15};
    chat.currentChatNum = 9;
    chat.chatType = ChatType::Conversation;
    chat.selectedChoises.SetValue(9, {1});
    chat.selectedChoises.SetValue(3, {0, 2});
    saveparts::Encode(chat, *record.mutable_chatdata());
    const std::shared_ptr<ChatSaveData> chatBack = saveparts::Decode(record.chatdata());
    EXPECT_EQ(chatBack->currentChatdataName, "Day1Stage1");
    EXPECT_EQ(chatBack->currentChatNums, (std::vector<int>{12, 15}));
    EXPECT_EQ(chatBack->chatType, ChatType::Conversation);
    EXPECT_EQ(chatBack->selectedChoises.At(1).first, 3);
    EXPECT_EQ(chatBack->selectedChoises.At(1).second, (std::vector<int>{0, 2}));

    // The calendar.
    CalendarSaveData calendar;
    calendar.currentDay = 5;
    calendar.currentStageNum = 4;
    calendar.mounth = "十月";
    CalendarEventSaveData day;
    day.day = 5;
    // The two lists differ in their pattern, so mixing up states and register flags would show.
    day.eventState = {1, 0, 2, 0};
    day.isRegister = {false, false, true, false};
    calendar.calendarEventSaveDatas.SetValue(5, day);
    saveparts::Encode(calendar, *record.mutable_calendarsavedata());
    const std::shared_ptr<CalendarSaveData> calendarBack = saveparts::Decode(record.calendarsavedata());
    EXPECT_EQ(calendarBack->currentStageNum, 4);
    EXPECT_EQ(calendarBack->mounth, "十月");
    EXPECT_EQ(calendarBack->calendarEventSaveDatas.Find(5)->eventState, day.eventState);
    EXPECT_EQ(calendarBack->calendarEventSaveDatas.Find(5)->isRegister, day.isRegister);

    // The relationship map, kinds and entries in their order; an unknown kind drops out.
    RelationshipManager::UnlockTable table;
    table[RelationshipItemType::LinkP2P].SetValue(1, "旧识");
    table[RelationshipItemType::Character].SetValue(2, "");
    saveparts::Encode(table, *record.mutable_unlockrelationshipitems());
    // Added after Encode, which clears the field first and would have removed this entry. Type 9
    // lies outside the known kinds.
    record.add_unlockrelationshipitems()->set_type(9);
    // Stays open to the end of the test and also catches the forum warning further down.
    engine::testing::LogCapture log;
    const RelationshipManager::UnlockTable tableBack = saveparts::Decode(record.unlockrelationshipitems());
    ASSERT_EQ(tableBack.size(), 2u);
    EXPECT_EQ(tableBack.At(0).first, RelationshipItemType::LinkP2P);
    EXPECT_EQ(tableBack.At(0).second.GetValue(1), "旧识");
    EXPECT_TRUE(log.Has("relationship kind 9"));

    // The notebook, clues in their list order.
    NoteBookSaveData notebook;
    notebook.unlockCluesList = {{106, true, false}, {101, false, true}};
    auto question = std::make_shared<NoteQuestionData>();
    question->questionID = 1;
    question->currentClues = {101};
    // A negative value, to show that the sign survives the record.
    question->solved = -1;
    notebook.unlockedQuestionList.push_back(question);
    notebook.chance = 1;
    saveparts::Encode(notebook, *record.mutable_notebooksavedata());
    const NoteBookSaveData notebookBack = saveparts::Decode(record.notebooksavedata());
    ASSERT_EQ(notebookBack.unlockCluesList.size(), 2u);
    EXPECT_EQ(notebookBack.unlockCluesList[0].clueID, 106);
    EXPECT_TRUE(notebookBack.unlockCluesList[1].used);
    EXPECT_EQ(notebookBack.unlockedQuestionList[0]->solved, -1);
    EXPECT_EQ(notebookBack.chance, 1);

    // The forum's history, threads in their order; an entry without its record drops out.
    BBSHistoryTable forum;
    for (int id : {3, 1}) {
        auto thread = std::make_shared<BBSHistory>();
        thread->id = id;
        thread->choises = {1, 0};
        thread->lastChatCount = 9;
        thread->showedCounts = 3;
        thread->isReaded = id == 1;
        forum.SetValue(id, thread);
    }
    saveparts::Encode(forum, *record.mutable_bbshistorydic());
    // An entry with a key and no history, again added after Encode has cleared the field.
    record.add_bbshistorydic()->set_key(7);
    const BBSHistoryTable forumBack = saveparts::Decode(record.bbshistorydic());
    ASSERT_EQ(forumBack.size(), 2u);
    EXPECT_EQ(forumBack.At(0).first, 3);
    EXPECT_EQ(forumBack.At(0).second->choises, (std::vector<int>{1, 0}));
    EXPECT_EQ(forumBack.At(0).second->lastChatCount, 9);
    EXPECT_EQ(forumBack.At(0).second->showedCounts, 3);
    EXPECT_FALSE(forumBack.At(0).second->isReaded);
    EXPECT_TRUE(forumBack.At(1).second->isReaded);
    EXPECT_TRUE(log.Has("forum thread 7"));

    // The whole record through its bytes.
    save::GameSaveData reread;
    // The bytes still include kind 9 and thread 7, because decoding skips such entries without
    // removing them from the record.
    ASSERT_TRUE(reread.ParseFromString(record.SerializeAsString()));
    EXPECT_EQ(reread.SerializeAsString(), record.SerializeAsString());
}

// The observation part keeps its recorded options and the kind of chat a sub-chat returns to; a save
// without that kind, or with one the game does not know, returns as a conversation.
TEST(SavePartsTest, TheObservationPartKeepsItsOptionsAndTheChatKindToReturnTo) {
    ObserveData observe;
    observe.id = 2;
    observe.oriChatName = "Day2Stage5";
    observe.oriChatNum = 15;
    observe.observeChoises.SetValue(1, 1);
    observe.observeChoises.SetValue(2, 3);
    // Not Conversation, the kind that decoding falls back to, so a kind lost on the way would be
    // noticed.
    observe.oriChatType = ChatType::TV;
    save::ObserveRecord record;
    saveparts::Encode(observe, record);
    const std::shared_ptr<ObserveData> back = saveparts::Decode(record);
    EXPECT_EQ(back->oriChatName, "Day2Stage5");
    EXPECT_EQ(back->oriChatNum, 15);
    EXPECT_EQ(back->observeChoises.GetValue(2), 3);
    EXPECT_EQ(back->oriChatType, ChatType::TV);

    // Only the flag is cleared and the number still stands for TV, so the flag alone has to decide
    // whether a kind was saved.
    record.clear_hasorichattype();
    EXPECT_EQ(saveparts::Decode(record)->oriChatType, ChatType::Conversation) << "an older save";
    record.set_hasorichattype(true);
    // With the flag set, the number itself is now at fault: 42 lies outside the known kinds.
    record.set_orichattype(42);
    EXPECT_EQ(saveparts::Decode(record)->oriChatType, ChatType::Conversation) << "an unknown kind";
}

} // namespace
} // namespace game
