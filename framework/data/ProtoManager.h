#pragma once
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/arena.h>

#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"

namespace game {

// A table of records keyed by their ID, enumerating in file order (first occurrence of each ID).
// Records are shared: a caller that changes a record changes it for every later reader of the table.
template <typename T> using DataTable = engine::OrderedMap<int, std::shared_ptr<T>>;

namespace ProtoFile {
// The whole file, or nullopt (logged) when it cannot be opened or read.
std::optional<std::string> ReadAll(const std::string& path);

// Splits a list file into its records: every field 1 of wire type 2 is one record, in file order.
// Fields with other numbers are skipped. Returns false (logged with `what`) when the bytes are not a
// well-formed list: a truncated length, a bad key or a field 1 of another wire type.
bool SplitRecords(std::string_view bytes, std::vector<std::string_view>& records, std::string_view what);

// Logs the duplicate-ID line: "error:{message}  ID:{id}".
void LogDuplicate(std::string_view file, int id);

// The arena block for a file of `fileSize` bytes: twice its size within [1 KB, 64 MB], a multiple of 8
// (the arena lays its cleanup records at the block's end and needs them aligned).
constexpr size_t ArenaBlockSize(size_t fileSize) {
    const size_t wanted = std::clamp<size_t>(fileSize * 2, 1024, size_t(64) << 20);
    return (wanted + 7) & ~size_t(7);
}
} // namespace ProtoFile

// The codec of one record type T (a generated message with an int `ID` as field 1).
// Promises:
// - File_Read decodes every record of the file in file order; a missing, unreadable or undecodable file
//   is nullopt and logged, never a partial list.
// - File_Read_DicId keeps the first record of each ID and logs each later duplicate once.
// - All records of one table share one arena; a record stays valid while any pointer to its table's
//   records lives.
template <typename T> class ProtoManager {
public:
    [[nodiscard]] static std::optional<std::vector<T>> File_Read(const std::string& path) {
        std::optional<std::string> bytes = ProtoFile::ReadAll(path);
        if (!bytes) return std::nullopt;
        return Decode(*bytes, path);
    }

    // nullptr (logged) when the file cannot be read or decoded.
    [[nodiscard]] static std::shared_ptr<DataTable<T>> File_Read_DicId(const std::string& _path) {
        std::optional<std::string> bytes = ProtoFile::ReadAll(_path);
        if (!bytes) return nullptr;
        return DecodeTable(*bytes, _path);
    }

    // Decodes a whole list file held in memory.
    [[nodiscard]] static std::optional<std::vector<T>> Decode(std::string_view bytes, std::string_view what) {
        std::vector<std::string_view> spans;
        if (!ProtoFile::SplitRecords(bytes, spans, what)) return std::nullopt;
        std::vector<T> records(spans.size());
        for (size_t i = 0; i < spans.size(); ++i)
            if (!Parse(records[i], spans[i], what, i)) return std::nullopt;
        return records;
    }

    // Decodes a whole list file into a table, first ID wins; `what` names the source in log lines.
    // The records live on one arena that the table's pointers share, so a big script table costs a
    // handful of allocations instead of several per line.
    [[nodiscard]] static std::shared_ptr<DataTable<T>> DecodeTable(std::string_view bytes, std::string_view what) {
        std::vector<std::string_view> spans;
        if (!ProtoFile::SplitRecords(bytes, spans, what)) return nullptr;
        google::protobuf::ArenaOptions options;
        options.start_block_size = ProtoFile::ArenaBlockSize(bytes.size());
        options.max_block_size = options.start_block_size;
        auto arena = std::make_shared<google::protobuf::Arena>(options);
        std::vector<T*> records(spans.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            records[i] = google::protobuf::Arena::CreateMessage<T>(arena.get());
            if (!Parse(*records[i], spans[i], what, i)) return nullptr;
        }
        auto table = std::make_shared<DataTable<T>>();
        for (T* record : records) {
            // Aliasing pointers: every record keeps the whole arena alive.
            if (!table->TryAdd(record->id(), std::shared_ptr<T>(arena, record)))
                ProtoFile::LogDuplicate(what, record->id());
        }
        return table;
    }

    [[nodiscard]] static std::optional<T> Byte2Data(std::string_view bytes) {
        T t;
        if (!t.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return std::nullopt;
        return t;
    }

    // Fields holding their default are not written; readers treat both forms alike.
    static std::string Data2Byte(const T& t) { return t.SerializeAsString(); }

private:
    static bool Parse(T& record, std::string_view span, std::string_view what, size_t index) {
        if (record.ParseFromArray(span.data(), static_cast<int>(span.size()))) return true;
        engine::Log::Error("ProtoManager: " + std::string(what) + ": record " + std::to_string(index) + " of " +
                           T::descriptor()->name() + " cannot be decoded");
        return false;
    }
};

} // namespace game
