#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Where the readers find a data file: <writable data folder>/Data/<name>.dat.
// Names are case-sensitive plain names (engine::Paths::SafeName); any other name is refused and logged,
// and the file is never opened.
namespace DataPaths {
[[nodiscard]] std::optional<std::string> GetDataPath(std::string_view className);
} // namespace DataPaths

} // namespace game
