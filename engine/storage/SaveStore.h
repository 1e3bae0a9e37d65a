#pragma once
#include <google/protobuf/message_lite.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/FileLayer.h"

namespace engine {

// One protobuf record per key, each in its own file `<key>` inside a folder of the writable data
// folder (the game keeps its saves in "GameSaves").
// - Keys are plain names (Paths::SafeName) of at most kMaxKeyLength characters that do not end in
//   ".tmp" and hold no ".corrupt-"; any other key is logged and refused (Put and Delete fail, Get and
//   Exists answer "none"). The length leaves room for the suffixes within a file name's limit.
// - Put serialises the record, writes `<key>.tmp`, syncs it, renames it over `<key>` and syncs the
//   folder. It returns false (logged) when any step fails; the old record is then still in place.
//   A crash at any moment leaves the old record or the new one, never a mix.
// - Get of a missing key is "none", silently: the caller knows whether that deserves a message.
// - Get of a file that does not decode is "none" with a logged error, and the file is moved aside to
//   `<key>.corrupt-<n>` (n = 1, 2, ...) so that no later Put overwrites what might still be recovered.
// - A leftover `<key>.tmp` (a crash between write and rename) is never read; the next Put replaces it.
// - Not promised: that a record cut short by something other than this store is detected. The files
//   are plain protobuf bytes (records shipped with the install are copied in as they are), and a
//   truncated protobuf can still decode.
class SaveStore {
public:
    // `folder` is a plain name inside the writable data folder; it is resolved on every call, so the
    // store follows a change of the writable folder.
    explicit SaveStore(std::string folder, FileLayer& files = FileLayer::Posix());

    // What a read found: the record, no record, or a file that could not be read or decoded (logged;
    // a file that does not decode is moved aside).
    enum class Status { Ok, Missing, Damaged };

    [[nodiscard]] bool Put(std::string_view key, const google::protobuf::MessageLite& record);
    // Fills `record`, or clears it and tells why not.
    [[nodiscard]] Status Read(std::string_view key, google::protobuf::MessageLite& record);
    // Fills `record` and returns true, or clears it and returns false.
    [[nodiscard]] bool Get(std::string_view key, google::protobuf::MessageLite& record) {
        return Read(key, record) == Status::Ok;
    }
    template <typename T> [[nodiscard]] std::optional<T> Get(std::string_view key) {
        T record;
        if (!Get(key, record)) return std::nullopt;
        return record;
    }
    [[nodiscard]] bool Exists(std::string_view key);
    // True when no record is left under `key` (a missing one included).
    [[nodiscard]] bool Delete(std::string_view key);
    // The keys that hold a record, sorted; temporary and moved-aside files are left out.
    std::vector<std::string> Keys();

    [[nodiscard]] static bool ValidKey(std::string_view key);
    static constexpr size_t kMaxKeyLength = 200;
    // The folder's full path; nullopt (logged) if the folder name is not a plain name.
    std::optional<std::string> folderPath() const;

private:
    std::optional<std::string> RecordPath(std::string_view key, const char* operation) const;
    void MoveAside(const std::string& path);

    static constexpr int kMaxCorruptCopies = 1000;
    std::string m_folder;
    FileLayer& m_files;
};

} // namespace engine
