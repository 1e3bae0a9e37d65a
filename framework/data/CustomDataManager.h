#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/data/DataPaths.h"
#include "framework/data/ProtoManager.h"

namespace game {

// Tables of a record type that comes in many files, named by data ("Day1Stage4" reads
// <writable>/Data/Day1Stage4.dat as a table of ChatBase).
// Promises:
// - Each name is read once per process; the same name always yields the same table object.
// - Names are case-sensitive. A name that is not a plain file name is refused, logged and never opened.
// - A missing or undecodable file is logged and reported as nullptr; nothing is cached for that name.
// - Main thread only.
template <typename T> class CustomDataManager {
public:
    [[nodiscard]] static std::shared_ptr<DataTable<T>> GetDataDictionary(const std::string& name) {
        auto& tables = Tables();
        if (auto it = tables.find(name); it != tables.end()) return it->second;
        std::optional<std::string> path = GetDataPath(name);
        if (!path) return nullptr;
        std::shared_ptr<DataTable<T>> table = ProtoManager<T>::File_Read_DicId(*path);
        if (table) tables.emplace(name, table);
        return table;
    }

    // nullptr when the table cannot be read or has no such ID.
    [[nodiscard]] static std::shared_ptr<T> GetData(const std::string& name, int id) {
        std::shared_ptr<DataTable<T>> table = GetDataDictionary(name);
        if (!table) return nullptr;
        return table->GetValue(id);
    }

    static std::optional<std::string> GetDataPath(std::string_view className) {
        return DataPaths::GetDataPath(className);
    }

    // Drops every cached table of T. The game never does this during play; tests and a developer
    // restart with another data folder do.
    static void Release() { Tables().clear(); }

private:
    static std::map<std::string, std::shared_ptr<DataTable<T>>, std::less<>>& Tables() {
        static std::map<std::string, std::shared_ptr<DataTable<T>>, std::less<>> s_GetDictionary;
        return s_GetDictionary;
    }
};

} // namespace game
