#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/FileLayer.h"

namespace game {

// What one data copy did.
struct DataCopyResult {
    int copied = 0;                  // files written
    std::vector<std::string> failed; // names that could not be copied; their previous copy is kept
    bool ok() const { return failed.empty(); }
};

// Copies the install's data files into the writable folder, one file per Step, in list order.
// Promises:
// - A file is written under a temporary name, flushed to disk and renamed over the old copy, so a read
//   or write that fails never destroys the previous good copy; the failure is logged and recorded.
// - Files of the target folder that are not in the list are left alone.
// - progress() is copied-or-failed ÷ list length: 0 before the first step, exactly 1 after the last
//   (and 1 for an empty list).
// - Every name is checked as a plain file name; a refused name counts as failed and is never opened.
class DataCopy {
public:
    // `files` does the reading and writing; tests pass one that fails on purpose.
    DataCopy(std::string sourceDir, std::string targetDir, std::vector<std::string> names,
             engine::FileLayer& files = engine::FileLayer::Posix());

    // The copy list of an install: one file name per line of `path`, blank lines ignored.
    // nullopt (logged) when the manifest cannot be read.
    [[nodiscard]] static std::optional<std::vector<std::string>> ReadManifest(const std::string& path);

    // Makes the target folder. False (logged) when it cannot be made; Step then fails every file.
    bool Begin();
    bool Done() const { return m_next >= m_names.size(); }
    void Step();
    // Steps until done.
    void RunAll();

    float progress() const;
    const DataCopyResult& result() const { return m_result; }
    const std::vector<std::string>& names() const { return m_names; }

private:
    bool CopyOne(const std::string& name);

    engine::FileLayer& m_files;
    std::string m_sourceDir;
    std::string m_targetDir;
    std::vector<std::string> m_names;
    size_t m_next = 0;
    bool m_targetReady = false;
    DataCopyResult m_result;
};

} // namespace game
