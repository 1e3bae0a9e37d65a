#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The few file operations the stores stand on, behind an interface so tests can make any one of them
// fail. Posix() is the real one; every path is a full path that the caller has already checked.
// - Write creates or truncates the file and writes every byte; a short write is a failure.
// - Sync makes a file's contents, or a folder's entries, reach the disk (fsync).
// - Rename replaces `to` in one step when both lie in the same folder.
// - Remove is true when the file is gone afterwards, so a missing file counts as removed.
// - List gives the names (not paths) of the regular files in a folder, sorted; nothing for a missing one.
// Failures are logged by the implementation, with the system's reason.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    [[nodiscard]] virtual bool Write(const std::string& path, std::string_view bytes) = 0;
    // Write to a file that must not exist yet: never through a link, never over a file placed there.
    // The base class falls back to Write (for test layers).
    [[nodiscard]] virtual bool WriteNew(const std::string& path, std::string_view bytes);
    [[nodiscard]] virtual bool Sync(const std::string& path) = 0;
    [[nodiscard]] virtual bool Rename(const std::string& from, const std::string& to) = 0;
    [[nodiscard]] virtual bool Remove(const std::string& path) = 0;
    [[nodiscard]] virtual std::optional<std::string> Read(const std::string& path) = 0;
    [[nodiscard]] virtual bool Exists(const std::string& path) = 0;
    virtual std::vector<std::string> List(const std::string& dir) = 0;
    [[nodiscard]] virtual bool MakeDirectory(const std::string& dir) = 0; // parents too

    // The POSIX implementation, shared by every store that is not given another one.
    static FileLayer& Posix();

    // Replaces `path` so that a crash at any moment leaves either the old file or the new one:
    // removes any `path`.tmp, writes a new one (WriteNew), syncs it, renames it over `path`, then syncs the
    // folder. On failure the old
    // file is untouched and the temporary file is removed (if even that fails it is left, and the
    // next write truncates it; readers never look at it).
    [[nodiscard]] bool WriteAtomically(const std::string& path, std::string_view bytes);

    // Read refuses anything but a regular file (a FIFO does not block it, a link to a device is refused)
    // and files larger than this: no store writes anything near it, so such a file is not ours, and
    // reading it whole could exhaust memory. Every data, save and preference file is read through it.
    static constexpr size_t kMaxReadSize = 256u * 1024u * 1024u;

    // The one reader of whole files: opens without blocking, refuses anything but a regular file and
    // files over kMaxReadSize. On failure `reason` says why in one phrase naming the path; it stays
    // empty for a missing file. Logs nothing (Posix().Read logs the reason; other callers word it).
    static std::optional<std::string> ReadRegularFile(const std::string& path, std::string& reason);

    // A whole regular file mapped read-only, with ReadRegularFile's checks: its pages take memory only
    // once read, and belong to the page cache. For large files read in parts (font collections).
    // NOTE: the file must not shrink while mapped (a read past its new end faults); package updates
    // replace installed files rather than truncate them.
    class MappedFile {
    public:
        MappedFile(const void* data, size_t size) : m_data(data), m_size(size) {}
        ~MappedFile();
        MappedFile(const MappedFile&) = delete;
        MappedFile& operator=(const MappedFile&) = delete;
        const char* data() const { return static_cast<const char*>(m_data); }
        size_t size() const { return m_size; }

    private:
        const void* m_data;
        size_t m_size;
    };
    // nullptr on failure, with `reason` as ReadRegularFile gives it.
    static std::unique_ptr<MappedFile> MapRegularFile(const std::string& path, std::string& reason);
};

} // namespace engine
