#pragma once
#include <string>
#include <vector>

#include "devtools/DataTool.h"

namespace game::ScriptLineTool {

// `mistlight-data line "CONTENT" [--speed S]`: the parse of one script line as JSON (the text to show,
// its visible length, the typing time, and each instruction with its key, channel, letter, word,
// arguments, wait and the channel offset the game schedules). Exit status 0, or 2 on bad usage.
int Line(const std::vector<std::string>& args);

// Parses every shipped script line with the game's own parser, acting on nothing. Each line that logs a
// parse error, or names a word its letter does not know, adds an error naming its table and line.
void CheckScripts(const DataTool::Content& content, std::vector<std::string>& errors);

} // namespace game::ScriptLineTool
