/*
 * Measures engine calls that can run many times a frame: suppressed logging, typed configuration
 * lookups, notification posts and frames with waiting routines. Setup stays outside the timed
 * loops, and each lookup is made once beforehand so the loop meets a filled cache. Benchmarks that
 * create game objects first construct a BenchGame to hold them.
 */
#include <benchmark/benchmark.h>

#include <any>
#include <string>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "bench/support/BenchGame.h"

namespace carom {
namespace {

// Goal: a call below the level costs under 5 ns.
void BM_LogBelowLevel(benchmark::State& state) {
  KDebug::SetLogLevel(KDebug::LogLevel::ErrorOnly);
  // Built once outside the loop so that making the string isn't part of the measured cost.
  const std::string message = "[Bench] a message that is never formatted";
  for (auto _ : state) {
    KDebug::Log(message);
    KDebug::LogBlue(message);
  }
  state.SetItemsProcessed(state.iterations() * 2);
  KDebug::SetLogLevel(KDebug::LogLevel::None);
}
BENCHMARK(BM_LogBelowLevel);

// Goal: a cached typed key lookup costs under 50 ns.
void BM_CachedIntForKey(benchmark::State& state) {
  EnvironmentController env;
  // The value comes first and the key second; these 200 entries are filler around the one looked
  // up.
  for (int i = 0; i < 200; ++i) env.addEnvironmentValueForKey(std::to_string(i), "tunable number " + std::to_string(i));
  env.addEnvironmentValueForKey("70", "max level number in release");
  benchmark::DoNotOptimize(env.intForKey("max level number in release", 0));
  for (auto _ : state) benchmark::DoNotOptimize(env.intForKey("max level number in release", 0));
}
BENCHMARK(BM_CachedIntForKey);

void BM_CachedBoolForKey(benchmark::State& state) {
  EnvironmentController env;
  env.addEnvironmentValueForKey("yes", "enable map events");
  // Stored in lower case but asked for in mixed case, so the measured lookup includes a key whose
  // spelling differs.
  benchmark::DoNotOptimize(env.boolForKey("Enable Map Events", false));
  for (auto _ : state) benchmark::DoNotOptimize(env.boolForKey("Enable Map Events", false));
}
BENCHMARK(BM_CachedBoolForKey);

class BenchHost : public Component {};

// Goal: posting to 10 observers costs under 1 us.
void BM_PostToTenObservers(benchmark::State& state) {
  BenchGame bench;
  NotificationServer bus;
  int hits = 0;
  for (int i = 0; i < 10; ++i) {
    // The pointer form of any_cast gives null unless the payload is exactly an int, so the value
    // posted below must stay an int. Each post adds 10 to the sum.
    bus.addObserver(GameObject::create("observer " + std::to_string(i)), "BlockWasHit",
                    [&hits](const std::any& payload) { hits += *std::any_cast<int>(&payload); });
  }
  for (auto _ : state) bus.postNotification("BlockWasHit", 1);
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PostToTenObservers);

// One frame with as many scheduled delays and running tweens waiting on their hosts.
void BM_FrameWithPendingRoutines(benchmark::State& state) {
  BenchGame bench;
  GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
  float sink = 0.0f;
  // Each host carries one delay and one tween, so an argument of 1000 means 2000 waiting routines.
  // At 1e9 seconds, about 31 years, none finishes and the load stays constant.
  for (int i = 0; i < state.range(0); ++i) {
    auto* host = GameObject::create("host")->addComponent<BenchHost>();
    AnimationHelper::playAfterDelay(host, 1e9f, [] {});
    AnimationHelper::lerpMe(host, 1e9f, [&sink](float v) { sink += v; });
  }
  for (auto _ : state) bench.game().step();
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_FrameWithPendingRoutines)->Arg(1000)->Arg(5000);

}  // namespace
}  // namespace carom
