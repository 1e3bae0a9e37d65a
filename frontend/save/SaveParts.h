#pragma once
#include <memory>
#include <string>
#include <vector>

#include "apps/forum/BBSHistory.h"
#include "engine/core/OrderedMap.h"
#include "framework/modules/ModuleTypes.h"
#include "framework/sound/SoundManager.h"
#include "investigation/notebook/NoteBookRecords.h"
#include "investigation/relationship/RelationshipManager.h"
#include "proto/SaveRecords.pb.h"
#include "stage/chat/ChatManager.h"
#include "story/calendar/CalendarManager.h"
#include "story/choice/ObserveManager.h"

namespace game::saveparts {

// Each module part of a save record, both ways. Encoding copies the module's live state into the
// record (a snapshot); decoding builds fresh objects for the module to adopt. Decoding takes data from
// disk: an enumeration value outside its range drops its entry (logged).

using ModuleTable = engine::OrderedMap<ModuleType, std::shared_ptr<ModuleData>>;
using IntMap = engine::OrderedMap<int, int>;

// Modules. A viewer record that two modules share is written under each; decoding gives the modules
// one shared record per viewer name again, so both apply to the one viewer.
void Encode(const ModuleTable& modules, google::protobuf::RepeatedPtrField<save::ModuleEntry>& out);
ModuleTable Decode(const google::protobuf::RepeatedPtrField<save::ModuleEntry>& in);
// The saved state of one module, NULL_ when the record has no entry for it.
ModuleState SavedState(const save::GameSaveData& record, ModuleType type);

void Encode(const IntMap& map, google::protobuf::RepeatedPtrField<save::IntIntEntry>& out);
std::shared_ptr<IntMap> Decode(const google::protobuf::RepeatedPtrField<save::IntIntEntry>& in);

void Encode(const ChatSaveData& chat, save::ChatSaveRecord& out);
std::shared_ptr<ChatSaveData> Decode(const save::ChatSaveRecord& in);

void Encode(const ObserveData& observe, save::ObserveRecord& out);
std::shared_ptr<ObserveData> Decode(const save::ObserveRecord& in);

void Encode(const CalendarSaveData& calendar, save::CalendarSaveRecord& out);
std::shared_ptr<CalendarSaveData> Decode(const save::CalendarSaveRecord& in);

void Encode(const RelationshipManager::UnlockTable& table,
            google::protobuf::RepeatedPtrField<save::RelationshipKind>& out);
RelationshipManager::UnlockTable Decode(const google::protobuf::RepeatedPtrField<save::RelationshipKind>& in);

void Encode(const NoteBookSaveData& notebook, save::NoteBookSaveRecord& out);
NoteBookSaveData Decode(const save::NoteBookSaveRecord& in);

// The forum's reading history, threads in their table order. Entries are keyed by thread id; an
// entry without a history record reads as a thread never opened and drops out.
void Encode(const BBSHistoryTable& history, google::protobuf::RepeatedPtrField<save::BBSHistoryEntry>& out);
BBSHistoryTable Decode(const google::protobuf::RepeatedPtrField<save::BBSHistoryEntry>& in);

void Encode(const std::vector<SoundSaveData>& sounds, google::protobuf::RepeatedPtrField<save::SoundSaveRecord>& out);
std::vector<SoundSaveData> Decode(const google::protobuf::RepeatedPtrField<save::SoundSaveRecord>& in);

// The chat log's entries: the last 100 when there are 100 or more, each as title "|" text.
void EncodeLog(const std::vector<std::pair<std::string, std::string>>& entries,
               google::protobuf::RepeatedPtrField<std::string>& out);
// An entry back as (title, text): the text ends at the next "|"; an entry without "|" has no text.
std::pair<std::string, std::string> DecodeLogEntry(const std::string& entry);

// "Day " + (day − 3) + " - Stage " + (stage + 1).
std::string DayStage(int currentDay, int currentStageNum);

} // namespace game::saveparts
