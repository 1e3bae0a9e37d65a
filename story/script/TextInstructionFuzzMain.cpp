// libFuzzer target for the script-line parser: any bytes as a line's content, parsed for inspection
// (no effects) and untimed (text only). Built with -DMISTLIGHT_FUZZ=ON under clang; run it with
// -max_len=1048576 so that it tries lines up to 1 MB (a line's log lines and inspection stay bounded).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "story/script/TextInstruction.h"

namespace {
constexpr size_t kMaxLine = size_t(1) << 20;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxLine) return 0;
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::TextInstruction::Inspection parse = game::TextInstruction::Inspect(text, game::ModuleType::Chat);
    if (parse.length < 0 || parse.content.size() > text.size() * 17 + 4) __builtin_trap();
    int previous = -1;
    for (const auto& i : parse.instructions) {
        if (i.key <= previous) __builtin_trap(); // keys strictly increase within a line
        previous = i.key;
    }
    game::data::ChatBase line;
    line.set_content(std::string(text));
    line.set_speed(1.0f);
    (void)game::TextInstruction::ContentAnalysis(line, false, game::ModuleType::Chat);
    return 0;
}
