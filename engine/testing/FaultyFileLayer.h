#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/FileLayer.h"

namespace engine::testing {

// The real file layer, with switches that make one kind of operation fail, and a journal of every
// operation ("write a/b.tmp", "sync a", ...) with paths relative to `root`.
class FaultyFileLayer final : public FileLayer {
public:
    explicit FaultyFileLayer(std::string root) : m_root(std::move(root)) {}

    bool failWrite = false;
    bool failSync = false;
    bool failRename = false;
    bool failRemove = false;
    // Writes only the first half of the bytes and reports success: a lying disk.
    bool tornWrite = false;
    std::vector<std::string> journal;

    bool Write(const std::string& path, std::string_view bytes) override { return Written(path, bytes, false); }
    bool WriteNew(const std::string& path, std::string_view bytes) override { return Written(path, bytes, true); }
    bool Sync(const std::string& path) override {
        Note("sync", path);
        return !failSync && Posix().Sync(path);
    }
    bool Rename(const std::string& from, const std::string& to) override {
        journal.push_back("rename " + Relative(from) + " -> " + Relative(to));
        return !failRename && Posix().Rename(from, to);
    }
    bool Remove(const std::string& path) override {
        Note("remove", path);
        return !failRemove && Posix().Remove(path);
    }
    std::optional<std::string> Read(const std::string& path) override { return Posix().Read(path); }
    bool Exists(const std::string& path) override { return Posix().Exists(path); }
    std::vector<std::string> List(const std::string& dir) override { return Posix().List(dir); }
    bool MakeDirectory(const std::string& dir) override { return Posix().MakeDirectory(dir); }

private:
    bool Written(const std::string& path, std::string_view bytes, bool fresh) {
        Note("write", path);
        auto write = [fresh, &path](std::string_view b) {
            return fresh ? Posix().WriteNew(path, b) : Posix().Write(path, b);
        };
        if (failWrite) {
            // A failed write may still leave a partial file behind, as a full disk does.
            (void)write(bytes.substr(0, bytes.size() / 2));
            return false;
        }
        return write(tornWrite ? bytes.substr(0, bytes.size() / 2) : bytes);
    }
    std::string Relative(const std::string& path) const {
        return std::filesystem::path(path).lexically_relative(m_root).string();
    }
    void Note(const char* what, const std::string& path) {
        journal.push_back(std::string(what) + " " + Relative(path));
    }

    std::string m_root;
};

} // namespace engine::testing
