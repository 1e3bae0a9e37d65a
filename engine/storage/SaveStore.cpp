/*
 * Maps a key to a file in the save folder and moves protobuf records in and out of it. Put, Read,
 * Exists and Delete first pass through RecordPath, which checks the key and then the folder name,
 * so a refused name reaches no file operation. Put serialises in memory and then writes
 * atomically; Read decodes and hands a file it cannot decode to MoveAside. Paths are worked out
 * afresh on each call and no record is cached.
 */
#include "engine/storage/SaveStore.h"

#include "engine/assets/Paths.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Has to match the suffix WriteAtomically gives its temporary files, since ValidKey and Delete
// recognise them by it.
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kCorruptMark = ".corrupt-";
} // namespace

SaveStore::SaveStore(std::string folder, FileLayer& files) : m_folder(std::move(folder)), m_files(files) {}

// Refusing the two suffixes keeps records apart from the store's own side files. The longest name
// made from a valid key is 200 characters plus ".corrupt-1000", 213 in all.
bool SaveStore::ValidKey(std::string_view key) {
    return Paths::SafeName(key) && key.size() <= kMaxKeyLength && !key.ends_with(kTemporarySuffix) &&
           key.find(kCorruptMark) == std::string_view::npos;
}

std::optional<std::string> SaveStore::folderPath() const {
    if (!Paths::SafeName(m_folder)) {
        Log::Error("SaveStore: refused folder name '" + m_folder + "'");
        return std::nullopt;
    }
    return Paths::InWritable(m_folder);
}

// The key is tested first and returns at once, so a bad key logs one error even if the folder name
// is bad too. `operation` is used for the message alone.
std::optional<std::string> SaveStore::RecordPath(std::string_view key, const char* operation) const {
    if (!ValidKey(key)) {
        Log::Error(std::string("SaveStore: ") + operation + " refused for key '" + std::string(key) + "'");
        return std::nullopt;
    }
    const std::optional<std::string> folder = folderPath();
    if (!folder) return std::nullopt;
    return *folder + "/" + std::string(key);
}

bool SaveStore::Put(std::string_view key, const google::protobuf::MessageLite& record) {
    const std::optional<std::string> path = RecordPath(key, "put");
    if (!path) return false;
    std::string bytes;
    // Serialising comes before any disk work, so a failure here leaves the old record untouched.
    if (!record.SerializeToString(&bytes)) {
        Log::Error("SaveStore: record for '" + m_folder + "/" + std::string(key) + "' could not be serialised");
        return false;
    }
    // Dereferencing folderPath() is sound because RecordPath has already accepted the same folder
    // name.
    if (!m_files.MakeDirectory(*folderPath()) || !m_files.WriteAtomically(*path, bytes)) {
        Log::Error("SaveStore: could not store '" + m_folder + "/" + std::string(key) + "'");
        return false;
    }
    return true;
}

SaveStore::Status SaveStore::Read(std::string_view key, google::protobuf::MessageLite& record) {
    // Cleared up front so that every early return hands back an empty record, not the caller's old
    // data.
    record.Clear();
    const std::optional<std::string> path = RecordPath(key, "get");
    // A refused key also reads as Missing; its error is already logged.
    if (!path || !m_files.Exists(*path)) return Status::Missing;
    const std::optional<std::string> bytes = m_files.Read(*path);
    // A failed read says nothing about the content, so the file stays where it is.
    if (!bytes) {
        Log::Error("SaveStore: could not read '" + m_folder + "/" + std::string(key) + "'");
        return Status::Damaged;
    }
    if (!record.ParseFromString(*bytes)) {
        // A failed parse can leave some fields filled in.
        record.Clear();
        Log::Error("SaveStore: '" + m_folder + "/" + std::string(key) + "' does not decode as " + record.GetTypeName() +
                   "; moved aside");
        MoveAside(*path);
        return Status::Damaged;
    }
    return Status::Ok;
}

// Takes the first free number: with ".corrupt-1" present the file becomes ".corrupt-2". A failed
// rename ends the search, and after 1000 copies the file is left in place.
void SaveStore::MoveAside(const std::string& path) {
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
        const std::string aside = path + std::string(kCorruptMark) + std::to_string(n);
        if (m_files.Exists(aside)) continue;
        if (!m_files.Rename(path, aside))
            Log::Error("SaveStore: could not move '" + path + "' aside; it stays unreadable in place");
        return;
    }
    Log::Error("SaveStore: too many corrupt copies of '" + path + "'; it stays unreadable in place");
}

bool SaveStore::Exists(std::string_view key) {
    const std::optional<std::string> path = RecordPath(key, "exists");
    return path && m_files.Exists(*path);
}

bool SaveStore::Delete(std::string_view key) {
    const std::optional<std::string> path = RecordPath(key, "delete");
    if (!path) return false;
    // The record goes first: if that fails, nothing else is touched and the caller learns that it
    // may still be there.
    if (!m_files.Remove(*path)) return false;
    (void)m_files.Remove(*path + std::string(kTemporarySuffix)); // a crash's leftover; harmless if it stays
    (void)m_files.Sync(*folderPath()); // makes the removal durable; the record is gone either way
    return true;
}

std::vector<std::string> SaveStore::Keys() {
    std::vector<std::string> keys;
    const std::optional<std::string> folder = folderPath();
    if (!folder) return keys;
    // Filtering by ValidKey drops names such as "3.tmp" and "9.corrupt-1"; the order is the one
    // List gives.
    for (std::string& name : m_files.List(*folder))
        if (ValidKey(name)) keys.push_back(std::move(name));
    return keys;
}

} // namespace engine
