/*
 * Parses story script text with TextInstruction::Inspect and reports what the parser found. Line
 * prints the parse of one text as JSON on stdout, with timings worked out from the typing speed;
 * CheckScripts walks every ChatBase line of the content and turns parse problems into error
 * strings. Both open a SourceScope before they call Inspect and parse as ModuleType::Chat.
 */
#include "devtools/ScriptLineTool.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "story/script/ScriptCommands.h"
#include "story/script/TextInstruction.h"

namespace game {

namespace {

nlohmann::json ArgValue(const ScriptArg& arg) {
    // The visit builds the JSON from the alternative the variant holds, so an argument keeps its
    // own type instead of turning into text.
    return std::visit([](const auto& v) { return nlohmann::json(v); }, arg.value);
}

} // namespace

int ScriptLineTool::Line(const std::vector<std::string>& args) {
    // args: "line", CONTENT, optionally "--speed", S.
    float speed = 1.0f;
    // ParseFloat runs only once the count and the flag have matched, and it fills speed as a side
    // effect; without the flag speed stays 1.
    if (args.size() != 2 && !(args.size() == 4 && args[2] == "--speed" && ScriptCommands::ParseFloat(args[3], speed))) {
        std::fputs("usage: mistlight-data line \"CONTENT\" [--speed S]\n", stderr);
        return 2;
    }
    engine::Log::SetEcho(false);
    TextInstruction::SourceScope source("line");
    const TextInstruction::Inspection parse = TextInstruction::Inspect(args[1], ModuleType::Chat);
    const float typing = TextInstruction::TypingTime(parse.length, speed);

    nlohmann::json out;
    out["text"] = parse.content;
    out["length"] = parse.length;
    out["typingTime"] = typing;
    out["instructions"] = nlohmann::json::array();
    // State per channel, created on first use. An offset depends on the earlier instructions of
    // the same channel, so the instructions must be visited in parse order.
    engine::OrderedMap<int, TextInstruction::TextChannelSequence> channels;
    for (const TextInstruction::InspectedInstruction& i : parse.instructions) {
        TextInstruction::TextChannelSequence& channel = channels[i.channel];
        const int32_t offset = TextInstruction::ChannelOffset(typing, parse.length, i.key, channel);
        nlohmann::json arguments = nlohmann::json::object();
        for (const ScriptArg& a : i.args)
            arguments[a.name] = ArgValue(a);
        nlohmann::json entry = {{"key", i.key},        {"channel", i.channel},   {"letter", std::string(1, i.letter)},
                                {"command", i.word},   {"arguments", arguments}, {"wait", i.wait},
                                {"content", i.content}};
        // Channels 0 and −1 run by the zero-channel routine and the parse; the offset is the game's own
        // number only for the sequenced channels.
        if (i.channel != 0 && i.channel != -1) {
            entry["offsetMs"] = offset;
            entry["intervalSeconds"] = static_cast<float>(offset) / 3000.0f;
        }
        out["instructions"].push_back(std::move(entry));
        // Updated only after the offset is computed, as ChannelOffset needs the previous
        // instruction's values. A wait of 0 keeps the older duration: after waits of 500 and 0,
        // the third instruction still sees 500.
        channel.lastNum = i.key;
        if (i.wait != 0) channel.lastDuation = i.wait;
    }
    out["errors"] = parse.errors;
    out["dropped"] = parse.dropped;
    const std::string text = engine::DumpJson(out, 2) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

void ScriptLineTool::CheckScripts(const DataTool::Content& content, std::vector<std::string>& errors) {
    engine::Log::SetEcho(false);
    for (const auto& [table, lines] : content.All<data::ChatBase>()) {
        for (const data::ChatBase& line : lines) {
            const std::string where = table + ":" + std::to_string(line.id());
            TextInstruction::SourceScope source(where);
            const TextInstruction::Inspection parse = TextInstruction::Inspect(line.content(), ModuleType::Chat);
            for (const std::string& e : parse.errors)
                errors.push_back(where + ": " + e);
            // A prefix test: text dropped for another reason is not reported as an error here.
            for (const std::string& d : parse.dropped)
                if (d.rfind("unknown command", 0) == 0) errors.push_back(where + ": " + d);
        }
    }
    engine::Log::SetEcho(true);
}

} // namespace game
