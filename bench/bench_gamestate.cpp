#include <benchmark/benchmark.h>

#include <string>

#include "engine/boot/BootCompletion.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "services/segments/SegmentController.h"
#include "bench/support/BenchGame.h"

namespace carom {
namespace {


// A running headless game with a booted state store in a scratch data folder.
class BootedStore {
 public:
  BootedStore() {
    store = GameObject::create("GameStateController")->addComponent<GameStateController>();
    store->bootstrap(BootCompletion());
  }

  GameStateController* store = nullptr;

 private:
  BenchGame game_;
};

void BM_TypedRead(benchmark::State& state) {
  BootedStore booted;
  for (int i = 0; i < 200; ++i) GameStateController::setPlayerIntForKey("key" + std::to_string(i), i);
  GameStateController::setPlayerBoolForKey("flag", true);
  for (auto _ : state) {
    benchmark::DoNotOptimize(GameStateController::playerIntForKey("key137", 0));
    benchmark::DoNotOptimize(GameStateController::playerBoolForKey("flag", false));
  }
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_TypedRead);

void BM_ChangeCheckWithNothingChanged(benchmark::State& state) {
  BootedStore booted;
  booted.store->saveState(false);
  for (auto _ : state) booted.store->checkForChanges();
}
BENCHMARK(BM_ChangeCheckWithNothingChanged);

// One changed value in a 2,000-key, 200 KB state, then the check's whole save: notifications,
// encode, scramble, file write with syncs and rename, validation read.
void BM_SaveOf2000Keys(benchmark::State& state) {
  BootedStore booted;
  for (int i = 0; i < 2000; ++i) {
    std::string value = "\xED\x95\x9C\xF0\x9F\x8E\xB1" + std::to_string(i);
    value.resize(100, static_cast<char>('a' + i % 26));
    GameStateController::setPlayerStringForKey("level_" + std::to_string(i) + "_progress", value);
  }
  int n = 0;
  for (auto _ : state) {
    GameStateController::setPlayerIntForKey("pto", ++n);
    booted.store->checkForChanges();
  }
}
BENCHMARK(BM_SaveOf2000Keys)->Unit(benchmark::kMillisecond);

// A level start near level 2000: the segment counters write "segc" with about 2,000 attempts into
// the state store (no disk write), as every counted event does.
void BM_SegmentCountersAtLevel2000(benchmark::State& state) {
  BootedStore booted;
  auto* segments = GameObject::create("SegmentController")->addComponent<SegmentController>();
  segments->bootstrap();
  SegmentController::gameDidStart(2000, true);
  for (auto _ : state) SegmentController::gameDidStart(2000, true);
}
BENCHMARK(BM_SegmentCountersAtLevel2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace carom
