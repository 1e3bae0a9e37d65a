#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/FileLayer.h"

namespace engine {

// The player's key-value preferences: strings, ints and floats by key, kept in one JSON file.
// - Values live in memory; Save() writes them, atomically (FileLayer::WriteAtomically), when anything
//   changed since the last load or save. The game calls it on quit and when sent to the background.
// - Reading a missing key, or a key that holds another type, returns the fallback.
// - Booleans are the strings "True" and "False"; GetBool is true only for exactly "True".
// - A file that is not a JSON object is logged, moved aside to `<file>.corrupt` and read as empty.
//   Entries of a type the store does not keep (true, null, lists, ...) are logged and dropped.
// - Non-finite floats cannot be written to JSON, so SetFloat refuses them (logged).
// - Strings that are not valid UTF-8 are written with U+FFFD in place of the bad bytes.
class Preferences {
public:
    // Opens the store kept in `path` (a full path), reading the file if there is one.
    explicit Preferences(std::string path, FileLayer& files = FileLayer::Posix());

    // The game's store: `preferences.json` in the writable data folder, opened on first use. When the
    // writable folder has changed since, the old store is saved and the new folder's one is opened.
    static Preferences& Shared();
    // Forgets the shared store without saving (tests, or after the data folder was wiped).
    static void ResetShared();
    static constexpr const char* kFileName = "preferences.json";

    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    [[nodiscard]] int GetInt(std::string_view key, int fallback = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0.0f) const;
    [[nodiscard]] bool GetBool(std::string_view key, bool fallback = false) const;
    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetBool(std::string_view key, bool value) { SetString(key, value ? "True" : "False"); }

    [[nodiscard]] bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file if anything changed; false (logged) when the write fails, and the changes stay
    // pending for the next Save.
    bool Save();
    bool dirty() const { return m_dirty; }
    const std::string& path() const { return m_path; }

private:
    using Value = std::variant<std::string, int, float>;
    void Load();
    void Set(std::string_view key, Value value);
    template <typename T> const T* Find(std::string_view key) const;

    std::string m_path;
    FileLayer& m_files;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_dirty = false;
};

} // namespace engine
