#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/ProtoManager.h"

namespace google::protobuf {
class Descriptor;
class Message;
} // namespace google::protobuf

namespace game {

// The content pipeline behind mistlight-data. Content lives in readable form:
//   content/data/<RecordType>/<FileName>.json   a JSON array of records, fields named as in the schema
//   content/Sound/BGM.json, SFX.json             cue sheets: cue name -> {"file": "Sound/...", "loop": bool}
// and builds into an install data folder:
//   <out>/Data/<FileName>.dat                     one record list per file
//   <out>/DataManifest.txt                        the copy list of the data copy at start
// Every error names the file, the record index and the field, so it can be fixed from the message.
namespace DataTool {

// The record type of a content folder name ("ChatBase"), or nullptr when there is no such record type.
const google::protobuf::Descriptor* RecordType(std::string_view name);

// Encodes one content file (a JSON array of records of `recordType`) as a record list.
// `file` names the source in errors. Duplicate IDs are errors. False when any error was found.
bool BuildFile(std::string_view jsonText, std::string_view file, const google::protobuf::Descriptor* recordType,
               std::string& bytes, std::vector<std::string>& errors);

// Record lists as JSON text: an array, records in file order, fields named as in the schema.
bool DumpFile(std::string_view bytes, std::string_view file, const google::protobuf::Descriptor* recordType,
              std::string& json, std::vector<std::string>& errors);

// Every data file of a content folder, encoded: record type -> file name -> bytes.
struct Content {
    std::map<std::string, std::map<std::string, std::string>> files;

    // Tables of one record type, by file name.
    template <typename T> std::map<std::string, std::vector<T>> All() const {
        std::map<std::string, std::vector<T>> tables;
        auto it = files.find(T::descriptor()->name());
        if (it == files.end()) return tables;
        for (const auto& [name, bytes] : it->second)
            if (auto records = ProtoManager<T>::Decode(bytes, name)) tables.emplace(name, std::move(*records));
        return tables;
    }
    // The table of a record type that has one fixed file named after the type; empty when missing.
    template <typename T> std::vector<T> Fixed() const {
        auto tables = All<T>();
        auto it = tables.find(T::descriptor()->name());
        return it == tables.end() ? std::vector<T>{} : std::move(it->second);
    }
};

// Reads and encodes every content/data file. False when any error was found.
bool LoadContent(const std::string& contentDir, Content& content, std::vector<std::string>& errors);

// Writes <outDir>/Data/*.dat (only files whose bytes changed) and <outDir>/DataManifest.txt, and removes
// .dat files of outDir that the content no longer has.
bool WriteContent(const Content& content, const std::string& outDir, std::vector<std::string>& errors);

// The copy list: every data file name with ".dat", sorted without regard to letter case.
std::vector<std::string> ManifestNames(const Content& content);

// Cross-references between tables, the cue sheets and the sound tables. False when any error was found.
bool CheckContent(const std::string& contentDir, const Content& content, std::vector<std::string>& errors);

// The built chapter-start saves <savesDir>/91 … 96: each must decode as a save record of a format the
// game reads, stand on a day of its own chapter and resume a chat table of the content at a line that
// table has. False when any error was found.
bool CheckChapterSaves(const std::string& savesDir, const Content& content, std::vector<std::string>& errors);

// A cue sheet: cue name -> (file inside the data folder, with extension; loop). Errors name the sheet.
struct Cue {
    std::string file;
    bool loop = false;
};
bool ReadCueSheet(const std::string& path, std::map<std::string, Cue>& cues, std::vector<std::string>& errors);

} // namespace DataTool
} // namespace game
