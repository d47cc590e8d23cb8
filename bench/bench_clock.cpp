#include <benchmark/benchmark.h>

#include <deque>
#include <filesystem>
#include <string>

#include "tests/support/ScratchFolder.h"
#include "foundation/clock/KTimer.h"
#include "foundation/clock/TimeController.h"
#include "platform/app/Game.h"
#include "platform/core/GameObject.h"

namespace carom {
namespace {

GameOptions quietHeadless(const ScratchFolder& folder) {
  GameOptions options;
  options.dataFolder = folder.path();
  options.logToFile = false;
  return options;
}

// Goal: a week away with 20 running timers simulates in under 20 us (22 steps of 20 timers).
void BM_WeekAwayWithTwentyTimers(benchmark::State& state) {
  const ScratchFolder folder;
  const GameOptions options = quietHeadless(folder);
  {
    Game game(options);
    auto* clock = GameObject::create("TimeController")->addComponent<TimeController>();
    std::deque<KTimer> timers;
    for (int i = 0; i < 20; ++i) TimeController::startTimer(&timers.emplace_back(60.0f + 30.0f * i));
    for (auto _ : state) clock->startAwaySimulation(7 * 24 * 3600.0f);
    for (KTimer& timer : timers) TimeController::endTimer(&timer);
  }
}
BENCHMARK(BM_WeekAwayWithTwentyTimers);

// Goal: one frame of 30 visible countdowns, each asking for its two texts, under 3 us: the texts
// are cached per second, so most frames build nothing.
void BM_ThirtyCountdownTextsPerFrame(benchmark::State& state) {
  std::deque<KTimer> timers;
  for (int i = 0; i < 30; ++i) timers.emplace_back(300.0f + 400.0f * i);
  for (auto _ : state) {
    for (KTimer& timer : timers) {
      timer.incrementTimer(1.0f / 60.0f);
      benchmark::DoNotOptimize(timer.timeRemainingString());
      benchmark::DoNotOptimize(timer.timeRemainingStringShortFormat());
    }
  }
  state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_ThirtyCountdownTextsPerFrame);

}  // namespace
}  // namespace carom
