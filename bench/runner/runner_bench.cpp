// Loading a level's grids: the time should grow with the cells, not their square. Run with
// `runner_bench`; compare BM_ParseLevel/3x51 (the test level) with the half and the full
// maximum size (64 lanes x 100000 rows): per cell the three should be about equal.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/runner/runner_levels_db.h"

namespace {

std::string LevelText(int lanes, int rows) {
    std::string grid;
    grid.reserve(size_t(lanes) * size_t(rows) * 2);
    for (long i = 0; i < long(lanes) * rows; ++i) {
        if (i) grid += ',';
        grid += char('0' + i % 3);
    }
    return R"({"name": "big", "databaseID": 1, "numLanes": )" + std::to_string(lanes) +
           R"(, "numRows": )" + std::to_string(rows) +
           R"(, "speed": 5, "ringsToWin": 0, "_oneDtemplate": [)" + grid +
           R"(], "_oneDprojectiles": [)" + grid + "]}";
}

void BM_ParseLevel(benchmark::State& state) {
    const int lanes = int(state.range(0)), rows = int(state.range(1));
    const std::string text = LevelText(lanes, rows);
    for (auto _ : state) {
        std::vector<std::string> errors;
        auto level = game::RunnerLevelsDB::ParseLevelText(text, "bench", &errors);
        if (!level) state.SkipWithError("the level did not load");
        benchmark::DoNotOptimize(level);
    }
    state.counters["cells"] = double(lanes) * rows;
    state.counters["ns_per_cell"] = benchmark::Counter(
        double(lanes) * rows * double(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParseLevel)
    ->Args({3, 51})
    ->Args({64, 1250})   // 80,000 cells
    ->Args({64, 50000})  // half the maximum
    ->Args({game::RunnerLevelsDB::kMaxLanes, game::RunnerLevelsDB::kMaxRows})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
