#include <benchmark/benchmark.h>

#include <string>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"

namespace carom {
namespace {

// Goal: a call below the level costs under 5 ns.
void BM_LogBelowLevel(benchmark::State& state) {
  KDebug::SetLogLevel(KDebug::LogLevel::ErrorOnly);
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
  for (int i = 0; i < 200; ++i) env.addEnvironmentValueForKey(std::to_string(i), "tunable number " + std::to_string(i));
  env.addEnvironmentValueForKey("70", "max level number in release");
  benchmark::DoNotOptimize(env.intForKey("max level number in release", 0));
  for (auto _ : state) benchmark::DoNotOptimize(env.intForKey("max level number in release", 0));
}
BENCHMARK(BM_CachedIntForKey);

void BM_CachedBoolForKey(benchmark::State& state) {
  EnvironmentController env;
  env.addEnvironmentValueForKey("yes", "enable map events");
  benchmark::DoNotOptimize(env.boolForKey("Enable Map Events", false));
  for (auto _ : state) benchmark::DoNotOptimize(env.boolForKey("Enable Map Events", false));
}
BENCHMARK(BM_CachedBoolForKey);

}  // namespace
}  // namespace carom
