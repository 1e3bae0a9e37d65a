/*
 * Turns JSON content files into protobuf record lists and back, and installs the lists as .dat
 * files beside a manifest. LoadContent picks a record type for each folder through RecordType,
 * passes the files it can read to BuildFile and gathers the encoded bytes in a Content map, which
 * WriteContent then saves. DumpFile goes the other way, from bytes to JSON that BuildFile can
 * encode again. Problems are appended to the caller's errors vector, and loops over files, records
 * and cues mostly carry on so that one run reports many of them.
 */
#include "devtools/DataTool.h"

#include "engine/core/JsonText.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/assets/Paths.h"
#include "engine/storage/FileLayer.h"
#include "proto/DataRecords.pb.h"

namespace game {

namespace fs = std::filesystem;
using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using nlohmann::json;

namespace {

// The trailing dot lets a folder name be appended directly: ChatBase becomes game.data.ChatBase,
// the full name the descriptor pool looks up.
constexpr std::string_view kPackage = "game.data.";

std::optional<std::string> ReadText(const std::string& path) {
    std::string reason;
    return engine::FileLayer::ReadRegularFile(path, reason);
}

// Writes seven bits per byte, lowest group first, with the high bit set while more follow. 300
// gives 0xAC (its low bits 0x2C plus 0x80) and then 0x02; a value below 128, zero included, takes
// one byte.
void AppendVarint(std::string& out, uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// The prototype belongs to the factory, so New() makes a fresh message that the caller owns. The
// result is null when the factory has no class for the type.
std::unique_ptr<Message> NewRecord(const Descriptor* type) {
    const Message* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
    return std::unique_ptr<Message>(prototype ? prototype->New() : nullptr);
}

// Needs a type accepted by RecordType: GetInt32 requires field 1 to exist as a singular int32, and
// protobuf treats a mismatch as a fatal usage error.
int RecordId(const Message& record) {
    return record.GetReflection()->GetInt32(record, record.GetDescriptor()->FindFieldByNumber(1));
}

std::string Where(std::string_view file, size_t index) {
    return std::string(file) + ": record " + std::to_string(index);
}

} // namespace

const Descriptor* DataTool::RecordType(std::string_view name) {
    // Referencing one generated type keeps the schema file linked in, and with it every record type.
    (void)data::ChatBase::descriptor();
    if (name.empty()) return nullptr;
    const Descriptor* type = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(
        std::string(kPackage) + std::string(name));
    if (!type) return nullptr;
    // Records have an int ID as field 1; the list wrappers and the vectors do not.
    const FieldDescriptor* id = type->FindFieldByNumber(1);
    // RecordId reads field 1 by number, so all four conditions must hold before a type may reach
    // BuildFile. The name comparison is case-sensitive.
    if (!id || id->name() != "ID" || id->type() != FieldDescriptor::TYPE_INT32 || id->is_repeated()) return nullptr;
    return type;
}

// A rejected record is left out while later ones are still checked, so on a false result bytes may
// hold a partial list that the caller must discard. recordType must not be null.
bool DataTool::BuildFile(std::string_view jsonText, std::string_view file, const Descriptor* recordType,
                         std::string& bytes, std::vector<std::string>& errors) {
    // The caller may pass a vector that already has entries, so the result compares sizes instead
    // of testing for empty.
    const size_t errorsBefore = errors.size();
    bytes.clear();
    std::string why;
    json records = engine::ParseJson(jsonText, &why);
    if (records.is_discarded()) {
        errors.push_back(std::string(file) + ": " + why);
        return false;
    }
    if (!records.is_array()) {
        errors.push_back(std::string(file) + ": expected a JSON array of " + recordType->name() + " records");
        return false;
    }
    google::protobuf::util::JsonParseOptions options;
    options.ignore_unknown_fields = false; // a misspelt field is an error, not a silent default
    std::map<int, size_t> firstIndex;
    for (size_t i = 0; i < records.size(); ++i) {
        const json& element = records[i];
        if (!element.is_object()) {
            errors.push_back(Where(file, i) + ": expected an object");
            continue;
        }
        // Tested on the JSON itself because the parsed message can't tell a missing ID from an
        // explicit 0; both read back as 0, and 0 is a legal ID.
        if (!element.contains("ID")) {
            errors.push_back(Where(file, i) + ": field ID is missing");
            continue;
        }
        std::unique_ptr<Message> record = NewRecord(recordType);
        // Each record goes back to text and is parsed alone, so a failure can be tied to its index
        // and the remaining records still get checked.
        const std::string text = engine::DumpJson(element);
        auto status = google::protobuf::util::JsonStringToMessage(text, record.get(), options);
        if (!status.ok()) {
            errors.push_back(Where(file, i) + ": " + std::string(status.message()));
            continue;
        }
        const int id = RecordId(*record);
        // Maps an ID to the index where it first appeared. With IDs 3, 4, 3 the third emplace
        // fails and the error at record 2 points back to record 0. The ID stays claimed by its
        // first holder.
        if (auto [it, added] = firstIndex.emplace(id, i); !added) {
            errors.push_back(Where(file, i) + ": field ID: duplicate ID " + std::to_string(id) + " (first at record " +
                             std::to_string(it->second) + ")");
            continue;
        }
        const std::string encoded = record->SerializeAsString();
        // The tag byte is (1 << 3) | 2. A record holding just ID 1 encodes as 08 01, so its entry
        // in the list is 0A 02 08 01.
        bytes.push_back(0x0A); // field 1, length-delimited
        AppendVarint(bytes, encoded.size());
        bytes += encoded;
    }
    return errors.size() == errorsBefore;
}

// Stops at the first record that fails, unlike BuildFile, and assigns out just before returning
// true, so a failed call leaves the caller's text as it was.
bool DataTool::DumpFile(std::string_view bytes, std::string_view file, const Descriptor* recordType, std::string& out,
                        std::vector<std::string>& errors) {
    std::vector<std::string_view> spans;
    if (!ProtoFile::SplitRecords(bytes, spans, file)) {
        errors.push_back(std::string(file) + ": not a valid record list");
        return false;
    }
    google::protobuf::util::JsonPrintOptions options;
    // Without this the printer would use lowerCamelCase JSON names, and the output would no longer
    // match the schema spelling used in content files.
    options.preserve_proto_field_names = true;
    // A record with ID 0 would otherwise lose its ID in the text, and BuildFile would refuse it as
    // missing.
    options.always_print_primitive_fields = true; // every member shown, ID 0 included
    json array = json::array();
    for (size_t i = 0; i < spans.size(); ++i) {
        std::unique_ptr<Message> record = NewRecord(recordType);
        if (!record->ParseFromArray(spans[i].data(), static_cast<int>(spans[i].size()))) {
            errors.push_back(Where(file, i) + ": cannot be decoded as " + recordType->name());
            return false;
        }
        std::string text;
        auto status = google::protobuf::util::MessageToJsonString(*record, &text, options);
        // The printed record is parsed again so that all records can sit in one array and share
        // the indentation of the final dump.
        json element = status.ok() ? engine::ParseJson(text) : json();
        if (!status.ok() || element.is_discarded()) {
            errors.push_back(Where(file, i) + ": cannot be written as JSON");
            return false;
        }
        array.push_back(std::move(element));
    }
    out = engine::DumpJson(array, 2) + "\n";
    return true;
}

// A folder name selects the record type and a file's stem becomes the .dat name. A bad folder or
// file is reported and skipped, so content can be partly filled when the result is false.
bool DataTool::LoadContent(const std::string& contentDir, Content& content, std::vector<std::string>& errors) {
    const size_t errorsBefore = errors.size();
    const fs::path dataDir = fs::path(contentDir) / "data";
    std::error_code ec;
    if (!fs::is_directory(dataDir, ec)) {
        errors.push_back(dataDir.string() + ": no such folder");
        return false;
    }
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(dataDir, ec))
        if (entry.is_directory()) folders.push_back(entry.path());
    // directory_iterator gives no fixed order. Sorting folders and files keeps the error order,
    // and the choice of which duplicate owns a name, the same on every machine.
    std::sort(folders.begin(), folders.end());
    std::map<std::string, std::string> owner; // file name -> the folder that first had it
    for (const fs::path& folder : folders) {
        const std::string typeName = folder.filename().string();
        const Descriptor* type = RecordType(typeName);
        if (!type) {
            errors.push_back(folder.string() + ": no record type named " + typeName);
            continue;
        }
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& path : files) {
            const std::string name = path.stem().string();
            const std::string shown = "data/" + typeName + "/" + path.filename().string();
            if (!engine::Paths::SafeName(name)) {
                errors.push_back(shown + ": the file name is not a plain name of letters, digits, '_', '-', '.'");
                continue;
            }
            // Output files share one flat folder, so a stem must be unique across types. With
            // Calendars/A.json and ChatBase/A.json, Calendars sorts first and owns A.dat; the
            // ChatBase file gets the error. The name is claimed before the file is read, so a
            // broken first file still blocks the second.
            if (auto [it, added] = owner.emplace(name, typeName); !added) {
                errors.push_back(shown + ": data/" + it->second + "/" + name + ".json builds the same " + name +
                                 ".dat");
                continue;
            }
            std::optional<std::string> text = ReadText(path.string());
            if (!text) {
                errors.push_back(shown + ": cannot be read");
                continue;
            }
            std::string bytes;
            // BuildFile appends its own errors. A table enters content only when it encoded
            // completely, never as a partial list.
            if (BuildFile(*text, shown, type, bytes, errors)) content.files[typeName][name] = std::move(bytes);
        }
    }
    return errors.size() == errorsBefore;
}

std::vector<std::string> DataTool::ManifestNames(const Content& content) {
    std::vector<std::string> names;
    for (const auto& [type, files] : content.files)
        for (const auto& [name, bytes] : files)
            names.push_back(name + ".dat");
    auto lower = [](std::string s) {
        // The unsigned char parameter matters: passing a negative char to tolower is undefined
        // behaviour.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    // Names equal apart from case fall back to a plain comparison, which keeps the order fixed:
    // Calendars.dat comes before calendars.dat because 'C' is below 'c'.
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        const std::string la = lower(a), lb = lower(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

// Needs the complete content: a .dat file in the target folder that has no entry in content is
// deleted. Individual write failures are collected and don't stop the remaining files.
bool DataTool::WriteContent(const Content& content, const std::string& outDir, std::vector<std::string>& errors) {
    const size_t errorsBefore = errors.size();
    engine::FileLayer& files = engine::FileLayer::Posix();
    const std::string dataDir = outDir + "/Data";
    if (!files.MakeDirectory(dataDir)) {
        errors.push_back(dataDir + ": cannot be made");
        return false;
    }
    std::set<std::string> written;
    for (const auto& [type, tables] : content.files) {
        for (const auto& [name, bytes] : tables) {
            const std::string path = dataDir + "/" + name + ".dat";
            // Recorded before the write is tried, so a file that is unchanged or could not be
            // written is not taken for a stale one below.
            written.insert(name + ".dat");
            std::optional<std::string> old = files.Exists(path) ? files.Read(path) : std::nullopt;
            if (old && *old == bytes) continue; // unchanged: keep the timestamp
            if (!files.WriteAtomically(path, bytes)) errors.push_back(path + ": cannot be written");
        }
    }
    // The conditions run left to right, so Remove is called just for .dat names absent from this
    // build, and files with other extensions stay.
    for (const std::string& name : files.List(dataDir))
        if (name.ends_with(".dat") && !written.count(name) && !files.Remove(dataDir + "/" + name))
            errors.push_back(dataDir + "/" + name + ": stale file cannot be removed");
    std::string manifest;
    for (const std::string& name : ManifestNames(content))
        manifest += name + "\n";
    const std::string manifestPath = outDir + "/DataManifest.txt";
    std::optional<std::string> oldManifest = files.Exists(manifestPath) ? files.Read(manifestPath) : std::nullopt;
    if ((!oldManifest || *oldManifest != manifest) && !files.WriteAtomically(manifestPath, manifest))
        errors.push_back(manifestPath + ": cannot be written");
    return errors.size() == errorsBefore;
}

// Bad cues are reported and skipped while the good ones are still added, so cues may be partly
// filled on a false result.
bool DataTool::ReadCueSheet(const std::string& path, std::map<std::string, Cue>& cues,
                            std::vector<std::string>& errors) {
    std::optional<std::string> text = ReadText(path);
    if (!text) {
        errors.push_back(path + ": cannot be read");
        return false;
    }
    std::string why;
    json sheet = engine::ParseJson(*text, &why);
    if (sheet.is_discarded()) {
        errors.push_back(path + ": " + why);
        return false;
    }
    if (!sheet.is_object()) {
        errors.push_back(path + ": expected an object of cues");
        return false;
    }
    const size_t errorsBefore = errors.size();
    for (const auto& [name, entry] : sheet.items()) {
        const std::string where = path + ": cue " + name;
        // The order of the tests matters: the key is indexed only after the entry is known to be
        // an object that holds it.
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
            errors.push_back(where + ": field file is missing or not a string");
            continue;
        }
        Cue cue;
        cue.file = entry["file"].get<std::string>();
        // Rejects paths such as ../up.wav that would leave the data folder the cue is relative to.
        if (!engine::Paths::SafeRelativePath(cue.file)) {
            errors.push_back(where + ": field file: '" + cue.file + "' is not a safe relative path");
            continue;
        }
        if (entry.contains("loop")) {
            if (!entry["loop"].is_boolean()) {
                errors.push_back(where + ": field loop is not a boolean");
                continue;
            }
            cue.loop = entry["loop"].get<bool>();
        }
        // emplace keeps an existing entry, so if the caller's map already holds this cue name, the
        // earlier cue stays.
        cues.emplace(name, std::move(cue));
    }
    return errors.size() == errorsBefore;
}

} // namespace game
