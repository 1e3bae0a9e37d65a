#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"
#include "engine/storage/SaveStore.h"
#include "framework/modules/Singleton.h"
#include "proto/SaveRecords.pb.h"

namespace game {

// The save slots: the slot list, a cache of the records read or written, and the record of each
// filled slot in the writable folder "GameSaves" (one protobuf record per slot name, the list under
// "SaveDataList"). The singleton outlives the game scene.
// - Slot names are decimal numbers 0 … 999 ("0" the automatic save, 1 … 44 the player's, 91 … 96 the
//   chapter starts, 98 the all-clear save); any other name is logged and refused.
// - The list is read on first use (or by LoadList), so a save never writes a list it has not read.
//   A list that is missing starts as 100 empty slots; one that does not read is rebuilt from the
//   record files present. With no entry reading "91", slots 91 … 96 are marked when the install
//   carries their record.
// - Save collects every module's part into a fresh record (a snapshot), stores it, then the list; it
//   returns false (logged) when either store fails, and then the cache, the list and "LastSave" stay
//   as they were. "LastSave" is set only by a save with a capture, after its record is stored.
// - LoadData answers a slot's record through the cache, which also keeps whether a named slot's record
//   was missing or damaged (SlotState); a cached record is the state at its save.
// - Load restores the game from `currentDataName`'s record. A record that is missing or does not read
//   is logged, `currentDataName` is cleared and the caller is told (false): the game scene then shows
//   the failure and returns to the title. A record without the chat module's entry counts as a
//   save made with the chat shut down. The second part is never restored: a load leaves it closed.
// - Every name a record brings (chat table, sound cue, camera move) passes the checks a name from the
//   data passes; a bad one is logged and its part skipped, the rest restored.
class SaveManager : public Singleton<SaveManager> {
public:
    static constexpr const char* kFolder = "GameSaves";
    static constexpr const char* kListKey = "SaveDataList";
    static constexpr const char* kLastSaveKey = "LastSave";
    static constexpr int kSaveFormat = 1;
    static constexpr int kListSlots = 100; // keys 0 … 99 of a new list
    static constexpr int kMaxSlot = 999;
    static constexpr int kFirstChapterSlot = 91;
    static constexpr int kLastChapterSlot = 96;
    // The story's last day: a save there on stages 3 and 4 is the all-clear state (通关模式), and the
    // chat's end makes no automatic save on it.
    static constexpr int kAllClearDay = 12;

    enum class SlotState { Empty, Filled, Missing, Damaged };

    engine::OrderedMap<int, std::string> saveDataList;  // slot → name, "" for an empty slot
    std::string currentDataName;                        // the save the next game scene loads; "" a new game
    std::shared_ptr<const save::GameSaveData> saveData; // built by the last save or read by the last load
    int waittime = 0; // ms: the warm-up of the loaded save (the background event it replays)

    void LoadList();
    bool SaveList();
    bool Save(const std::string& name, bool saveCapture);
    bool Delete(const std::string& name);
    std::shared_ptr<const save::GameSaveData> LoadData(const std::string& name);
    // What the list and the cache know of a slot: Empty when the list has no name for it.
    SlotState StateOf(int slot);
    // The list's name for a slot ("" when empty), reading the list first when nothing has yet.
    std::string SlotName(int slot);
    // Some slot of the list holds `name`.
    bool ListHolds(const std::string& name);
    bool Load();

    // The slot a name spells, if it is a plain decimal 0 … 999.
    static std::optional<int> SlotNumber(std::string_view name);
    // The install's chapter records, "ChapterSaveData/<91 … 96>".
    static bool InstallHasChapter(int slot);

    // Tests: the store reads and writes through `files`.
    void UseFiles(engine::FileLayer& files) { m_store = std::make_unique<engine::SaveStore>(kFolder, files); }
    engine::SaveStore& store();

private:
    struct Cached {
        std::shared_ptr<const save::GameSaveData> record;
        SlotState state = SlotState::Missing;
    };
    void EnsureList();
    void RebuildList();
    void MarkChapters();
    std::shared_ptr<save::GameSaveData> Collect(const std::string& name, bool saveCapture) const;
    void Restore(const save::GameSaveData& record);

    engine::OrderedMap<std::string, Cached> m_datas;
    bool m_listRead = false;
    std::unique_ptr<engine::SaveStore> m_store;
};

} // namespace game
