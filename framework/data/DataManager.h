#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/DataPaths.h"
#include "framework/data/ProtoManager.h"

namespace game {

// The table of a record type that lives in one file named after the type ("Calendars" reads
// <writable>/Data/Calendars.dat).
// Promises:
// - The file is read on first use and the table kept for the process; later uses return the same table.
// - A missing or undecodable file is logged and reported as nullptr; nothing is cached, so the next use
//   tries the file again.
// - Init rereads and replaces the table; Release drops it. Holders of the old table keep it alive.
// - Main thread only.
template <typename T> class DataManager {
public:
    [[nodiscard]] static std::shared_ptr<DataTable<T>> GetDictionary() {
        std::shared_ptr<DataTable<T>>& cache = Cache();
        if (!cache) cache = Read();
        return cache;
    }

    // nullptr when the table cannot be read or has no such ID.
    [[nodiscard]] static std::shared_ptr<T> GetData(int id) {
        std::shared_ptr<DataTable<T>> table = GetDictionary();
        if (!table) return nullptr;
        return table->GetValue(id);
    }

    static std::vector<std::shared_ptr<T>> GetDataList(const DataTable<T>& dictionary) {
        std::vector<std::shared_ptr<T>> list;
        list.reserve(dictionary.size());
        for (const auto& [id, record] : dictionary)
            list.push_back(record);
        return list;
    }

    // Rereads the file and replaces the table. On failure the table is dropped and false returned.
    static bool Init() {
        Cache() = Read();
        return Cache() != nullptr;
    }

    static void Release() { Cache().reset(); }

    static std::optional<std::string> GetDataPath(std::string_view className) {
        return DataPaths::GetDataPath(className);
    }

    static const std::string& ClassName() { return T::descriptor()->name(); }

private:
    static std::shared_ptr<DataTable<T>>& Cache() {
        static std::shared_ptr<DataTable<T>> s_GetDictionary;
        return s_GetDictionary;
    }

    static std::shared_ptr<DataTable<T>> Read() {
        std::optional<std::string> path = GetDataPath(ClassName());
        if (!path) return nullptr;
        return ProtoManager<T>::File_Read_DicId(*path);
    }
};

} // namespace game
