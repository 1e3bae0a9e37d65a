/*
 * Copies a list of named files between two folders, one per Step, so a caller can spread the work
 * over frames. Begin records whether the target folder is there, and until it has succeeded
 * CopyOne fails every file without reading it. Step moves one index through the list and books
 * each outcome as a count or a failed name; progress is worked out from that same index.
 */
#include "framework/data/DataCopy.h"

#include <sstream>

#include "engine/assets/Paths.h"
#include "engine/core/Log.h"

namespace game {

DataCopy::DataCopy(std::string sourceDir, std::string targetDir, std::vector<std::string> names,
                   engine::FileLayer& files)
    : m_files(files), m_sourceDir(std::move(sourceDir)), m_targetDir(std::move(targetDir)), m_names(std::move(names)) {}

std::optional<std::vector<std::string>> DataCopy::ReadManifest(const std::string& path) {
    std::optional<std::string> text = engine::FileLayer::Posix().Read(path);
    if (!text) {
        engine::Log::Error("LoadGameData: cannot read the data manifest " + path);
        return std::nullopt;
    }
    std::vector<std::string> names;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        // A file with Windows line ends leaves '\r' after getline, which would become part of the
        // name. Only line ends are trimmed, so leading spaces stay.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty()) names.push_back(line);
    }
    return names;
}

bool DataCopy::Begin() {
    m_targetReady = m_files.MakeDirectory(m_targetDir);
    if (!m_targetReady) engine::Log::Error("LoadGameData: cannot make the data folder " + m_targetDir);
    return m_targetReady;
}

void DataCopy::Step() {
    if (Done()) return;
    // The index moves on before the copy is tried, so a failed file counts as progress and is not
    // retried.
    const std::string& name = m_names[m_next++];
    if (CopyOne(name)) {
        ++m_result.copied;
        return;
    }
    m_result.failed.push_back(name);
}

void DataCopy::RunAll() {
    while (!Done())
        Step();
}

float DataCopy::progress() const {
    if (m_names.empty()) return 1.0f;
    if (Done()) return 1.0f; // exactly 1, whatever the division rounds to
    return static_cast<float>(m_next) / static_cast<float>(m_names.size());
}

bool DataCopy::CopyOne(const std::string& name) {
    if (!engine::Paths::SafeName(name)) {
        engine::Log::Error("LoadGameData: refused data file name '" + name + "'");
        return false;
    }
    // Begin has already logged the folder failure, so it is not logged again for each file.
    if (!m_targetReady) return false;
    std::optional<std::string> bytes = m_files.Read(m_sourceDir + "/" + name);
    if (!bytes) {
        engine::Log::Error("LoadGameData: cannot read " + m_sourceDir + "/" + name + "; the previous copy is kept");
        return false;
    }
    if (!m_files.WriteAtomically(m_targetDir + "/" + name, *bytes)) {
        engine::Log::Error("LoadGameData: cannot write " + m_targetDir + "/" + name + "; the previous copy is kept");
        return false;
    }
    return true;
}

} // namespace game
