#include "framework/data/ProtoManager.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <cstdio>
#include <memory>

namespace game {

namespace {
using google::protobuf::internal::WireFormatLite;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
} // namespace

std::optional<std::string> ProtoFile::ReadAll(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        engine::Log::Error("ProtoManager: cannot open " + path);
        return std::nullopt;
    }
    // Read whole in one call where the size is known; fall back to chunks for anything else.
    std::string bytes;
    if (std::fseek(file.get(), 0, SEEK_END) == 0) {
        const long size = std::ftell(file.get());
        if (size > 0) bytes.resize(static_cast<size_t>(size));
        std::rewind(file.get());
    }
    size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file.get());
    bytes.resize(got);
    char buffer[1 << 16];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, n);
    if (std::ferror(file.get())) {
        engine::Log::Error("ProtoManager: cannot read " + path);
        return std::nullopt;
    }
    return bytes;
}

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
        if (WireFormatLite::GetTagFieldNumber(tag) != 1) {
            if (!WireFormatLite::SkipField(&in, tag)) break;
            continue;
        }
        if (WireFormatLite::GetTagWireType(tag) != WireFormatLite::WIRETYPE_LENGTH_DELIMITED) break;
        uint32_t length = 0;
        if (!in.ReadVarint32(&length)) break;
        const int start = in.CurrentPosition();
        if (length > bytes.size() - static_cast<size_t>(start)) break;
        records.push_back(bytes.substr(static_cast<size_t>(start), length));
        if (!in.Skip(static_cast<int>(length))) break;
    }
    engine::Log::Error("ProtoManager: " + std::string(what) + " is not a valid record list (damaged at byte " +
                       std::to_string(in.CurrentPosition()) + ")");
    records.clear();
    return false;
}

void ProtoFile::LogDuplicate(std::string_view file, int id) {
    engine::Log::Error("error:An item with the same key has already been added (" + std::string(file) +
                       ")  ID:" + std::to_string(id));
}

} // namespace game
