// The chapter-start saves the build makes are read back as the game will read them: a record that does
// not decode, or that resumes a chat the content does not have, fails here instead of at a restart.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "devtools/DataTool.h"
#include "engine/storage/FileLayer.h"
#include "frontend/save/SaveManager.h"
#include "proto/DataRecords.pb.h"
#include "proto/SaveRecords.pb.h"

namespace game {

// Goes through all chapter slots and gathers every trouble, so one run shows the whole list. The
// indexes of chat lines and days are built first and then serve each slot.
bool DataTool::CheckChapterSaves(const std::string& savesDir, const Content& content,
                                 std::vector<std::string>& errors) {
    const size_t errorsBefore = errors.size();
    std::map<std::string, std::set<int>> chats;
    for (const auto& [name, lines] : content.All<data::ChatBase>())
        for (const data::ChatBase& line : lines)
            chats[name].insert(line.id());
    std::map<int, int> chapterOfDay;
    for (const data::Calendars& day : content.Fixed<data::Calendars>())
        chapterOfDay[day.id()] = day.chapter();

    for (int slot = SaveManager::kFirstChapterSlot; slot <= SaveManager::kLastChapterSlot; ++slot) {
        const std::string where = "ChapterSaveData/" + std::to_string(slot);
        const std::optional<std::string> bytes = engine::FileLayer::Posix().Read(savesDir + "/" + std::to_string(slot));
        if (!bytes) {
            errors.push_back(where + ": missing");
            // A slot that is missing or does not decode has nothing more to look at; the later
            // tests add their message and carry on, so one record can report its format, its day
            // and its chat together.
            continue;
        }
        save::GameSaveData record;
        if (!record.ParseFromString(*bytes)) {
            errors.push_back(where + ": does not decode as a save record");
            continue;
        }
        if (record.format() < 1 || record.format() > SaveManager::kSaveFormat)
            errors.push_back(where + ": format " + std::to_string(record.format()) + " is not one the game reads");
        // Slots and chapters run side by side: kFirstChapterSlot gives chapter 1, the slot after
        // it chapter 2. The saved day must belong to that very chapter.
        const int chapter = slot - SaveManager::kFirstChapterSlot + 1;
        const int day = record.calendarsavedata().currentday();
        const auto found = chapterOfDay.find(day);
        if (found == chapterOfDay.end())
            errors.push_back(where + ": day " + std::to_string(day) + " is not in Calendars");
        else if (found->second != chapter)
            errors.push_back(where + ": day " + std::to_string(day) + " belongs to chapter " +
                             std::to_string(found->second) + ", not " + std::to_string(chapter));
        const std::string& table = record.chatdata().currentchatdataname();
        const int line = record.chatdata().currentchatnum();
        // A table enters chats with its first line, so one without lines is reported as not in the
        // content.
        const auto lines = chats.find(table);
        if (lines == chats.end())
            errors.push_back(where + ": chat table '" + table + "' is not in the content");
        else if (!lines->second.contains(line))
            errors.push_back(where + ": chat table '" + table + "' has no line " + std::to_string(line));
    }
    // Errors that were in the list before the call do not count against the saves.
    return errors.size() == errorsBefore;
}

} // namespace game
