// mistlight-data: builds the content folder into data files, dumps a data file as JSON and checks the
// content's cross-references. Exit status 0 on success, 1 on content errors, 2 on bad usage.
#include <cstdio>
#include <string>
#include <vector>

#include "devtools/DataTool.h"
#include "devtools/ScriptLineTool.h"
#include "engine/storage/FileLayer.h"

namespace {

constexpr const char* kUsage =
    "usage: mistlight-data build CONTENT_DIR OUT_DIR   encode content/data into OUT_DIR/Data and the manifest\n"
    "       mistlight-data dump FILE.dat --type RECORD_TYPE   print the records as JSON in file order\n"
    "       mistlight-data check CONTENT_DIR   check the references between tables, cue sheets and sounds,\n"
    "                                          and parse every script line\n"
    "       mistlight-data check CONTENT_DIR --chapters DIR   also read back the built chapter saves DIR/91 … 96\n"
    "       mistlight-data line \"CONTENT\" [--speed S]   the parse and schedule of one script line as JSON\n";

// Errors go to stderr, which leaves stdout for JSON output, and the exit status follows from
// whether the list is empty.
int Report(const std::vector<std::string>& errors) {
    for (const std::string& e : errors)
        std::fprintf(stderr, "mistlight-data: %s\n", e.c_str());
    if (!errors.empty()) std::fprintf(stderr, "mistlight-data: %zu error(s)\n", errors.size());
    return errors.empty() ? 0 : 1;
}

// WriteContent runs only after an error-free load. It deletes .dat files that content lacks, so a
// partial load would remove the installed copy of every table that failed to build. Its bool
// result is not needed, because Report sees the same errors.
int Build(const std::string& contentDir, const std::string& outDir) {
    game::DataTool::Content content;
    std::vector<std::string> errors;
    if (game::DataTool::LoadContent(contentDir, content, errors)) game::DataTool::WriteContent(content, outDir, errors);
    return Report(errors);
}

// The checks look up tables in content, so a failed load ends the run before they can report
// references to tables that merely failed to build. After a good load, one check's errors don't
// stop the next. An empty chapterSaves skips the save check.
int Check(const std::string& contentDir, const std::string& chapterSaves) {
    game::DataTool::Content content;
    std::vector<std::string> errors;
    if (game::DataTool::LoadContent(contentDir, content, errors)) {
        game::DataTool::CheckContent(contentDir, content, errors);
        game::ScriptLineTool::CheckScripts(content, errors);
        if (!chapterSaves.empty()) game::DataTool::CheckChapterSaves(chapterSaves, content, errors);
    }
    return Report(errors);
}

int Dump(const std::string& file, const std::string& typeName) {
    const google::protobuf::Descriptor* type = game::DataTool::RecordType(typeName);
    if (!type) {
        std::fprintf(stderr, "mistlight-data: no record type named %s\n", typeName.c_str());
        // An unknown type counts as a bad argument and gives 2; an unreadable or undecodable file
        // goes through Report and gives 1.
        return 2;
    }
    std::optional<std::string> bytes = engine::FileLayer::Posix().Read(file);
    if (!bytes) return Report({file + ": cannot be read"});
    std::vector<std::string> errors;
    std::string json;
    if (!game::DataTool::DumpFile(*bytes, file, type, json, errors)) return Report(errors);
    std::fwrite(json.data(), 1, json.size(), stdout);
    return 0;
}

} // namespace

// Argument counts are matched exactly, so a missing or extra argument falls through to the usage
// text and status 2. The line command is the exception: it receives the whole list, its own name
// included, at any length.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2]);
    if (args.size() == 2 && args[0] == "check") return Check(args[1], "");
    if (args.size() == 4 && args[0] == "check" && args[2] == "--chapters") return Check(args[1], args[3]);
    if (!args.empty() && args[0] == "line") return game::ScriptLineTool::Line(args);
    if (args.size() == 4 && args[0] == "dump" && args[2] == "--type") return Dump(args[1], args[3]);
    std::fputs(kUsage, stderr);
    return 2;
}
