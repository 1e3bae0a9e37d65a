/*
 * Loads a flat JSON object into a typed map, answers lookups from memory and writes the whole map
 * back on Save. The constructor runs Load; after that the setters and deleters change the map and
 * raise m_dirty, which Save needs to see before it touches the disk. Shared keeps one store for
 * the process and swaps it when the writable folder moves.
 */
#include "engine/storage/Preferences.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/Paths.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Returns the slot itself by reference, so that Shared and ResetShared can replace or empty it.
std::unique_ptr<Preferences>& SharedSlot() {
    static std::unique_ptr<Preferences> shared;
    return shared;
}

// A JSON value as one of the kept types; nullopt for anything else.
template <typename Value> std::optional<Value> FromJson(const json& value) {
    if (value.is_string()) return Value(value.get_ref<const std::string&>());
    if (value.is_number_integer()) {
        // Large unsigned numbers need their own test: read as int64_t, 18446744073709551615 would
        // wrap to -1 and pass the range check below.
        if (value.is_number_unsigned()) {
            const auto n = value.get<uint64_t>();
            if (n <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return Value(static_cast<int>(n));
            return std::nullopt;
        }
        const auto n = value.get<int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
        return Value(static_cast<int>(n));
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The range is checked before the cast because converting a double beyond the float range,
        // such as 1e300, is undefined.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        return Value(static_cast<float>(d));
    }
    return std::nullopt;
}

} // namespace

// The store keeps a reference to `files`, which must outlive it.
Preferences::Preferences(std::string path, FileLayer& files) : m_path(std::move(path)), m_files(files) {
    Load();
}

// A reference from an earlier call dangles once a later call finds another writable folder and
// destroys the old store, so fetch it anew rather than keeping it.
Preferences& Preferences::Shared() {
    std::unique_ptr<Preferences>& shared = SharedSlot();
    const std::string path = Paths::writableDir() + "/" + kFileName;
    if (shared && shared->path() != path) {
        shared->Save();
        shared.reset();
    }
    if (!shared) shared = std::make_unique<Preferences>(path);
    return *shared;
}

void Preferences::ResetShared() {
    SharedSlot().reset();
}

// Each early return leaves an empty store that is not dirty, so a Save straight afterwards writes
// nothing.
void Preferences::Load() {
    m_values.clear();
    m_dirty = false;
    if (!m_files.Exists(m_path)) return;
    const std::optional<std::string> text = m_files.Read(m_path);
    if (!text) {
        Log::Error("Preferences: could not read '" + m_path + "'; starting empty");
        return;
    }
    const json root = ParseJson(*text);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("Preferences: '" + m_path + "' is not a preference file; moved aside, starting empty");
        if (!m_files.Rename(m_path, m_path + ".corrupt"))
            Log::Error("Preferences: could not move '" + m_path + "' aside; the next Save replaces it");
        return;
    }
    // Dropping an entry does not mark the store dirty: it stays in the file until a later change
    // makes Save rewrite the file without it.
    for (const auto& [key, value] : root.items()) {
        if (std::optional<Value> kept = FromJson<Value>(value))
            m_values.emplace(key, std::move(*kept));
        else
            Log::Warning("Preferences: dropped key '" + key + "' of unsupported value " + ShortJson(value, 200));
    }
}

bool Preferences::Save() {
    if (!m_dirty) return true;
    // Each value is written with its own type, so a float 1.0 stays a JSON float and does not come
    // back as an int.
    json root = json::object();
    for (const auto& [key, value] : m_values)
        std::visit([&root, &key = key](const auto& v) { root[key] = v; }, value);
    const std::string text = DumpJson(root, 2) + "\n";
    const size_t slash = m_path.rfind('/');
    // A bare file name, or a file directly under the root, has no folder to create.
    if (slash != std::string::npos && slash > 0 && !m_files.MakeDirectory(m_path.substr(0, slash))) return false;
    if (!m_files.WriteAtomically(m_path, text)) {
        Log::Error("Preferences: could not save '" + m_path + "'; changes kept for the next Save");
        return false;
    }
    // Cleared after the write has succeeded, so a failed Save is tried again in full.
    m_dirty = false;
    return true;
}

// Gives nullptr both for a missing key and for a value of another type, which is how the getters
// share one fallback path. The pointer leads into the map and holds until that entry is changed or
// erased.
template <typename T> const T* Preferences::Find(std::string_view key) const {
    const auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : std::get_if<T>(&it->second);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const float* value = Find<float>(key);
    return value ? *value : fallback;
}

bool Preferences::GetBool(std::string_view key, bool fallback) const {
    const std::string* value = Find<std::string>(key);
    // The fallback covers a missing key or a number; a stored string other than "True", even
    // "true", gives false.
    return value ? *value == "True" : fallback;
}

void Preferences::Set(std::string_view key, Value value) {
    const auto it = m_values.find(key);
    // Variants of different types compare unequal, so replacing the float 1.0 with the int 1
    // counts as a change.
    if (it != m_values.end() && it->second == value) return;
    if (it != m_values.end())
        it->second = std::move(value);
    else
        m_values.emplace(std::string(key), std::move(value));
    m_dirty = true;
}

void Preferences::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}
void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity, so such a value could not be read back as a float. A refusal
    // leaves any earlier value in place.
    if (!std::isfinite(value)) {
        Log::Warning("Preferences: refused non-finite value for '" + std::string(key) + "'");
        return;
    }
    Set(key, value);
}

bool Preferences::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return;
    m_values.erase(it);
    m_dirty = true;
}

void Preferences::DeleteAll() {
    // Emptying an empty store is no change and causes no write.
    if (m_values.empty()) return;
    m_values.clear();
    m_dirty = true;
}

} // namespace engine
