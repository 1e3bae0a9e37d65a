#include "engine/storage/FileLayer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/assets/Paths.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

void LogFailure(const char* what, const std::string& path, int error) {
    Log::Error(std::string("FileLayer: ") + what + " '" + path + "' failed: " + std::strerror(error));
}

std::string ParentFolder(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Closes the descriptor on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    // Hands the descriptor over to the caller.
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Closes now and reports the result: close can be the first to see a failed write-back.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Writes every byte to an open file and closes it; a short write is a failure.
bool WriteAll(FileDescriptor& fd, const std::string& path, std::string_view bytes) {
    if (fd.get() < 0) {
        LogFailure("opening", path, errno);
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            LogFailure("writing", path, n < 0 ? errno : ENOSPC);
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    if (!fd.Close()) {
        LogFailure("closing", path, errno);
        return false;
    }
    return true;
}

class PosixFileLayer final : public FileLayer {
public:
    bool Write(const std::string& path, std::string_view bytes) override {
        FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        return WriteAll(fd, path, bytes);
    }

    // A link or any other file planted at the path makes the open fail instead of being written through.
    bool WriteNew(const std::string& path, std::string_view bytes) override {
        FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        return WriteAll(fd, path, bytes);
    }

    // NOTE: on Linux an fsync through any descriptor of a file flushes all of its dirty pages, so the
    // file need not be kept open between Write and Sync.
    bool Sync(const std::string& path) override {
        FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd.get() < 0) {
            LogFailure("opening for sync", path, errno);
            return false;
        }
        while (::fsync(fd.get()) != 0) {
            if (errno == EINTR) continue;
            LogFailure("syncing", path, errno);
            return false;
        }
        return true;
    }

    bool Rename(const std::string& from, const std::string& to) override {
        if (::rename(from.c_str(), to.c_str()) != 0) {
            LogFailure("renaming", from + "' to '" + to, errno);
            return false;
        }
        return true;
    }

    bool Remove(const std::string& path) override {
        if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
        LogFailure("removing", path, errno);
        return false;
    }

    std::optional<std::string> Read(const std::string& path) override {
        std::string reason;
        std::optional<std::string> bytes = ReadRegularFile(path, reason);
        if (!bytes && !reason.empty()) Log::Error("FileLayer: " + reason);
        return bytes;
    }

    bool Exists(const std::string& path) override {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0;
    }

    std::vector<std::string> List(const std::string& dir) override {
        std::vector<std::string> names;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    bool MakeDirectory(const std::string& dir) override { return Paths::EnsureDirectory(dir); }
};

// Opens `path` for reading if it is a regular file of at most kMaxReadSize bytes, and gives its size;
// -1 otherwise, with `reason` (empty for a missing file). Opened without blocking, so a FIFO in a
// file's place cannot hold the reader.
int OpenRegularFile(const std::string& path, std::string& reason, size_t& size) {
    reason.clear();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno != ENOENT) reason = "opening '" + path + "' failed: " + std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = "'" + path + "' is not a regular file";
        return -1;
    }
    if (static_cast<unsigned long long>(info.st_size) > FileLayer::kMaxReadSize) {
        reason = "'" + path + "' is too large to read (" + std::to_string(info.st_size) + " bytes)";
        return -1;
    }
    size = static_cast<size_t>(info.st_size);
    return fd.release();
}

} // namespace

std::optional<std::string> FileLayer::ReadRegularFile(const std::string& path, std::string& reason) {
    size_t size = 0;
    FileDescriptor fd(OpenRegularFile(path, reason, size));
    if (fd.get() < 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(size);
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = "reading '" + path + "' failed: " + std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<size_t>(n) > kMaxReadSize) {
            reason = "'" + path + "' grew too large while being read";
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

FileLayer::MappedFile::~MappedFile() {
    if (m_data) ::munmap(const_cast<void*>(m_data), m_size);
}

std::unique_ptr<FileLayer::MappedFile> FileLayer::MapRegularFile(const std::string& path, std::string& reason) {
    size_t size = 0;
    FileDescriptor fd(OpenRegularFile(path, reason, size));
    if (fd.get() < 0) return nullptr;
    if (size == 0) return std::make_unique<MappedFile>(nullptr, 0);
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
    if (data == MAP_FAILED) {
        reason = "mapping '" + path + "' failed: " + std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<MappedFile>(data, size);
}

FileLayer& FileLayer::Posix() {
    static PosixFileLayer layer;
    return layer;
}

bool FileLayer::WriteNew(const std::string& path, std::string_view bytes) {
    return Write(path, bytes);
}

bool FileLayer::WriteAtomically(const std::string& path, std::string_view bytes) {
    const std::string temporary = path + ".tmp";
    // A stale temporary, or a link planted in its place, is removed (the link, not what it points to).
    const bool written = Remove(temporary) && WriteNew(temporary, bytes) && Sync(temporary) && Rename(temporary, path);
    if (!written) {
        if (!Remove(temporary)) Log::Warning("FileLayer: left '" + temporary + "' behind; the next write replaces it");
        return false;
    }
    // The rename is only durable once the folder's entry reaches the disk. The new file is in place
    // either way, so a failure here is reported but does not undo anything.
    return Sync(ParentFolder(path));
}

} // namespace engine
