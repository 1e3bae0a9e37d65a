/*
 * Reads a data file whole and cuts a protobuf list message into its encoded records without
 * decoding them. SplitRecords walks the top-level fields and collects the bytes of each field 1.
 */
#include "framework/data/ProtoManager.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include "engine/storage/FileLayer.h"

namespace game {

namespace {
using google::protobuf::internal::WireFormatLite;
} // namespace

std::optional<std::string> ProtoFile::ReadAll(const std::string& path) {
    std::string reason;
    std::optional<std::string> bytes = engine::FileLayer::ReadRegularFile(path, reason);
    if (!bytes) engine::Log::Error("ProtoManager: " + (reason.empty() ? "cannot open " + path : reason));
    return bytes;
}

// The records are views into bytes, so the caller must keep that buffer alive while using them.
// For example, 0A 03 and three bytes give one view of length 3 at offset 2.
bool ProtoFile::SplitRecords(std::string_view bytes, std::vector<std::string_view>& records, std::string_view what) {
    records.clear();
    google::protobuf::io::CodedInputStream in(reinterpret_cast<const uint8_t*>(bytes.data()),
                                              static_cast<int>(bytes.size()));
    in.SetTotalBytesLimit(INT32_MAX);
    while (true) {
        const uint32_t tag = in.ReadTag();
        if (tag == 0) {
            // End of input, or a zero key, which no valid file holds.
            if (in.CurrentPosition() == static_cast<int>(bytes.size())) return true;
            break;
        }
        // Fields with other numbers are stepped over, so they do not make the file invalid.
        if (WireFormatLite::GetTagFieldNumber(tag) != 1) {
            if (!WireFormatLite::SkipField(&in, tag)) break;
            continue;
        }
        if (WireFormatLite::GetTagWireType(tag) != WireFormatLite::WIRETYPE_LENGTH_DELIMITED) break;
        uint32_t length = 0;
        if (!in.ReadVarint32(&length)) break;
        const int start = in.CurrentPosition();
        // Checked before substr, which would silently shorten a record that runs past the end.
        if (length > bytes.size() - static_cast<size_t>(start)) break;
        records.push_back(bytes.substr(static_cast<size_t>(start), length));
        if (!in.Skip(static_cast<int>(length))) break;
    }
    engine::Log::Error("ProtoManager: " + std::string(what) + " is not a valid record list (damaged at byte " +
                       std::to_string(in.CurrentPosition()) + ")");
    // Records found before the damage are dropped too, so a caller gets the full list or nothing.
    records.clear();
    return false;
}

void ProtoFile::LogDuplicate(std::string_view file, int id) {
    engine::Log::Error("error:An item with the same key has already been added (" + std::string(file) +
                       ")  ID:" + std::to_string(id));
}

} // namespace game
