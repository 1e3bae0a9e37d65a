/*
 * Checks a name before joining it to the writable folder, which is asked for on each call, so a
 * changed folder counts from the next lookup.
 */
#include "framework/data/DataPaths.h"

#include "engine/assets/Paths.h"
#include "engine/core/Log.h"

namespace game {

std::optional<std::string> DataPaths::GetDataPath(std::string_view className) {
    if (!engine::Paths::SafeName(className)) {
        engine::Log::Error("DataManager: refused data file name '" + std::string(className) + "'");
        return std::nullopt;
    }
    return engine::Paths::writableDir() + "/Data/" + std::string(className) + ".dat";
}

} // namespace game
