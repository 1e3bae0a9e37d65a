/*
 * Measures how long a 100,000-record chat table takes to go from disk to a keyed table. One list
 * file is written to a temporary folder before the timed loop; each iteration then drops the
 * cached table and asks for it by name again, so reading and decoding are both counted.
 */
#include <benchmark/benchmark.h>

#include "engine/assets/Paths.h"
#include "engine/storage/FileLayer.h"
#include "engine/testing/TempFolder.h"
#include "framework/data/CustomDataManager.h"
#include "proto/DataRecords.pb.h"

namespace {

// A script table of 100,000 lines of typical size, read cold each iteration.
void BM_ReadChatTable100k(benchmark::State& state) {
    engine::testing::TempFolder folder;
    engine::Paths::SetWritableDir(folder.path());
    (void)engine::FileLayer::Posix().MakeDirectory(folder / "Data");
    game::data::ChatBaseList list;
    for (int i = 1; i <= 100000; ++i) {
        game::data::ChatBase* line = list.add_items();
        line->set_id(i);
        line->set_title("周砚");
        line->set_talker(2);
        line->set_content("雾里传来脚步声。一个穿警服的男人举着手电走近。%0,A,BGChange,3%");
        line->set_speed(1.0f);
        line->set_nextid(i % 10 == 0 ? -1 : i + 1);
        if (i % 10 == 9) {
            line->add_selectids(i + 1);
            line->add_selectids(i + 2);
        }
        line->set_chattype(i % 10 == 9 ? "Select" : "Normal");
    }
    (void)engine::FileLayer::Posix().Write(folder / "Data/Big.dat", list.SerializeAsString());
    for (auto _ : state) {
        // Without this, iterations after the first would only time a cache lookup.
        game::CustomDataManager<game::data::ChatBase>::Release();
        auto table = game::CustomDataManager<game::data::ChatBase>::GetDataDictionary("Big");
        benchmark::DoNotOptimize(table);
        if (!table || table->size() != 100000) state.SkipWithError("table not read");
    }
    game::CustomDataManager<game::data::ChatBase>::Release();
}
BENCHMARK(BM_ReadChatTable100k)->Unit(benchmark::kMillisecond);

} // namespace
