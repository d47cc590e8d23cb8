#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelMeta.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "tests/support/board/ModelBlock.h"

namespace carom {
namespace {

constexpr int kRows = 60;

// A warm pool and a factory over the shipped rows, with a 60-row level drawn from the world 3 sets.
struct Board {
  Board() {
    Log::setEchoToStderr(false);
    pool.bootstrap({std::make_shared<testing::ModelBlockTemplate>()});
    if (const auto rows = Files::readText(Files::contentFolder() / "config" / "rows.txt")) {
      factory.blockRowControl.bootstrap(*rows);
    }
    level.itemID = level.levelID = "bench";
    level.levelSets = {"w3_basic", "w3_gems", "w3_ice", "w3_armour", "w3_peak", "w2_hard", "w2_peak", "w1_peak"};
    level.setRowsToStar(3, kRows);
  }

  void build() {
    factory.resetLevel(level);
    factory.buildAllRows(std::uint64_t{20261226});
  }

  ProceduralBlockPool pool;
  ProceduralLevelFactory factory{pool};
  LevelMeta level;
};

void BM_BuildAllRowsOf60RowLevel(benchmark::State& state) {
  Board board;
  board.build();
  if (board.factory.rowsToCome() != kRows) state.SkipWithError("the level has fewer rows than asked");
  for (auto _ : state) {
    board.build();
    benchmark::DoNotOptimize(board.pool.blocksToCome.data());
  }
  state.counters["blocks"] = static_cast<double>(board.pool.blocksToCome.size());
}
BENCHMARK(BM_BuildAllRowsOf60RowLevel)->Unit(benchmark::kMicrosecond);

// Present the next row and run a whole row move, as one deploy of the director does; the board is
// rebuilt once it holds a full field of rows.
void BM_DeploymentStep(benchmark::State& state) {
  Board board;
  board.build();
  for (auto _ : state) {
    if (board.factory.rowsPresented >= 8) {
      state.PauseTiming();
      board.build();
      state.ResumeTiming();
    }
    board.factory.presentRow(true);
    board.factory.prepareAdvance(1);
    for (float t = 0.1f; t <= 1.0f; t += 0.1f) board.factory.advance(t);
    board.factory.finishAdvance(1);
    benchmark::DoNotOptimize(board.factory.rowsPresented);
  }
}
BENCHMARK(BM_DeploymentStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace carom
