/*
 * Gives data tests a temporary writable folder, a list of logged errors and hand-encoded record
 * lists. DataFolder changes process-wide paths and log settings while it lives, so it must outlast
 * the code that relies on them.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/assets/Paths.h"
#include "engine/core/Log.h"
#include "engine/storage/FileLayer.h"
#include "engine/testing/TempFolder.h"

namespace game::testing {

// Points the writable data folder at a fresh temporary folder and records every log line.
class DataFolder {
public:
    // Both old paths are saved before the body redirects the writable one. The install path is
    // saved too because tests change it themselves.
    DataFolder() : m_oldWritable(engine::Paths::writableDir()), m_oldInstall(engine::Paths::installDir()) {
        engine::Paths::SetWritableDir(m_folder.path());
        (void)engine::FileLayer::Posix().MakeDirectory(m_folder / "Data");
        engine::Log::SetEcho(false);
        m_token = engine::Log::Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) errors.push_back(message);
        });
    }
    ~DataFolder() {
        // The subscriber holds a pointer to this object, so it is removed before errors is
        // destroyed.
        engine::Log::Unsubscribe(m_token);
        engine::Log::SetEcho(true);
        engine::Paths::SetWritableDir(m_oldWritable);
        engine::Paths::SetInstallDir(m_oldInstall);
    }

    // Writes <writable>/Data/<name>.dat.
    void WriteData(const std::string& name, const std::string& bytes) const {
        (void)engine::FileLayer::Posix().Write(DataPath(name), bytes);
    }
    std::string DataPath(const std::string& name) const { return m_folder / ("Data/" + name + ".dat"); }
    const engine::testing::TempFolder& folder() const { return m_folder; }

    // Messages of type Error in logging order; other types are dropped.
    std::vector<std::string> errors;

private:
    engine::testing::TempFolder m_folder;
    std::string m_oldWritable;
    std::string m_oldInstall;
    int m_token = 0;
};

// Bytes of a list file holding `records`, each already encoded.
inline std::string ListBytes(const std::vector<std::string>& records) {
    std::string out;
    for (const std::string& r : records) {
        // Key of field 1 with a length-delimited value: (1 << 3) | 2 = 0x0A.
        out.push_back(0x0A);
        size_t n = r.size();
        // The length is a varint, low seven bits first: 300 becomes 0xAC 0x02.
        while (n >= 0x80) {
            out.push_back(static_cast<char>((n & 0x7F) | 0x80));
            n >>= 7;
        }
        out.push_back(static_cast<char>(n));
        out += r;
    }
    return out;
}

} // namespace game::testing
