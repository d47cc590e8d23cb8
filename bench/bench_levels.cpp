#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "engine/boot/BootCompletion.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/config/EnvironmentController.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "bench/support/BenchGame.h"

namespace carom {
namespace {


constexpr int kLevels = 1000;

// A running headless game with a booted state store and a catalogue of kLevels main-map levels.
class BootedCatalogue {
 public:
  BootedCatalogue() {
    GameObject::create("GameStateController")->addComponent<GameStateController>()->bootstrap(BootCompletion());
    catalogue = GameObject::create("LevelController")->addComponent<LevelController>();
    catalogue->bootstrap();
    std::string lines = "_dw\tall\t1\t" + std::to_string(kLevels) + "\ta\tb\tc\n";
    for (int n = 1; n <= kLevels; ++n) {
      lines += "_dlv3\t" + std::to_string(n) +
               "\tmain\tclearall\t100\t200\t30\t300\t0\t0\t0\t0\t3\t3\t1\t5\t0\tdefault\tw1_basic\n";
    }
    CommandDispatch::dispatcher().splitAndExecute(lines);
    catalogue->bootstrapDidComplete();
  }
  ~BootedCatalogue() { CommandDispatch::dispatcher().clearCommandRegistry(); }

  LevelController* catalogue = nullptr;

 private:
  BenchGame game_;
};

// The director, the map buttons and the level detail look levels up by number all the time.
void BM_LevelWithNumber(benchmark::State& state) {
  BootedCatalogue booted;
  const bool compound = state.range(0) != 0;
  EnvironmentController::instance().addEnvironmentValueForKey(compound ? "true" : "false",
                                                              "analytics use compound levelID");
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(booted.catalogue->levelWithNumber(n % kLevels + 1, std::nullopt, "main"));
    ++n;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LevelWithNumber)->Arg(0)->Arg(1);

// The HUD and the star chest count every star bit.
void BM_TotalStars(benchmark::State& state) {
  BootedCatalogue booted;
  for (int n = 1; n <= kLevels; n += 3)
    booted.catalogue->progress().levelWasCompletedWithScore(*booted.catalogue->levelWithName(std::to_string(n)), 300);
  for (auto _ : state) benchmark::DoNotOptimize(booted.catalogue->totalStarsEarned());
}
BENCHMARK(BM_TotalStars);

// Every won level writes the five progress values.
void BM_LevelWasCompleted(benchmark::State& state) {
  BootedCatalogue booted;
  const auto level = booted.catalogue->levelWithName(std::to_string(kLevels));
  for (auto _ : state) booted.catalogue->levelWasCompleted(level, 250);
}
BENCHMARK(BM_LevelWasCompleted);

}  // namespace
}  // namespace carom
