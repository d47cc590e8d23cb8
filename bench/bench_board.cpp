#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchGame.h"
#include "engine/scheduling/AnimationHelper.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelMeta.h"
#include "levels/themes/ThemeProxySource.h"
#include "levels/themes/TilesetController.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "playfield/board/SceneBlockTemplate.h"
#include "tests/support/board/ModelBlock.h"

namespace carom {
namespace {

constexpr int kRows = 60;

void loadShippedRows(ProceduralLevelFactory& factory) {
  if (const auto rows = Files::readText(Files::contentFolder() / "config" / "rows.txt")) {
    factory.blockRowControl.bootstrap(*rows);
  }
}

// A 60-row level drawn from the world 3 sets.
LevelMeta benchLevel() {
  LevelMeta level;
  level.itemID = level.levelID = "bench";
  level.levelSets = {"w3_basic", "w3_gems", "w3_ice", "w3_armour", "w3_peak", "w2_hard", "w2_peak", "w1_peak"};
  level.setRowsToStar(3, kRows);
  return level;
}

// A warm pool and a factory over the shipped rows, with the bench level.
struct Board {
  Board() {
    Log::setEchoToStderr(false);
    pool.bootstrap({std::make_shared<testing::ModelBlockTemplate>()});
    loadShippedRows(factory);
  }

  void build() {
    factory.resetLevel(level);
    factory.buildAllRows(std::uint64_t{20261226});
  }

  ProceduralBlockPool pool;
  ProceduralLevelFactory factory{pool};
  LevelMeta level = benchLevel();
};

// The same board made of the game's block objects, on a playfield of a headless game with the
// shipped tilesets loaded, so blocks turn to random angles the art has.
struct SceneBoard {
  SceneBoard() {
    GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
    auto* tilesets = GameObject::create("TilesetController")->addComponent<TilesetController>();
    tilesets->setContentSource(ThemeProxySource::shipped());
    tilesets->bootstrap();
    for (int frame = 0; frame < 60 && !tilesets->hasBootstrapped; ++frame) bench.game().step();
    factory.blockPool.bootstrap({std::make_shared<SceneBlockTemplate>(factory.transform(), BlockType::square)});
    loadShippedRows(factory);
  }

  void build() {
    factory.resetLevel(level);
    factory.buildAllRows(std::uint64_t{20261226});
  }

  BenchGame bench;
  ProceduralLevelFactory& factory = ProceduralLevelFactory::addTo(*GameObject::create("Playfield"));
  ProceduralBlockPool& pool = factory.blockPool;
  LevelMeta level = benchLevel();
};

template <class B>
void buildAllRows(benchmark::State& state) {
  B board;
  board.build();
  if (board.factory.rowsToCome() != kRows) state.SkipWithError("the level has fewer rows than asked");
  for (auto _ : state) {
    board.build();
    benchmark::DoNotOptimize(board.pool.blocksToCome.data());
  }
  state.counters["blocks"] = static_cast<double>(board.pool.blocksToCome.size());
}

// Present the next row and run a whole row move, as one deploy of the director does; the board is
// rebuilt once it holds a full field of rows.
template <class B>
void deploymentStep(benchmark::State& state) {
  B board;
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

void BM_BuildAllRowsOf60RowLevel(benchmark::State& state) { buildAllRows<Board>(state); }
BENCHMARK(BM_BuildAllRowsOf60RowLevel)->Unit(benchmark::kMicrosecond);

void BM_BuildAllRowsOf60RowLevelWithSceneBlocks(benchmark::State& state) { buildAllRows<SceneBoard>(state); }
BENCHMARK(BM_BuildAllRowsOf60RowLevelWithSceneBlocks)->Unit(benchmark::kMicrosecond);

void BM_DeploymentStep(benchmark::State& state) { deploymentStep<Board>(state); }
BENCHMARK(BM_DeploymentStep)->Unit(benchmark::kMicrosecond);

void BM_DeploymentStepWithSceneBlocks(benchmark::State& state) { deploymentStep<SceneBoard>(state); }
BENCHMARK(BM_DeploymentStepWithSceneBlocks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace carom
