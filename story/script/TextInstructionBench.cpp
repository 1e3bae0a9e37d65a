/*
 * Measures how fast script lines are turned into display text without timing. The chat records are
 * built before the timed loop, so each pass covers parsing and summing the text sizes.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "story/script/TextInstruction.h"

namespace {

// 100,000 typical lines: Chinese text with two or three instructions, parsed for their text only.
void BM_UntimedParse100k(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const std::vector<std::string> contents = {
        "%0,C,CharaExpMoveIn,2-1,90,2,0,500%凌晨五点，夜班车在雾港站停下。%1,S,SFXPlay,12,0%海雾浓得像湿透的棉絮。",
        "陆遥？真是你。%1,C,CharaExpChange,2-3%客运站的老刘说城里来了个【女作家】，我就猜到了。%2,F,FlagAdd,10,1%",
        "%0,A,BGChangeFade,000000ff,4,800%%0,Z,Wait,300%这么大的雾，你一个人跑来雾港做什么？%3,S,PlayBGM,2%",
    };
    std::vector<game::data::ChatBase> lines(contents.size());
    for (size_t i = 0; i < contents.size(); ++i) {
        lines[i].set_id(static_cast<int>(i) + 1);
        lines[i].set_content(contents[i]);
        lines[i].set_speed(1.0f);
    }
    size_t total = 0;
    for (auto _ : state) {
        for (int n = 0; n < 100000; ++n) {
            // With three records, n % 3 gives the first one 33,334 parses per pass and the other
            // two 33,333 each.
            std::string text =
                game::TextInstruction::ContentAnalysis(lines[n % lines.size()], false, game::ModuleType::Chat);
            total += text.size();
        }
        benchmark::DoNotOptimize(total);
    }
    // Items are lines, so the reported rate is lines per second; the factor must match the inner
    // loop's bound.
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_UntimedParse100k)->Unit(benchmark::kMillisecond);

} // namespace
